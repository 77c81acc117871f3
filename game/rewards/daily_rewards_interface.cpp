/*
 * Shows the prize calendar as a panel of tiles and turns taps into calls on the DailyRewards
 * component. Tiles are built once from a template; updateUI then runs the calendar's check and
 * derives the tile states, the buttons and the gift box from it. Each frame moves the calendar's
 * clock on and writes the countdown until a prize is due. A claim goes through the calendar, which
 * calls back into OnClaimPrize, where the coins and unlocks are given.
 */
#include "game/rewards/daily_rewards_interface.h"

#include <chrono>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/rewards/daily_reward_ui.h"
#include "game/rewards/daily_rewards.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(DailyRewardsInterface, "DailyRewardsInterface")

namespace {

constexpr int kGrandPrizeDay = 7;

// Event unlock flags and event-wide item unlocks the seventh prize sets.
constexpr std::string_view kGrandPrizeUnlocks[] = {
    "HighSchoolCasualEvent",       "BeachEvent",          "Multi-BeachEvent",
    "Multi-HighSchoolDressEvent",  "Multi-HighSchoolCasualEvent", keys::AllEvent4DressUpItems,
    keys::AllEvent1DressUpItems,   keys::AllEvent5DressUpItems};

// A missing object is skipped, so callers can pass whatever the scene has wired without checking
// it first.
void show(engine::SceneObject* o, bool shown) {
  if (o) o->setActive(shown);
}

// Fills the first {0} and the first {1}; a pattern without one of them is left as it is there.
std::string formatted(std::string pattern, const std::string& a, const std::string& b = {}) {
  if (const auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, a);
  if (const auto at = pattern.find("{1}"); at != std::string::npos) pattern.replace(at, 3, b);
  return pattern;
}

}  // namespace

void DailyRewardsInterface::describe(engine::TypeBuilder<DailyRewardsInterface>& t) {
  t.field("canvas", &DailyRewardsInterface::canvas)
      .field("dailyRewardTemplate", &DailyRewardsInterface::dailyRewardTemplate)
      .field("isDebug", &DailyRewardsInterface::isDebug)
      .field("panelDebug", &DailyRewardsInterface::panelDebug)
      .field("panelReward", &DailyRewardsInterface::panelReward)
      .field("textReward", &DailyRewardsInterface::textReward)
      .field("imageReward", &DailyRewardsInterface::imageReward)
      .field("buttonClaim", &DailyRewardsInterface::buttonClaim)
      .field("buttonClose", &DailyRewardsInterface::buttonClose)
      .field("buttonCloseWindow", &DailyRewardsInterface::buttonCloseWindow)
      .field("buttonCloseReward", &DailyRewardsInterface::buttonCloseReward)
      .field("buttonAdvanceDay", &DailyRewardsInterface::buttonAdvanceDay)
      .field("buttonAdvanceHour", &DailyRewardsInterface::buttonAdvanceHour)
      .field("buttonReset", &DailyRewardsInterface::buttonReset)
      .field("buttonReloadScene", &DailyRewardsInterface::buttonReloadScene)
      .field("textTimeDue", &DailyRewardsInterface::textTimeDue)
      .field("dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup)
      .field("scrollRect", &DailyRewardsInterface::scrollRect)
      .field("readyToClaim", &DailyRewardsInterface::readyToClaim)
      .field("dailyRewardsUI", &DailyRewardsInterface::dailyRewardsUI)
      .field("dailyRewards", &DailyRewardsInterface::dailyRewards)
      .field("GiftBox", &DailyRewardsInterface::GiftBox)
      .field("columns", &DailyRewardsInterface::columns)
      .field("spacing", &DailyRewardsInterface::spacing)
      .op("Open", &DailyRewardsInterface::Open)
      .op("Claim", &DailyRewardsInterface::Claim)
      .op("OpenPrizePanel", &DailyRewardsInterface::OpenPrizePanel)
      .op("ClosePrize", &DailyRewardsInterface::ClosePrize)
      .op("Close", &DailyRewardsInterface::Close)
      .op("AdvanceDay", &DailyRewardsInterface::AdvanceDay)
      .op("AdvanceHour", &DailyRewardsInterface::AdvanceHour)
      .op("ResetCalendar", &DailyRewardsInterface::ResetCalendar)
      .op("ReloadScene", &DailyRewardsInterface::ReloadScene);
}

void DailyRewardsInterface::onEnable() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  // The listeners hold a handle and look it up on each call, so one that outlives the panel finds
  // nothing and does nothing.
  engine::Ref<DailyRewardsInterface> self(this);
  claimListener_ = calendar->onClaimPrize.add([self](int day) {
    if (DailyRewardsInterface* live = self.get()) live->OnClaimPrize(day);
  });
  initListener_ = calendar->onInitialize.add([self](bool error, const std::string& message) {
    if (DailyRewardsInterface* live = self.get()) live->OnInitialize(error, message);
  });
}

