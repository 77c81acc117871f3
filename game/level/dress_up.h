#pragma once
// DressUp: the controller of one dress-up level. Every gameplay scene holds exactly
// one; when its scene starts it registers itself as the current level
// (DressUp::current()) and resets its state. A scene name containing "Multi" makes
// a multiplayer level, any other name a free-mode level; the test is made against
// the active scene's name every time behaviour differs.
//
// What the scene hands over, by field type:
//  - Image components (Ref<UiImage>): every character layer that takes a sprite
//    (Char, Dress, Top, Frok, Skirt, HairNew, Necklace, ..., eyeShade, Lips, the
//    hands), Bg, picture slots and icons, the score bars. "Showing" such a layer
//    activates the image's object.
//  - Objects (Ref<SceneObject>): layers that are only shown or hidden (DefaultDress,
//    OldHair, JeansShort, Crownback, the back pieces), panels, groups, buttons.
//  - Highlight lists and MainGridGlows: one Image per item button or tab; the first
//    child of each also carries an Image (the highlight convention and the tab
//    colours act on both).
//  - Texts (Ref<Text>): CoinsAre, MyId, the clock and score texts.
//  - Item sprite lists, icon lists: sprite paths; name lists: strings.
//  - SoundsArray, TaskArray, Appreciation: sound paths, played as one-shots through
//    the AudioSource on the controller's own object.
//  - Camerasound, SelectionMusic, GameMusic, ConfettiSound, CompletionSound,
//    CelebrationSound: AudioSource components.
//  - TaskParticles, confettiParticle: ParticleSystem components.
// A reference left empty makes the step that uses it do nothing; an item number
// outside its sprite list is logged and the change is skipped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "game/level/wardrobe_ids.h"

namespace engine {
class AudioSource;
class Button;
class ParticleSystem;
class Sound;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class DressUp : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using ImageRef = engine::Ref<engine::UiImage>;
  using TextRef = engine::Ref<engine::Text>;
  using AudioRef = engine::Ref<engine::AudioSource>;
  using ParticlesRef = engine::Ref<engine::ParticleSystem>;
  using SpriteList = std::vector<const engine::Sprite*>;
  using SoundList = std::vector<const engine::Sound*>;
  using ImageList = std::vector<ImageRef>;
  using ObjectList = std::vector<ObjectRef>;
  using NameList = std::vector<std::string>;

  // ---- character layers
  ImageRef Char, HairNew, Dress, Top, Frok, Skirt, Necklace, Earings, Braclet, Crown, Shoes, Bag, Bouquet,
      Gloves, Glasses, Blush, eyeShade, Lips, RightHand, LeftHand;
  ObjectRef OldHair, DefaultDress, JeansShort, Crownback;
  // back pieces drawn behind the body
  ObjectRef DBack1, DBack3, DBack7, DBack9, DBack10, DBack11, DBack16, DBack17, DBack18, FrokB13, FrokB14,
      FrokB15, ShortDressPart, ShortDressPart4, ShortDressPart15;

  // ---- item sprite lists (element n-1 is item n)
  SpriteList DressesAssign, SkirtsAssign, TopAssign, NeclaceAssign, EaringAssign, BracletAssign, BlushAssign,
      LipsAssign, SkinToneAssign, GlovesAssign, HairsAssign, EyeshadeAssign, ShoesAssign, GlassesAssign,
      BagsAssign, CrownAssign, BouquetAssign;
  const engine::Sprite* DefaultEye = nullptr;
  const engine::Sprite* DefaultLips = nullptr;

  // ---- item button highlights (one image per button)
  ImageList DressGlow, SkirtGlow, TopGlow, HairsGlow, NecklaceGlow, BracletGlow, EaringsGlow, CrownGlow, GloveGlow,
      ShoesGlow, SkinToneGlow, BlushGlow, LipsGlow, EyeShadeGlow, GlassesGlow, BagsGlow, BouquetGlow;

  // ---- category navigation
  ObjectRef MainGrid;
  ImageList MainGridGlows;  // index 0: first dress tab, 7: first make-up tab, 16: background tab
  ObjectRef Scroller;
  ObjectList AllSubScrollers;  // same indexing as MainGridGlows
  ObjectRef DressItem, MakeUpItems, AccessoriesItem;
  ObjectRef character;  // carries the Animator with the zoom states
  ObjectRef MainCharacter, SemiFinalGrid, Homebtn, CoinsPanel, Flying;
  ImageRef Bg;

  // ---- level panels
  ObjectRef DescriptionPanel, SimpleDescription, Congo_, FailedPanel_, TimesUpPanel_, SubmittingPanel,
      WantToSubmitPanelBeforeTime, UndressedPanel, FailedPopUpAfterTime, FailedPanelOfMulti, PanelForWait,
      PanelForImage;
  ImageRef PanelForCapture, CaptureImage;
  TextRef loadingAdText;
  ObjectRef loadIngTextBg;

