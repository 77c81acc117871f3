// Level start, the every-frame coin text, registration as the current level and the
// random sound and particle feedback.
#include "game/level/dress_up.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/level/number_format.h"
#include "game/level/scene_helpers.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {
namespace {
// start writes this reference and current reads it. Being thread_local, it is separate for each
// thread, so current has to be called on the thread that ran start.
engine::Ref<DressUp>& registration() {
  thread_local engine::Ref<DressUp> level;  // weak: resolves to nullptr once the scene is gone
  return level;
}
}  // namespace

DressUp* DressUp::current() { return registration().get(); }

bool DressUp::isMultiplayer() const {
  return runtime().activeSceneName().find(scene_names::MultiMarker) != std::string::npos;
}

// Registration and the reset come first so that the later steps, and code that calls current, meet
// a fresh level. Both modes open the description and schedule DelayAdShow; a multiplayer level
// also sets the player's name and the background beforehand.
void DressUp::start() {
  registration() = engine::Ref<DressUp>(this);
  resetLevelState();
  GameManager& state = GameManager::instance();
  state.SubmitIsTrue = false;
  state.PopOnHandler = true;
  startAdPacingWait();

  if (!isMultiplayer()) {
    sendStartEvent("FreeMode");
    DescriptionOpen();
    invoke("DelayAdShow", 2.5f);
    return;
  }
  DesrcriptionTrue = true;
  assignPlayerName();
  showStartBackground();
  sendStartEvent("MultiplayerMode");
  DescriptionOpen();
  invoke("DelayAdShow", 2.5f);
}

// Reads the stored total every frame, so a coin change made elsewhere shows up without a
// notification.
void DressUp::update() {
  if (engine::Text* coins = CoinsAre.get()) coins->setText(twoDigits(runtime().prefs().getInt(keys::TotalCoins)));
  if (isMultiplayer()) refreshCountdownTexts();
}

// These values repeat the initialisers in the class declaration, so a changed default has to be
// changed in both places. warnedNoAudio_, changingAsOne_ and hiddenForPicture_ are not touched
// here.
void DressUp::resetLevelState() {
  DressTrue = Toptrue = Skirttrue = false;
  NeclaceCheck = EaringCheck = BracletCheck = BagCheck = ShoesCheck = CrownCheck = GlassesCheck = false;
  SkinCheck = BlushCheck = LipsCheck = EyeShadecheck = Wigcheck = false;
  DressGridCheck = true;
  Makeupcheck = false;
  SwitchCount = 0;
  BGcounter = 0;
  DesrcriptionTrue = true;
  gameplaycount = 0;
  TimeStart = false;
  iconchangcounter = 0;
  FortySecondBool = false;
  StaticAdCounter = StaticAdConterSubGrids = num = 0;
  minute = 1;
  second = 60;
  mb = true;
  AlreadyGetTime = false;
  TimesUpPanelShow = false;
  oppotime = 0;
  Othercheck = false;
  valurofrr = 0;
  SubmitTrue = false;
  Undressed = true;
  GamePlay = GamePlayed = true;
  Winner = winingtrue = false;
  moveno = 0;
  MyDressScore = MyMakeUpScore = MyJewlryScore = OtherDressScore = OtherMakeUpScore = OtherJewlryScore = 0;
  MyResults = OtherResult = 0;
  MyStyleScoreValue = OtherStyleScoreValue = 0;
  Score1 = StyleScore = 0;
  countscoring = 0;
  // Assigning an empty reference forgets the old object; it does not destroy it.
  TempChar = ObjectRef();
  Tempcongo = ObjectRef();
}

// The player's name is drawn once per install and kept in the preference store.
void DressUp::assignPlayerName() {
  engine::PreferenceStore& prefs = runtime().prefs();
  std::string name;
  if (prefs.hasKey(keys::MyId)) {
    name = prefs.getString(keys::MyId);
  } else {
    // The upper bound is exclusive, so the pick is 0 to 14 and MyId_Array needs 15 names.
    const int pick = runtime().random().range(0, 15);
    if (static_cast<std::size_t>(pick) < MyId_Array.size()) {
      name = MyId_Array[static_cast<std::size_t>(pick)];
    } else {
      engine::log().error("DressUp: MyId_Array has no element " + std::to_string(pick));
      // Nothing has been stored at this point, so the next multiplayer start draws again.
      return;
    }
    prefs.setString(keys::MyId, name);
  }
  if (engine::Text* text = MyId.get()) text->setText(name);
}

void DressUp::showStartBackground() {
  // One sprite serves both pictures: with BgCounter 3 it is bag/3, set on the level background and
  // on the image found under the submitting panel.
  const engine::Sprite* background = backgroundSprite(GameManager::instance().BgCounter);
  if (engine::UiImage* bg = Bg.get()) bg->setSprite(background);
  if (engine::UiImage* behindSubmission = level_detail::firstChildImage(SubmittingPanel.get()))
    behindSubmission->setSprite(background);
}

const engine::Sprite* DressUp::backgroundSprite(int number) {
  return runtime().resources().sprite("bag/" + std::to_string(number));
}

// ---- feedback -----------------------------------------------------------------------

void DressUp::playOneShot(const SoundList& sounds, int index, const char* listName) {
  // Checked against the real list, since the callers draw from fixed ranges whatever its length.
  if (index < 0 || static_cast<std::size_t>(index) >= sounds.size()) {
    engine::log().error(std::string("DressUp: ") + listName + " has no element " + std::to_string(index));
    return;
  }
  engine::AudioSource* source = object().get<engine::AudioSource>();
  if (!source) {
    // Warned once per controller, as each further sound would otherwise repeat it.
    if (!warnedNoAudio_) engine::log().warning("DressUp: no AudioSource on '" + object().name() + "'; sounds are silent");
    warnedNoAudio_ = true;
    return;
  }
  source->playOneShot(sounds[static_cast<std::size_t>(index)]);
}

// range(0, 4) gives 0 to 3. The bound is fixed: sounds past the fourth are not drawn, and with a
// shorter list a pick beyond its end logs an error and plays nothing.
void DressUp::SoundsPlay() { playOneShot(SoundsArray, runtime().random().range(0, 4), "SoundsArray"); }
void DressUp::TaskPlay() { playOneShot(TaskArray, runtime().random().range(0, 5), "TaskArray"); }
void DressUp::AppreciationPlay() { playOneShot(Appreciation, runtime().random().range(0, 10), "Appreciation"); }

void DressUp::ParticlesPlay() {
  const int index = runtime().random().range(0, 3);
  if (static_cast<std::size_t>(index) >= TaskParticles.size()) {
    engine::log().error("DressUp: TaskParticles has no element " + std::to_string(index));
    return;
  }
  // An empty slot in the list is skipped silently, unlike an index past its end, which is logged.
  if (engine::ParticleSystem* particles = TaskParticles[static_cast<std::size_t>(index)].get()) particles->play();
}

}  // namespace game