void DailyRewardsInterface::onDisable() {
  if (DailyRewards* calendar = dailyRewards.get()) {
    calendar->onClaimPrize.remove(claimListener_);
    calendar->onInitialize.remove(initListener_);
  }
  // Listener ids start at 1, so 0 stands for none.
  claimListener_ = initListener_ = 0;
}

void DailyRewardsInterface::start() {
  // Tiles come first, because updateUI sets states only on tiles already in the list.
  buildTiles();
  show(panelDebug.get(), isDebug);
  for (const ObjectRef& debugButton : {buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene})
    show(debugButton.get(), isDebug);
  show(buttonClose.get(), false);
  // The calendar may have started first, in this same frame.
  if (DailyRewards* calendar = dailyRewards.get(); calendar && calendar->isInitialized) updateUI();
}

void DailyRewardsInterface::buildTiles() {
  DailyRewards* calendar = dailyRewards.get();
  engine::SceneObject* tileTemplate = dailyRewardTemplate.get();
  engine::SceneObject* group = dailyRewardsGroup.get();
  // The flag is set only once calendar, template and group are all there, so a call that lacked
  // one does not block a later build.
  if (!calendar || !tileTemplate || !group || tilesBuilt_) return;
  tilesBuilt_ = true;
  // A column count of 0 or less becomes 1, as it divides the tile index below.
  const int perRow = columns > 0 ? columns : 1;
  for (std::size_t i = 0; i < calendar->rewards.size(); ++i) {
    engine::SceneObject& copy = runtime().instantiate(*tileTemplate, *group);
    copy.setName("Day" + std::to_string(i + 1));
    const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
    // A short last row is centred under the full ones.
    const int inRow = std::min<int>(perRow, static_cast<int>(calendar->rewards.size()) - row * perRow);
    // Seven prizes in four columns leave three in the second row, so that row moves right by (4 -
    // 3) * spacing.x / 2, half a column. A full row moves by 0.
    const float centring = static_cast<float>(perRow - inRow) * spacing.x / 2;
    copy.setLocalPosition(tileTemplate->localPosition() +
                          engine::Vec3{static_cast<float>(column) * spacing.x + centring, static_cast<float>(row) * spacing.y, 0});
    copy.setLocalScale({1, 1, 0});
    copy.setActive(true);
    DailyRewardUI* tile = copy.get<DailyRewardUI>();
    // A copy without the tile component stays in the scene, but is not in the list and gets no
    // state.
    if (!tile) continue;
    tile->day = static_cast<int>(i) + 1;
    tile->reward = calendar->rewards[i];
    // Day and prize must be set before this call, which makes the texts and the picture from them.
    tile->Initialize();
    dailyRewardsUI.emplace_back(tile);
  }
}

bool DailyRewardsInterface::anyClaimable() const {
  for (const auto& ref : dailyRewardsUI)
    if (const DailyRewardUI* tile = ref.get(); tile && tile->state == DailyRewardUI::State::UNCLAIMED_AVAILABLE)
      return true;
  return false;
}