  // ---- countdown and opponent
  ObjectRef TimerObj;
  TextRef Min, sec, WaitMin, WaitSec, Id;
  ImageRef Icon, countryIcon;
  ObjectRef Connecting;
  NameList Id_Array;
  SpriteList Icons_Array, CountryIcon_Array, Icon_ArrayRound, OtherBackbg;
  ImageRef OtherBackbgImage;
  ObjectRef Startbtn;
  ImageRef SceneOtherIcon, SceneFlagIcon;
  ObjectRef LoadingAnim;
  ImageRef WaitOtherIcon, WaitOtherFlag;
  ObjectRef WaitLoading, WaitTick;
  ObjectRef OtherCharacter;
  ImageRef OtherDress, OtherShoes, OtherGlasses, OtherNeclace, OtherEarings, OtherBraclet, OtherCrown, OtherBag,
      OtherSkinTone, OtherRightHand, OtherLeftHand, OtherBlushOn, OtherEyeShade, OtherLips, OtherWigs;

  // ---- scoring and results
  ObjectList ResultsTag;  // dress, make-up, jewellery
  ObjectRef Board, Vrs, ScoreTypes, YourStars, OtherStars;
  TextRef DressScoreYou, MakeUpScoreYou, JewllaryScoreYou, DressScoreOther, MakeUpScoreOther, JewllaryScoreOther;
  ImageRef MyBar, OtherBar;
  TextRef MyScore, OtherScore;
  ObjectRef WinerTextMy, WinerTextOther, YouWinningImg, OtherWinnerImg, NextbtnMultiEvent;
  TextRef Score1Text, EarningCoins, CoinsAre, StyleScoreTxt;
  engine::Ref<engine::Button> DoubleRewardBtn;
  ObjectRef MyChar;  // the dressed character that is cloned

  // ---- player identity
  TextRef MyId;
  NameList MyId_Array;
  ImageRef MyIcon, OtherIcon;
  SpriteList MyIcon_ArrayRound;
  ImageRef MyPhoto;
  ObjectRef MyDefaultPhoto;
  SpriteList MyProfilePhotos;

  // ---- sounds and effects
  SoundList SoundsArray, TaskArray, Appreciation;
  std::vector<ParticlesRef> TaskParticles;
  AudioRef Camerasound, SelectionMusic, GameMusic, ConfettiSound, CompletionSound, CelebrationSound;
  ParticlesRef confettiParticle;

  // ---- level setting
  std::string NextLevel;

  // ---- state (reset to these values when the level starts)
  bool DressTrue = false, Toptrue = false, Skirttrue = false;
  bool NeclaceCheck = false, EaringCheck = false, BracletCheck = false, BagCheck = false, ShoesCheck = false,
       CrownCheck = false, GlassesCheck = false;
  bool SkinCheck = false, BlushCheck = false, LipsCheck = false, EyeShadecheck = false, Wigcheck = false;
  bool DressGridCheck = true;
  bool Makeupcheck = false;
  int SwitchCount = 0;
  int BGcounter = 0;
  bool DesrcriptionTrue = true;
  int gameplaycount = 0;
  bool TimeStart = false;
  int iconchangcounter = 0;
  bool FortySecondBool = false;
  int StaticAdCounter = 0, StaticAdConterSubGrids = 0, num = 0;
  int minute = 1, second = 60;
  bool mb = true;
  bool AlreadyGetTime = false;
  bool TimesUpPanelShow = false;
  int oppotime = 0;
  bool Othercheck = false;
  int valurofrr = 0;
  bool SubmitTrue = false;
  bool Undressed = true;
  bool GamePlay = true, GamePlayed = true;
  bool Winner = false, winingtrue = false;
  int moveno = 0;
  int MyDressScore = 0, MyMakeUpScore = 0, MyJewlryScore = 0, OtherDressScore = 0, OtherMakeUpScore = 0,
      OtherJewlryScore = 0;
  float MyResults = 0, OtherResult = 0;
  int MyStyleScoreValue = 0, OtherStyleScoreValue = 0;
  int Score1 = 0, StyleScore = 0;
  int countscoring = 0;
  ObjectRef TempChar, Tempcongo;

  static void describe(engine::TypeBuilder<DressUp>& t);

  // The registered controller of the running gameplay scene; nullptr once it is gone.
  static DressUp* current();
  bool isMultiplayer() const;

  void start() override;
  void update() override;

  // ---- sounds and feedback
  void SoundsPlay();        // one of the first four click sounds
  void TaskPlay();          // one of the first five item sounds
  void ParticlesPlay();     // one of the first three task particle effects
  void AppreciationPlay();  // one of the first ten praise sounds

