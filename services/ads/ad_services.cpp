/*
 * Runs the simulated adverts as timed work on the device clock: requests become entries in
 * pending_, and lateUpdate passes the due ones to the dispatcher, whose queue it runs last. One
 * FullScreenAd and three AdSlot views hold what is on display; lateUpdate also counts rewarded
 * viewing time and repeats slot requests. Since answers come late, a slot's generation tells
 * whether one still belongs to the current view.
 */
#include "services/ads/ad_services.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/log/log.h"

namespace services {
namespace {

constexpr float kHalfWidth = 540, kHalfHeight = 960;

}  // namespace

// The consent callback reaches pending_, a member constructed after consent_, so it may be called
// only once construction is over. slots_ points at this object's own members, so the object has to
// stay at one address.
AdServices::AdServices(engine::Runtime& rt)
    : rt_(rt),
      sim_(loadAdSimulation(rt.options().dataDir)),
      consent_(rt.options().dataDir, [&rt] { return rt.device().networkReachable(); },
               [this](double seconds, std::function<void()> report) { answerLater(seconds, std::move(report)); }) {
  consent_.setRegulated(sim_.consentRegulated);
  slots_ = {{&admobBanner_, {AdNetwork::Admob, AdFormat::Banner}},
            {&maxBanner_, {AdNetwork::Applovin, AdFormat::Banner}},
            {&mrec_, {AdNetwork::Admob, AdFormat::MREC}}};
}

void AdServices::answerLater(double seconds, std::function<void()> report) {
  // The due time is absolute: 2 seconds asked at 5,000,000 microseconds fall due at 7,000,000. A
  // zero delay still waits for a lateUpdate.
  pending_.push_back({rt_.clock().deviceMicros() + engine::secondsToMicros(seconds), std::move(report)});
}

void AdServices::request(AdNetwork network, AdFormat format, std::function<void(bool, const std::string&)> answer) {
  const Fill fill = sim_.fill.fill(network, format);
  // A slow fill differs only in its delay and still succeeds; a failing one waits the normal load
  // delay before it answers.
  const double delay = fill == Fill::Slow ? sim_.seconds.slow : sim_.seconds.load;
  const bool ok = fill != Fill::Failing;
  answerLater(delay, [ok, answer = std::move(answer)] { answer(ok, ok ? std::string() : std::string("No fill")); });
}

bool AdServices::showFullScreen(AdNetwork network, AdFormat format, const std::string& unit,
                                std::function<void()> onRewardEarned, std::function<void()> onClosed) {
  if (screen_.up) return false;
  screen_ = FullScreenAd{};
  screen_.up = true;
  screen_.network = network;
  screen_.format = format;
  screen_.unit = unit;
  screen_.required = format == AdFormat::Rewarded ? sim_.seconds.reward : 0;
  screen_.onRewardEarned = std::move(onRewardEarned);
  screen_.onClosed = std::move(onClosed);
  rt_.setCovered(true);  // the advert covers the app, which stands still behind it
  // An interstitial is reported as the ad manager calls it: RewardedInt while it pays a reward.
  const AdHost* manager = host();
  const AdFormat reported = format == AdFormat::Interstitial && manager ? manager->interstitialType() : format;
  engine::log().info(std::string("TestAd: ") + adFormatName(format) + " of " + adNetworkName(network) +
                     " on screen (unit '" + unit + "', placement '" + PlacementName + "', reported as " +
                     adFormatName(reported) + ")");
  return true;
}

bool AdServices::closeFullScreen() {
  if (!screen_.up) return false;
  engine::log().info(std::string("TestAd: ") + adFormatName(screen_.format) + " of " + adNetworkName(screen_.network) +
                     " closed" + (screen_.rewarded() && !screen_.rewardEarned ? " before its end" : ""));
  // Taken out before the reset would destroy it, and queued once screen_ is free, so the callback
  // can show another advert. A reward not yet earned is dropped with the reset.
  auto closed = std::move(screen_.onClosed);
  screen_ = FullScreenAd{};
  rt_.setCovered(false);
  if (closed) dispatcher_.RunOnMainThread(std::move(closed));
  return true;
}

bool AdServices::finishFullScreen() {
  if (!screen_.up) return false;
  // This check queues the reward once, whether the countdown or a direct call gets here first. The
  // advert stays up until closeFullScreen.
  if (screen_.rewarded() && !screen_.rewardEarned) {
    screen_.watched = screen_.required;
    screen_.rewardEarned = true;
    engine::log().info("TestAd: reward earned");
    if (screen_.onRewardEarned) dispatcher_.RunOnMainThread(std::move(screen_.onRewardEarned));
    screen_.onRewardEarned = nullptr;
  }
  return true;
}

void AdServices::createSlot(AdSlot& slot, AdNetwork network, AdFormat format, AdRect rect, std::string unit,
                            std::function<void()> onLoaded, std::function<void()> onFailed) {
  destroySlot(slot);
  slot.exists = true;
  slot.rect = rect;
  slot.unit = std::move(unit);
  slot.onLoaded = std::move(onLoaded);
  slot.onFailed = std::move(onFailed);
  requestSlot(slot, network, format);
}

void AdServices::destroySlot(AdSlot& slot) {
  // The count survives the reset: a view at generation 4 comes back empty at 5, and an answer that
  // captured 4 is ignored.
  const std::uint64_t generation = slot.generation + 1;
  slot = AdSlot{};
  slot.generation = generation;
}

void AdServices::requestSlot(AdSlot& slot, AdNetwork network, AdFormat format) {
  slot.loading = true;
  const std::uint64_t generation = slot.generation;
  request(network, format, [this, &slot, generation](bool ok, const std::string&) {
    if (slot.generation != generation || !slot.exists) return;  // the view was destroyed meanwhile
    slot.loading = false;
    // A loaded advert stays on screen while its refresh is loading; a failed refresh takes it off
    // until a retry succeeds.
    slot.loaded = ok;
    const double wait = ok ? sim_.seconds.bannerRefresh : sim_.seconds.retry;
    // Set before the callback, which may recreate the view; writing afterwards would change the
    // new view's timer.
    slot.nextRequestMicros = rt_.clock().deviceMicros() + engine::secondsToMicros(wait);
    // Copies: a callback may destroy or recreate this very view.
    auto report = ok ? slot.onLoaded : slot.onFailed;
    if (report) report();
  });
}

std::optional<AdNetwork> AdServices::visibleBanner() const {
  if (maxBanner_.onScreen()) return AdNetwork::Applovin;
  if (admobBanner_.onScreen()) return AdNetwork::Admob;
  return std::nullopt;
}

void AdServices::lateUpdate(engine::Runtime& rt) {
  const std::int64_t now = rt.clock().deviceMicros();
  // SDK work whose time has come reports through the dispatcher, in due order.
  std::vector<Pending> due;
  // Entries not yet due move to the front and stay. With now at 1000 and due times 900, 400 and
  // 1200, the last is kept and the reports go out for 400, then 900; equal times keep their order.
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.dueMicros > now; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.dueMicros < b.dueMicros; });
  for (auto& p : due) dispatcher_.RunOnMainThread(std::move(p.report));

  if (screen_.up && screen_.rewarded() && !screen_.rewardEarned) {
    // With required at 5 and frames of 0.5 seconds, the tenth frame earns the reward.
    screen_.watched += static_cast<double>(rt.clock().deviceDeltaTime());
    if (screen_.watched >= screen_.required) finishFullScreen();
  }
  // A zero nextRequestMicros means no answer has come yet. Requests made here join pending_ after
  // the split above, so they wait for a later frame.
  for (auto& [slot, what] : slots_)
    if (slot->exists && !slot->loading && slot->nextRequestMicros != 0 && now >= slot->nextRequestMicros)
      requestSlot(*slot, what.first, what.second);

  dispatcher_.runQueued();
}