// Brings the whole panel in line with the calendar. Call it after whatever changes the claim state
// or the clock by a jump; it runs the check itself, so callers need not.
void DailyRewardsInterface::updateUI() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  calendar->CheckRewards();
  for (const auto& ref : dailyRewardsUI) {
    DailyRewardUI* tile = ref.get();
    if (!tile) continue;
    // The claimable test has to come first, since that tile's day is also above lastReward. With
    // prize 3 taken and 4 on offer, tile 4 is available, 5 to 7 are unavailable and 1 to 3 are
    // claimed.
    if (tile->day == calendar->availableReward) tile->state = DailyRewardUI::State::UNCLAIMED_AVAILABLE;
    else if (tile->day > calendar->lastReward) tile->state = DailyRewardUI::State::UNCLAIMED_UNAVAILABLE;
    else tile->state = DailyRewardUI::State::CLAIMED;
    tile->Refresh();
  }
  // Read from the tiles, so it must follow the loop. One of the two buttons is shown at a time:
  // claim while a prize waits, close otherwise.
  const bool claimable = anyClaimable();
  show(buttonClaim.get(), claimable);
  show(buttonClose.get(), !claimable);
  if (claimable) {
    snapToReward();
    if (engine::Text* due = textTimeDue.get()) due->setText("You can claim your reward!");
    setAnimatorOf(buttonClaim.get(), true);
    setGiftAttention(true);
  } else {
    setGiftAttention(false);
  }
}

void DailyRewardsInterface::setAnimatorOf(engine::SceneObject* object, bool enabled) {
  if (!object) return;
  if (engine::Animator* a = object->get<engine::Animator>()) a->setEnabled(enabled);
}

void DailyRewardsInterface::setGiftAttention(bool on) {
  engine::SceneObject* gift = GiftBox.get();
  if (!gift) return;
  setAnimatorOf(gift, on);
  // The first child of the gift box is shown and hidden along with the box's animation.
  show(gift->child(0), on);
}

void DailyRewardsInterface::snapToReward() {
  engine::ScrollView* view = scrollRect.get();
  DailyRewards* calendar = dailyRewards.get();
  // With fewer than two tiles there is nothing to scroll, and the division below would be by zero.
  if (!view || !calendar || dailyRewardsUI.size() < 2) return;
  const int last = static_cast<int>(dailyRewardsUI.size()) - 1;
  // lastReward counts from 1 and tile indexes from 0, so it points at the tile after the last
  // claimed one. With seven tiles, 3 gives 3 / 6 = 0.5, and 7 is capped at 6, which gives 1.
  const int index = calendar->lastReward >= last ? last : calendar->lastReward;
  view->setNormalizedPosition(static_cast<float>(index) / static_cast<float>(last));
}

void DailyRewardsInterface::update() {
  DailyRewards* calendar = dailyRewards.get();
  // Before the calendar has started, its clock holds no device reading to move on.
  if (!calendar || !calendar->isInitialized) return;
  // Unscaled time keeps the countdown in step with real time when the game's time scale is
  // changed. Seconds are rounded to microseconds, so 0.0125 s adds 12500.
  calendar->advanceClock(
      std::chrono::microseconds{std::llround(static_cast<double>(runtime().clock().unscaledDeltaTime()) * 1e6)});
  // Set when the countdown runs out and cleared by Claim(); the clock above still moves on
  // meanwhile.
  if (readyToClaim) return;
  // A prize claimable before the countdown ends (the clock was moved back a day or
  // more): the text follows the button, not the countdown.
  if (calendar->availableReward >= 1) {
    if (engine::Text* due = textTimeDue.get()) due->setText("You can claim your reward!");
    return;
  }
  const auto left = calendar->GetTimeDifference();
  if (left.count() <= 0) {
    // Set before the refresh, so the panel is rebuilt once at the end of the countdown and not on
    // every frame after it.
    readyToClaim = true;
    updateUI();
    snapToReward();
  } else if (engine::Text* due = textTimeDue.get()) {
    due->setText("Come back in " + formatCountdown(left) + " for your next reward");
  }
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& message) {
  if (error) {
    engine::log().error("DailyRewards: " + message);
    return;
  }
  // The refresh comes before the test below, which reads the availableReward it has just worked
  // out.
  updateUI();
  DailyRewards* calendar = dailyRewards.get();
  // With keepOpen off, the panel opens by itself only when there is a prize to claim.
  if (calendar && (calendar->keepOpen || calendar->availableReward > 0)) show(canvas.get(), true);
  snapToReward();
}