  // ---- description and help panels
  void DescriptionOpen();
  void DescriptionCross();
  void SimpleDescriptionOpen();
  void SimpleDescriptionCross();

  // ---- wardrobe changes (item numbers count from 1)
  void DressChange(int item) { change(wardrobe::Change::Dress, item); }
  void SkirtChange(int item) { change(wardrobe::Change::Skirt, item); }
  void FrokChange(int item) { change(wardrobe::Change::Frok, item); }
  void TopChange(int item) { change(wardrobe::Change::Top, item); }
  void TiesChange(int item) { change(wardrobe::Change::Ties, item); }
  void GlassesChange(int item) { change(wardrobe::Change::Glasses, item); }
  void BouquetsChange(int item) { change(wardrobe::Change::Bouquet, item); }
  void HairChange(int item) { change(wardrobe::Change::Hair, item); }
  void NecklaceChange(int item) { change(wardrobe::Change::Necklace, item); }
  void BracletChange(int item) { change(wardrobe::Change::Braclet, item); }
  void EaringChange(int item) { change(wardrobe::Change::Earing, item); }
  void SkinToneChange(int item) { change(wardrobe::Change::SkinTone, item); }
  void BlushChange(int item) { change(wardrobe::Change::Blush, item); }
  void EyeChange(int item) { change(wardrobe::Change::Eye, item); }
  void LipsStickChange(int item) { change(wardrobe::Change::Lips, item); }
  void CrownChange(int item) { change(wardrobe::Change::Crown, item); }
  void ShoesChange(int item) { change(wardrobe::Change::Shoes, item); }
  void BagsChange(int item) { change(wardrobe::Change::Bags, item); }
  void GloveChange(int item) { change(wardrobe::Change::Glove, item); }

  // ---- wardrobe removals (no sound, highlights stay)
  void DeleteDress() { remove(wardrobe::Removal::Dress); }
  void DeleteSkirt() { remove(wardrobe::Removal::Skirt); }
  void DeleteTop() { remove(wardrobe::Removal::Top); }
  void DeleteGlasses() { remove(wardrobe::Removal::Glasses); }
  void DeleteBouqet() { remove(wardrobe::Removal::Bouquet); }
  void Deletewig() { remove(wardrobe::Removal::Wig); }
  void DeleteNeclace() { remove(wardrobe::Removal::Necklace); }
  void DeleteBraclet() { remove(wardrobe::Removal::Braclet); }
  void DeleteEaring() { remove(wardrobe::Removal::Earing); }
  void DeleteSkin() { remove(wardrobe::Removal::Skin); }
  void DeleteBlush() { remove(wardrobe::Removal::Blush); }
  void DeleteEyeShade() { remove(wardrobe::Removal::EyeShade); }
  void DeleteLips() { remove(wardrobe::Removal::Lips); }
  void DeleteCROWN() { remove(wardrobe::Removal::Crown); }
  void DeleteShoes() { remove(wardrobe::Removal::Shoes); }
  void DeleteBags() { remove(wardrobe::Removal::Bags); }
  void DeleteGlove() { remove(wardrobe::Removal::Glove); }
  void RemoveExtraBackDress();

  // ---- a whole look put on in one step (undo, redo, saved looks, surprise me):
  // `dress` runs with the changes' own sounds, cheers, advert counts and history
  // records held back; the whole then counts as one change.
  void changeAsOne(const std::function<void()>& dress);

  // ---- highlight clearers, one per category
  void FalseOtherDress() { clearHighlights(DressGlow); }
  void FalseOtherSkirt() { clearHighlights(SkirtGlow); }
  void FalseOtherFrok() { clearHighlights(SkirtGlow); }
  void FalseOtherTop() { clearHighlights(TopGlow); }
  void FalseOtherGlasses() { clearHighlights(GlassesGlow); }
  void FalseOtherBouquet() { clearHighlights(BouquetGlow); }
  void FalseOtherHair() { clearHighlights(HairsGlow); }
  void FalseOtherNeclace() { clearHighlights(NecklaceGlow); }
  void FalseOtherBraclet() { clearHighlights(BracletGlow); }
  void FalseOtherEarings() { clearHighlights(EaringsGlow); }
  void FalseOtherSkin() { clearHighlights(SkinToneGlow); }
  void FalseOtherBlush() { clearHighlights(BlushGlow); }
  void FalseOthereye() { clearHighlights(EyeShadeGlow); }
  void FalseOtherLips() { clearHighlights(LipsGlow); }
  void FalseOtherCrown() { clearHighlights(CrownGlow); }
  void FalseOthershoes() { clearHighlights(ShoesGlow); }
  void FalseOtherBags() { clearHighlights(BagsGlow); }
  void FalseOtherGlove() { clearHighlights(GloveGlow); }