AdServices& ads(engine::Runtime& rt) {
  if (auto* s = rt.system<AdServices>()) return *s;
  return rt.addSystem<AdServices>(rt);
}

AdRect slotRect(AdPosition position, float width, float height) {
  // Rectangles are placed by their centre, so half the size is taken off each edge: 960 by 150
  // gives left -60, right 60, top 885 and bottom -885, while a width of 1080 gives 0 for both
  // sides.
  const float left = -kHalfWidth + width / 2, right = kHalfWidth - width / 2;
  const float top = kHalfHeight - height / 2, bottom = -kHalfHeight + height / 2;
  switch (position) {
    case AdPosition::Top: return {0, top, width, height};
    case AdPosition::Bottom: return {0, bottom, width, height};
    case AdPosition::TopLeft: return {left, top, width, height};
    case AdPosition::TopRight: return {right, top, width, height};
    case AdPosition::BottomLeft: return {left, bottom, width, height};
    case AdPosition::BottomRight: return {right, bottom, width, height};
    case AdPosition::Center: return {0, 0, width, height};
  }
  return {0, bottom, width, height};
}

AdRect slotRect(BannerPosition position, float width, float height) {
  // An MREC of 900 by 750 gets left -90, right 90, top 585 and bottom -585.
  const float left = -kHalfWidth + width / 2, right = kHalfWidth - width / 2;
  const float top = kHalfHeight - height / 2, bottom = -kHalfHeight + height / 2;
  switch (position) {
    case BannerPosition::TopLeft: return {left, top, width, height};
    case BannerPosition::TopCenter: return {0, top, width, height};
    case BannerPosition::TopRight: return {right, top, width, height};
    case BannerPosition::Centered: return {0, 0, width, height};
    case BannerPosition::CenterLeft: return {left, 0, width, height};
    case BannerPosition::CenterRight: return {right, 0, width, height};
    case BannerPosition::BottomLeft: return {left, bottom, width, height};
    case BannerPosition::BottomCenter: return {0, bottom, width, height};
    case BannerPosition::BottomRight: return {right, bottom, width, height};
  }
  return {0, bottom, width, height};
}

}  // namespace services
