// The named fields and operations of DressUp, as scenes, buttons, animation events
// and scripts see them. Every field is named exactly like its member.
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"
#include "game/state/keys.h"

namespace game {

// Each listed member becomes one chained call: DRESSUP_FIELD(Char) turns into .field("Char",
// &DressUp::Char). The string and the member pointer come from the same word, so they cannot drift
// apart, and a name that is no member of DressUp stops the build. The price is that renaming a
// member also renames it for whatever looks it up by its string. The expansion starts with a dot
// and has no semicolon, so it must follow t or another call in the chain, and the last entry of a
// group needs the semicolon.
#define DRESSUP_FIELD(name) .field(#name, &DressUp::name)
// The same scheme for methods: DRESSUP_OP(Next) turns into .op("Next", &DressUp::Next). Only the
// method's name is written, not its parameters, so giving a listed method an overload can leave
// the pointer ambiguous. A call that qualifies one operation, such as leadsTo below, has to stand
// directly after that operation's entry and before the next one.
#define DRESSUP_OP(name) .op(#name, &DressUp::name)

// Fills the builder through one long chain, cut into statements by topic; the cuts only help
// reading, since each statement continues on the same t. The body handles pointers to members and
// reads no value of a level, so it does not depend on the state of play. References set up in a
// scene (Char, DressGlow) and values that change during play (minute, oppotime, FortySecondBool)
// are registered in the same way. A new member gets no name here by itself: it needs its own
// entry. Routines such as countdown and opponentClock are not listed; they are started through
// TimerStart and TimeMechanismOfOpponent, which are.
void DressUp::describe(engine::TypeBuilder<DressUp>& t) {
  // character layers and back pieces
  t DRESSUP_FIELD(Char) DRESSUP_FIELD(OldHair) DRESSUP_FIELD(HairNew) DRESSUP_FIELD(DefaultDress)
      DRESSUP_FIELD(Dress) DRESSUP_FIELD(Top) DRESSUP_FIELD(Frok) DRESSUP_FIELD(Skirt) DRESSUP_FIELD(JeansShort)
      DRESSUP_FIELD(Necklace) DRESSUP_FIELD(Earings) DRESSUP_FIELD(Braclet) DRESSUP_FIELD(Crown)
      DRESSUP_FIELD(Crownback) DRESSUP_FIELD(Shoes) DRESSUP_FIELD(Bag) DRESSUP_FIELD(Bouquet) DRESSUP_FIELD(Gloves)
      DRESSUP_FIELD(Glasses) DRESSUP_FIELD(Blush) DRESSUP_FIELD(eyeShade) DRESSUP_FIELD(Lips)
      DRESSUP_FIELD(RightHand) DRESSUP_FIELD(LeftHand)
      DRESSUP_FIELD(DBack1) DRESSUP_FIELD(DBack3) DRESSUP_FIELD(DBack7) DRESSUP_FIELD(DBack9) DRESSUP_FIELD(DBack10)
      DRESSUP_FIELD(DBack11) DRESSUP_FIELD(DBack16) DRESSUP_FIELD(DBack17) DRESSUP_FIELD(DBack18)
      DRESSUP_FIELD(FrokB13) DRESSUP_FIELD(FrokB14) DRESSUP_FIELD(FrokB15) DRESSUP_FIELD(ShortDressPart)
      DRESSUP_FIELD(ShortDressPart4) DRESSUP_FIELD(ShortDressPart15);
  // item sprite lists
  t DRESSUP_FIELD(DressesAssign) DRESSUP_FIELD(SkirtsAssign) DRESSUP_FIELD(TopAssign) DRESSUP_FIELD(NeclaceAssign)
      DRESSUP_FIELD(EaringAssign) DRESSUP_FIELD(BracletAssign) DRESSUP_FIELD(BlushAssign) DRESSUP_FIELD(LipsAssign)
      DRESSUP_FIELD(SkinToneAssign) DRESSUP_FIELD(GlovesAssign) DRESSUP_FIELD(HairsAssign)
      DRESSUP_FIELD(EyeshadeAssign) DRESSUP_FIELD(ShoesAssign) DRESSUP_FIELD(GlassesAssign)
      DRESSUP_FIELD(BagsAssign) DRESSUP_FIELD(CrownAssign) DRESSUP_FIELD(BouquetAssign)
      DRESSUP_FIELD(DefaultEye) DRESSUP_FIELD(DefaultLips);
  // item button highlights
  t DRESSUP_FIELD(DressGlow) DRESSUP_FIELD(SkirtGlow) DRESSUP_FIELD(TopGlow) DRESSUP_FIELD(HairsGlow)
      DRESSUP_FIELD(NecklaceGlow) DRESSUP_FIELD(BracletGlow) DRESSUP_FIELD(EaringsGlow) DRESSUP_FIELD(CrownGlow)
      DRESSUP_FIELD(GloveGlow) DRESSUP_FIELD(ShoesGlow) DRESSUP_FIELD(SkinToneGlow) DRESSUP_FIELD(BlushGlow)
      DRESSUP_FIELD(LipsGlow) DRESSUP_FIELD(EyeShadeGlow) DRESSUP_FIELD(GlassesGlow) DRESSUP_FIELD(BagsGlow)
      DRESSUP_FIELD(BouquetGlow);
  // category navigation
  t DRESSUP_FIELD(MainGrid) DRESSUP_FIELD(MainGridGlows) DRESSUP_FIELD(Scroller) DRESSUP_FIELD(AllSubScrollers)
      DRESSUP_FIELD(DressItem) DRESSUP_FIELD(MakeUpItems) DRESSUP_FIELD(AccessoriesItem) DRESSUP_FIELD(character)
      DRESSUP_FIELD(MainCharacter) DRESSUP_FIELD(SemiFinalGrid) DRESSUP_FIELD(Homebtn) DRESSUP_FIELD(CoinsPanel)
      DRESSUP_FIELD(Flying) DRESSUP_FIELD(Bg);
  // level panels
  t DRESSUP_FIELD(DescriptionPanel) DRESSUP_FIELD(SimpleDescription) DRESSUP_FIELD(Congo_)
      DRESSUP_FIELD(FailedPanel_) DRESSUP_FIELD(TimesUpPanel_) DRESSUP_FIELD(SubmittingPanel)
      DRESSUP_FIELD(WantToSubmitPanelBeforeTime) DRESSUP_FIELD(UndressedPanel) DRESSUP_FIELD(FailedPopUpAfterTime)
      DRESSUP_FIELD(FailedPanelOfMulti) DRESSUP_FIELD(PanelForWait) DRESSUP_FIELD(PanelForImage)
      DRESSUP_FIELD(PanelForCapture) DRESSUP_FIELD(CaptureImage) DRESSUP_FIELD(loadingAdText)
      DRESSUP_FIELD(loadIngTextBg);
  // countdown and opponent
  t DRESSUP_FIELD(TimerObj) DRESSUP_FIELD(Min) DRESSUP_FIELD(sec) DRESSUP_FIELD(WaitMin) DRESSUP_FIELD(WaitSec)
      DRESSUP_FIELD(Id) DRESSUP_FIELD(Icon) DRESSUP_FIELD(countryIcon) DRESSUP_FIELD(Connecting)
      DRESSUP_FIELD(Id_Array) DRESSUP_FIELD(Icons_Array) DRESSUP_FIELD(CountryIcon_Array)
      DRESSUP_FIELD(Icon_ArrayRound) DRESSUP_FIELD(OtherBackbg) DRESSUP_FIELD(OtherBackbgImage)
      DRESSUP_FIELD(Startbtn) DRESSUP_FIELD(SceneOtherIcon) DRESSUP_FIELD(SceneFlagIcon) DRESSUP_FIELD(LoadingAnim)
      DRESSUP_FIELD(WaitOtherIcon) DRESSUP_FIELD(WaitOtherFlag) DRESSUP_FIELD(WaitLoading) DRESSUP_FIELD(WaitTick)
      DRESSUP_FIELD(OtherCharacter) DRESSUP_FIELD(OtherDress) DRESSUP_FIELD(OtherShoes)
      DRESSUP_FIELD(OtherGlasses) DRESSUP_FIELD(OtherNeclace) DRESSUP_FIELD(OtherEarings)
      DRESSUP_FIELD(OtherBraclet) DRESSUP_FIELD(OtherCrown) DRESSUP_FIELD(OtherBag) DRESSUP_FIELD(OtherSkinTone)
      DRESSUP_FIELD(OtherRightHand) DRESSUP_FIELD(OtherLeftHand) DRESSUP_FIELD(OtherBlushOn)
      DRESSUP_FIELD(OtherEyeShade) DRESSUP_FIELD(OtherLips) DRESSUP_FIELD(OtherWigs);
  // scoring and results
  t DRESSUP_FIELD(ResultsTag) DRESSUP_FIELD(Board) DRESSUP_FIELD(Vrs) DRESSUP_FIELD(ScoreTypes)
      DRESSUP_FIELD(YourStars) DRESSUP_FIELD(OtherStars) DRESSUP_FIELD(DressScoreYou) DRESSUP_FIELD(MakeUpScoreYou)
      DRESSUP_FIELD(JewllaryScoreYou) DRESSUP_FIELD(DressScoreOther) DRESSUP_FIELD(MakeUpScoreOther)
      DRESSUP_FIELD(JewllaryScoreOther) DRESSUP_FIELD(MyBar) DRESSUP_FIELD(OtherBar) DRESSUP_FIELD(MyScore)
      DRESSUP_FIELD(OtherScore) DRESSUP_FIELD(WinerTextMy) DRESSUP_FIELD(WinerTextOther)
      DRESSUP_FIELD(YouWinningImg) DRESSUP_FIELD(OtherWinnerImg) DRESSUP_FIELD(NextbtnMultiEvent)
      DRESSUP_FIELD(Score1Text) DRESSUP_FIELD(EarningCoins) DRESSUP_FIELD(CoinsAre) DRESSUP_FIELD(StyleScoreTxt)
      DRESSUP_FIELD(DoubleRewardBtn) DRESSUP_FIELD(MyChar);
  // player identity
  t DRESSUP_FIELD(MyId) DRESSUP_FIELD(MyId_Array) DRESSUP_FIELD(MyIcon) DRESSUP_FIELD(OtherIcon)
      DRESSUP_FIELD(MyIcon_ArrayRound) DRESSUP_FIELD(MyPhoto) DRESSUP_FIELD(MyDefaultPhoto)
      DRESSUP_FIELD(MyProfilePhotos);
  // sounds and effects
  t DRESSUP_FIELD(SoundsArray) DRESSUP_FIELD(TaskArray) DRESSUP_FIELD(Appreciation) DRESSUP_FIELD(TaskParticles)
      DRESSUP_FIELD(Camerasound) DRESSUP_FIELD(SelectionMusic) DRESSUP_FIELD(GameMusic) DRESSUP_FIELD(ConfettiSound)
      DRESSUP_FIELD(confettiParticle) DRESSUP_FIELD(CompletionSound) DRESSUP_FIELD(CelebrationSound);
  // level setting
  t DRESSUP_FIELD(NextLevel);

  // state
  t DRESSUP_FIELD(DressTrue) DRESSUP_FIELD(Toptrue) DRESSUP_FIELD(Skirttrue) DRESSUP_FIELD(NeclaceCheck)
      DRESSUP_FIELD(EaringCheck) DRESSUP_FIELD(BracletCheck) DRESSUP_FIELD(BagCheck) DRESSUP_FIELD(ShoesCheck)
      DRESSUP_FIELD(CrownCheck) DRESSUP_FIELD(GlassesCheck) DRESSUP_FIELD(SkinCheck) DRESSUP_FIELD(BlushCheck)
      DRESSUP_FIELD(LipsCheck) DRESSUP_FIELD(EyeShadecheck) DRESSUP_FIELD(Wigcheck) DRESSUP_FIELD(DressGridCheck)
      DRESSUP_FIELD(Makeupcheck) DRESSUP_FIELD(SwitchCount) DRESSUP_FIELD(BGcounter) DRESSUP_FIELD(DesrcriptionTrue)
      DRESSUP_FIELD(gameplaycount) DRESSUP_FIELD(TimeStart) DRESSUP_FIELD(iconchangcounter)
      DRESSUP_FIELD(FortySecondBool) DRESSUP_FIELD(StaticAdCounter) DRESSUP_FIELD(StaticAdConterSubGrids)
      DRESSUP_FIELD(num) DRESSUP_FIELD(minute) DRESSUP_FIELD(second) DRESSUP_FIELD(mb) DRESSUP_FIELD(AlreadyGetTime)
      DRESSUP_FIELD(TimesUpPanelShow) DRESSUP_FIELD(oppotime) DRESSUP_FIELD(Othercheck) DRESSUP_FIELD(valurofrr)
      DRESSUP_FIELD(SubmitTrue) DRESSUP_FIELD(Undressed) DRESSUP_FIELD(GamePlay) DRESSUP_FIELD(GamePlayed)
      DRESSUP_FIELD(Winner) DRESSUP_FIELD(winingtrue) DRESSUP_FIELD(moveno) DRESSUP_FIELD(MyDressScore)
      DRESSUP_FIELD(MyMakeUpScore) DRESSUP_FIELD(MyJewlryScore) DRESSUP_FIELD(OtherDressScore)
      DRESSUP_FIELD(OtherMakeUpScore) DRESSUP_FIELD(OtherJewlryScore) DRESSUP_FIELD(MyResults)
      DRESSUP_FIELD(OtherResult) DRESSUP_FIELD(MyStyleScoreValue) DRESSUP_FIELD(OtherStyleScoreValue)
      DRESSUP_FIELD(Score1) DRESSUP_FIELD(StyleScore) DRESSUP_FIELD(countscoring) DRESSUP_FIELD(TempChar)
      DRESSUP_FIELD(Tempcongo);

  // wardrobe
  t DRESSUP_OP(DressChange) DRESSUP_OP(SkirtChange) DRESSUP_OP(FrokChange) DRESSUP_OP(TopChange)
      DRESSUP_OP(TiesChange) DRESSUP_OP(GlassesChange) DRESSUP_OP(BouquetsChange) DRESSUP_OP(HairChange)
      DRESSUP_OP(NecklaceChange) DRESSUP_OP(BracletChange) DRESSUP_OP(EaringChange) DRESSUP_OP(SkinToneChange)
      DRESSUP_OP(BlushChange) DRESSUP_OP(EyeChange) DRESSUP_OP(LipsStickChange) DRESSUP_OP(CrownChange)
      DRESSUP_OP(ShoesChange) DRESSUP_OP(BagsChange) DRESSUP_OP(GloveChange);
  // The spellings are registered letter for letter, so DeleteBouqet, Deletewig and DeleteCROWN
  // must be written exactly so by a caller that uses the name. The names cannot be derived from
  // the Change operations above: SkinToneChange stands beside DeleteSkin, and FrokChange and
  // TiesChange have no Delete entry of their own. Look a name up in this list instead of building
  // it from a pattern.
  t DRESSUP_OP(DeleteDress) DRESSUP_OP(DeleteSkirt) DRESSUP_OP(DeleteTop) DRESSUP_OP(DeleteGlasses)
      DRESSUP_OP(DeleteBouqet) DRESSUP_OP(Deletewig) DRESSUP_OP(DeleteNeclace) DRESSUP_OP(DeleteBraclet)
      DRESSUP_OP(DeleteEaring) DRESSUP_OP(DeleteSkin) DRESSUP_OP(DeleteBlush) DRESSUP_OP(DeleteEyeShade)
      DRESSUP_OP(DeleteLips) DRESSUP_OP(DeleteCROWN) DRESSUP_OP(DeleteShoes) DRESSUP_OP(DeleteBags)
      DRESSUP_OP(DeleteGlove) DRESSUP_OP(RemoveExtraBackDress);
  // This family has its own gaps and spellings: it does have an entry for Frok, which the Delete
  // family lacks, but none for Ties. Capitals vary too, as in FalseOthereye and FalseOthershoes
  // beside FalseOtherHair. Correcting one of them means changing the method and each place that
  // refers to it by string together.
  t DRESSUP_OP(FalseOtherDress) DRESSUP_OP(FalseOtherSkirt) DRESSUP_OP(FalseOtherFrok) DRESSUP_OP(FalseOtherTop)
      DRESSUP_OP(FalseOtherGlasses) DRESSUP_OP(FalseOtherBouquet) DRESSUP_OP(FalseOtherHair)
      DRESSUP_OP(FalseOtherNeclace) DRESSUP_OP(FalseOtherBraclet) DRESSUP_OP(FalseOtherEarings)
      DRESSUP_OP(FalseOtherSkin) DRESSUP_OP(FalseOtherBlush) DRESSUP_OP(FalseOthereye) DRESSUP_OP(FalseOtherLips)
      DRESSUP_OP(FalseOtherCrown) DRESSUP_OP(FalseOthershoes) DRESSUP_OP(FalseOtherBags) DRESSUP_OP(FalseOtherGlove);
  // sounds, panels, tabs, pictures
  t DRESSUP_OP(SoundsPlay) DRESSUP_OP(TaskPlay) DRESSUP_OP(ParticlesPlay) DRESSUP_OP(AppreciationPlay)
      DRESSUP_OP(DescriptionOpen) DRESSUP_OP(DescriptionCross) DRESSUP_OP(SimpleDescriptionOpen)
      DRESSUP_OP(SimpleDescriptionCross) DRESSUP_OP(FalseOtherMainScroller) DRESSUP_OP(MainSelectionButton)
      DRESSUP_OP(SwitchMaingrid) DRESSUP_OP(AccessoriesBtnClicked) DRESSUP_OP(DressItemBtnClicked)
      DRESSUP_OP(MakeUpItemBtnClicked) DRESSUP_OP(BgChanger) DRESSUP_OP(DoneMyChar) DRESSUP_OP(ShareScreen)
      DRESSUP_OP(PicTake) DRESSUP_OP(GoForSS) DRESSUP_OP(CrossScreenShot) DRESSUP_OP(ShareAutoImage);
  // opponent search, scoring stages, banner
  t DRESSUP_OP(CallIconCouroutin) DRESSUP_OP(ScoringTypesCall) DRESSUP_OP(DelayAdShow);
  // exits
  // (Next loads ScenetoLoad, which in a level is the level itself: a new race.)
  const std::vector<std::string> selection{std::string(scene_names::MainSelection)};
  // Two names because these exits take two steps: the method stores MainSelection in GameManager's
  // ScenetoLoad and then loads Loading itself. The list names the scene loaded first and the final
  // destination after it.
  const std::vector<std::string> viaLoading{std::string(scene_names::Loading), std::string(scene_names::MainSelection)};
  // Next takes its destination from ScenetoLoad when it is pressed, so no fixed list can be
  // written down here. It gets a function instead, which receives the level in question and works
  // the answer out when it is asked. The operation argument stays unnamed because Next takes none.
  t DRESSUP_OP(Next).leadsTo([](const DressUp& d, const engine::OpArg&) {
    // The answer is the scene running at that moment, as a list of one name, and not ScenetoLoad
    // itself. It is therefore right only while ScenetoLoad names the running level; code that
    // points Next elsewhere has to change this answer too. The lambda captures nothing, so it does
    // not rely on the local lists of describe still existing when it is called.
    return std::vector<std::string>{d.runtime().activeSceneName()};
  });
  // These destinations repeat by hand what the exit methods pass to leave, and the compiler does
  // not compare the two: whoever changes the scene in an exit must change its entry here.
  // NextSelection and GoToMultiEventsSelection go through Loading, while the other five load
  // MainSelection directly. Adverts do not show up here, so GoMultiAds is described like
  // NextForAds although it also asks for an interstitial. BackBtnClicked has no destination
  // because it only swaps panels and music within the level.
  t DRESSUP_OP(NextForAds).leadsTo(selection) DRESSUP_OP(NextSelection).leadsTo(viaLoading)
      DRESSUP_OP(GoMultiAds).leadsTo(selection) DRESSUP_OP(NextSelectionForAds).leadsTo(selection)
      DRESSUP_OP(MainSelectionGo).leadsTo(selection) DRESSUP_OP(MainSelectionGoForAds).leadsTo(selection)
      DRESSUP_OP(GoToMultiEventsSelection).leadsTo(viaLoading) DRESSUP_OP(BackBtnClicked);
  // rival and clocks
  t DRESSUP_OP(TimeMechanismOfOpponent) DRESSUP_OP(TimerStart) DRESSUP_OP(GetMoreTimes) DRESSUP_OP(GetTimeByVideo)
      DRESSUP_OP(OtherCharacterGettingReady);
  // submission and judging
  t DRESSUP_OP(Submitbtnclick) DRESSUP_OP(SubmitPanelActive) DRESSUP_OP(RestyleClicked) DRESSUP_OP(WinningCheck)
      DRESSUP_OP(SubmittedPanelFunction) DRESSUP_OP(ScoringChecking) DRESSUP_OP(MovingTags) DRESSUP_OP(BoardMoves)
      DRESSUP_OP(BoardReturn) DRESSUP_OP(DressScore) DRESSUP_OP(MakeUpScore) DRESSUP_OP(JewllaryScore)
      DRESSUP_OP(ScoringAddingAfterSubmission) DRESSUP_OP(WinnnigImageTrue) DRESSUP_OP(AfterWinning);
  // results
  t DRESSUP_OP(OkBtnClickCameraOn) DRESSUP_OP(CameraZoomingOfchar) DRESSUP_OP(DoneBtn) DRESSUP_OP(ScoringBoardOn)
      DRESSUP_OP(CongratesPanelOn) DRESSUP_OP(FailedPanelOn) DRESSUP_OP(StyleScoreAddSave) DRESSUP_OP(OkaybtnOfFailed)
      DRESSUP_OP(NextbtnClicked) DRESSUP_OP(SetDoubleRewardBtnFalse);
}

#undef DRESSUP_FIELD
#undef DRESSUP_OP

}  // namespace game

// Stands outside the namespace, hence the qualified class name. The component's name is a separate
// literal here, not made from the class name as the entries above are, so renaming the class
// leaves "DressUp" unchanged.
DRESSUP_COMPONENT(game::DressUp, "DressUp")