  // ---- category tabs, groups and background
  void FalseOtherMainScroller();
  void MainSelectionButton(int tab);
  void SwitchMaingrid();
  void AccessoriesBtnClicked();
  void DressItemBtnClicked();
  void MakeUpItemBtnClicked();
  void BgChanger();
  void DoneMyChar();

  // ---- pictures
  void ShareScreen();
  void PicTake();
  void GoForSS();
  void CrossScreenShot();
  void ShareAutoImage();

  // ---- exits (button actions of the level's panels and the HUD's home button)
  void Next();
  void NextForAds();
  void NextSelection();
  void GoMultiAds();
  void NextSelectionForAds();
  void MainSelectionGo();
  void MainSelectionGoForAds();
  void GoToMultiEventsSelection();
  void BackBtnClicked();

  // ---- operations whose bodies belong to the opponent search, the scoring stages
  // and the banner
  void CallIconCouroutin();
  void ScoringTypesCall();
  void DelayAdShow();

  // ---- the rival and the clocks (multiplayer levels)
  void TimeMechanismOfOpponent();  // starts the rival's readiness clock
  void TimerStart();               // starts the 122-second countdown
  void GetMoreTimes();             // 20 more seconds for 300 coins
  void GetTimeByVideo();           // 20 more seconds, the reward of a rewarded advert
  void OtherCharacterGettingReady();

  // ---- submission and the three judged stages
  void Submitbtnclick();
  void SubmitPanelActive();
  void RestyleClicked();
  void WinningCheck();
  void SubmittedPanelFunction();
  void ScoringChecking();
  void MovingTags();
  void BoardMoves();
  void BoardReturn();
  void DressScore();
  void MakeUpScore();
  void JewllaryScore();
  void ScoringAddingAfterSubmission();
  void WinnnigImageTrue();
  void AfterWinning();

  // ---- results, rank and coins
  void OkBtnClickCameraOn();
  void CameraZoomingOfchar();
  void DoneBtn();
  void ScoringBoardOn();
  void CongratesPanelOn();
  void FailedPanelOn();
  void StyleScoreAddSave();
  void OkaybtnOfFailed();
  void NextbtnClicked();
  void SetDoubleRewardBtnFalse();

 private:
  void resetLevelState();
  void assignPlayerName();
  void showStartBackground();

  void change(wardrobe::Change which, int item);
  void remove(wardrobe::Removal which);
  void setHands(int tone);
  void clearHighlights(const ImageList& highlights);

  void colourTabsUnselected();
  void colourTab(int tab, bool backgroundTab);
  void playCharacterState(std::string_view state);  // enables the animator of `character` first
  void restoreCharacterStance();
  void playOneShot(const SoundList& sounds, int index, const char* listName);
  const engine::Sprite* backgroundSprite(int number);

  void onDescriptionOpened();
  void onDescriptionClosed();

  // Hooks of later features, called from the right step of the level.
  void startAdPacingWait();
  void sendStartEvent(std::string_view progression);
  void startClocks();
  void refreshCountdownTexts();
  void CallAdAfterThreeForSubGrids();
  void CallAdAfterFive();

  // Advert pacing: the 30-second waits and the on-screen countdown before an advert.
  engine::Routine WaitingForAd();
  engine::Routine WaitingForAdInSubGrid();
  engine::Routine RunLoadingTextAnim();
  void hideAdCountdown();
  void countAdAction(int& counter, bool logIt, bool subGrid);
  // Rival search, clocks and judging (dress_up_rival.cpp, dress_up_clocks.cpp,
  // dress_up_submit.cpp, dress_up_stages.cpp, dress_up_results.cpp).
  engine::Routine rivalSearchStep();
  engine::Routine opponentClock();
  engine::Routine countdown();
  engine::Routine extraCountdown();
  engine::Routine Scoring();
  void stopLevelRoutines();  // every timed routine of the level and the advert countdown's overlay;
                             // scheduled calls and tweens go on
  void opponentCaughtUp();   // the judging starts once both sides are ready
  void showClockTexts();
  void stageScores(int stage);  // 0 dress, 1 make-up, 2 jewellery
  bool isMainMultiplayerScene() const;
  bool isRatedScene() const;
  bool dressed() const { return DressTrue || Toptrue; }
  engine::SceneObject* cloneCharacterInto(engine::SceneObject* parent, engine::Vec3 scale, engine::Vec3 position);
  void playAudio(const AudioRef& source);
  void playParticles(const ParticlesRef& particles);
  void sadBurst();
  engine::SceneObject* congratulationSlot();
  void playCoinsParticle();
  void happyBurst();

  bool warnedNoAudio_ = false;
  bool changingAsOne_ = false;
  ObjectList hiddenForPicture_;  // shown before a picture hid them (GoForSS), shown again by CrossScreenShot
};

}  // namespace game