// Runs inside ClaimPrize, before the claim is stored; the preferences set here go out with the
// calendar's flush. This is where the prize is given, so it must run once per claim.
void DailyRewardsInterface::OnClaimPrize(int day) {
  setAnimatorOf(buttonClaim.get(), false);
  if (engine::SceneObject* gift = GiftBox.get()) {
    setAnimatorOf(gift, false);
    show(gift->child(0), false);
  }
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  // GetReward throws for a day outside the list; this test keeps that from breaking out of the
  // claim.
  if (day < 1 || day > static_cast<int>(calendar->rewards.size())) {
    engine::log().error("DailyRewards: prize " + std::to_string(day) + " is not in the list of prizes");
    return;
  }
  const Reward& prize = calendar->GetReward(day);
  if (engine::UiImage* image = imageReward.get()) image->setSprite(prize.sprite);
  engine::PreferenceStore& prefs = runtime().prefs();
  std::string text;
  // An amount below 1 marks a prize that is only a label: the text names it and no coins are
  // added.
  if (prize.reward < 1) {
    text = formatted("You Have Received {0}", prize.unit);
    engine::log().info("Condition Else :" + text);
  } else if (day >= 1 && day <= kGrandPrizeDay) {
    text = formatted("You Have Received {0} {1} ", std::to_string(prize.reward), prize.unit);
    // Added to the coins already held: a prize of 100 on day 3 takes 250 coins to 350.
    prefs.addInt(keys::TotalCoins, prize.reward);
    // The seventh day gives its coins as well as the unlocks, and its own text replaces the one
    // with the amount.
    if (day == kGrandPrizeDay) {
      for (std::string_view key : kGrandPrizeUnlocks) prefs.setInt(key, 1);
      text = "Congratulation! You Have Received Your Day 7 Reward ";
    }
  }
  if (!text.empty())
    if (engine::Text* t = textReward.get()) t->setText(text);
  // The effects are found by object name, so renaming them in the scene turns them off without an
  // error.
  if (engine::SceneObject* particles = runtime().find("CoinsParticle"))
    if (auto* p = particles->get<engine::ParticleSystem>()) p->play();
  if (engine::SceneObject* sound = runtime().find("CoinSound"))
    if (auto* a = sound->get<engine::AudioSource>()) a->play();
}

// Refreshed before it is shown, so the panel does not appear with the state of an earlier check.
void DailyRewardsInterface::Open() {
  updateUI();
  show(canvas.get(), true);
}

void DailyRewardsInterface::Claim() {
  // The listener, the storing and the new check have all finished when this call returns.
  if (DailyRewards* calendar = dailyRewards.get()) calendar->ClaimPrize();
  // Lets update() write the countdown again; left true, the text would stay as it was after the
  // claim.
  readyToClaim = false;
  updateUI();
}

void DailyRewardsInterface::OpenPrizePanel() { show(panelReward.get(), true); }

void DailyRewardsInterface::ClosePrize() {
  show(panelReward.get(), false);
  DailyRewards* calendar = dailyRewards.get();
  // Closing the prize closes the calendar too, unless keepOpen is set.
  show(canvas.get(), calendar && calendar->keepOpen);
}

void DailyRewardsInterface::Close() { show(canvas.get(), false); }

void DailyRewardsInterface::AdvanceDay() {
  // Moves the debug offset and not the clock itself, so the jump survives a fresh device reading.
  // Right after a claim, one press makes the next prize claimable; two presses reach 48 hours and
  // start the list again.
  if (DailyRewards* calendar = dailyRewards.get()) calendar->addDebugTime(std::chrono::hours{24});
  updateUI();
}

void DailyRewardsInterface::AdvanceHour() {
  if (DailyRewards* calendar = dailyRewards.get()) calendar->addDebugTime(std::chrono::hours{1});
  updateUI();
}

void DailyRewardsInterface::ResetCalendar() {
  // Clears the stored claim only; the tiles keep their look until the next updateUI.
  if (DailyRewards* calendar = dailyRewards.get()) calendar->Reset();
}

// Loading the active scene again gives a new calendar, whose start() reads the clock and the
// stored offset afresh.
void DailyRewardsInterface::ReloadScene() { runtime().scenes().load(runtime().activeSceneName()); }

}  // namespace game
