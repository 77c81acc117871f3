#pragma once
// The ad-mediation facility's shared side, one per runtime (services::ads(rt)): the
// two simulated ad networks' timers and screen, the ThreadDispatcher, the consent
// platform, the remote ad settings and the facility's reporting.
//
// A full-screen advert covers the app (Runtime::setCovered) from the moment it is
// shown until it is closed; the facility itself runs on the device's time, so its
// timers, the advert's countdown and its answers go on behind a covered app.
//
// The simulated networks answer after real-time delays set by the fill table
// (ad_fill.h). Every answer is handed to the dispatcher, which runs it in the
// late-systems phase of a frame; the network adapters (AdNetworkAdmob,
// AdNetworkAppLovin) turn answers into their flags and the ad manager's callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "services/ads/ad_enums.h"
#include "services/ads/ad_fill.h"
#include "services/ads/ad_host.h"
#include "services/ads/consent_platform.h"
#include "services/ads/thread_dispatcher.h"

namespace services {

// A rectangle on the canvas (1080 x 1920, origin at the centre, y up).
struct AdRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// Sizes of the advert views on the canvas, at its 3 pixels per density-independent pixel.
inline constexpr float kBannerHeight = 150;                 // 50 dp
inline constexpr float kFullBannerWidth = 1080;             // as wide as the screen
inline constexpr float kHalfBannerWidth = 960;              // 320 dp
inline constexpr float kMrecWidth = 900, kMrecHeight = 750;  // 300 x 250 dp

// A banner or MREC view of one network.
struct AdSlot {
  bool exists = false;
  bool loaded = false;   // has an advert to show
  bool visible = false;  // asked to be on screen
  bool loading = false;
  AdRect rect;
  std::string unit;
  std::int64_t nextRequestMicros = 0;  // real time of the next refresh or retry
  std::uint64_t generation = 0;        // answers for a destroyed view are dropped
  std::function<void()> onLoaded, onFailed;
  bool onScreen() const { return exists && loaded && visible; }
};

// The full-screen advert on the screen, if any.
struct FullScreenAd {
  bool up = false;
  AdNetwork network = AdNetwork::Admob;
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  double watched = 0;   // real seconds on screen
  double required = 0;  // a rewarded advert pays once watched this long
  bool rewardEarned = false;
  std::function<void()> onRewardEarned, onClosed;
  bool rewarded() const { return format == AdFormat::Rewarded; }
};

struct CustomEvent {
  AnalyticsType type;
  std::vector<std::string> data;
};

struct AdsRemoteSettings {
  int NextInterstitialDelay = 10;   // whole seconds between paced interstitials
  bool ShowMediationOn2GB = false;  // MAX may start on devices from 1 GB up

  // Available at once with its defaults; FetchAdsRemoteSettings updates it.
  static void Initialize(engine::Runtime& rt);
  static AdsRemoteSettings& Instance(engine::Runtime& rt);
};

class AdServices final : public engine::System {
 public:
  explicit AdServices(engine::Runtime& rt);

  ThreadDispatcher& dispatcher() { return dispatcher_; }
  AdSimulation& simulation() { return sim_; }
  ConsentPlatform& consent() { return consent_; }
  AdsRemoteSettings& remoteSettings() { return remote_; }
  bool remoteSettingsInitialized() const { return remoteInitialized_; }
  void initializeRemoteSettings() { remoteInitialized_ = true; }

  // The ad manager the facility reports to (a component implementing AdHost).
  void setHost(engine::Component& host) { host_ = engine::Ref<engine::Component>(&host); }
  AdHost* host() const { return dynamic_cast<AdHost*>(host_.get()); }

  // Delivers `report` through the dispatcher once `seconds` of real time have passed.
  void answerLater(double seconds, std::function<void()> report);
  // One advert request to a simulated network: `answer(true, "")` or
  // `answer(false, error)` after the delay its fill gives.
  void request(AdNetwork network, AdFormat format, std::function<void(bool ok, const std::string& error)> answer);

  // ---- the screen
  // False (and nothing changes) while another full-screen advert is up.
  bool showFullScreen(AdNetwork network, AdFormat format, const std::string& unit, std::function<void()> onRewardEarned,
                      std::function<void()> onClosed);
  const FullScreenAd& screen() const { return screen_; }
  // The player closes the advert (a rewarded one pays only if it was watched to the end).
  bool closeFullScreen();
  // The rest of the advert plays out: a rewarded advert earns its reward now.
  bool finishFullScreen();

  // ---- banner and MREC views
  AdSlot& banner(AdNetwork network) { return network == AdNetwork::Applovin ? maxBanner_ : admobBanner_; }
  AdSlot& mrec() { return mrec_; }
  // Creates the view (replacing any) and asks for its first advert now.
  void createSlot(AdSlot& slot, AdNetwork network, AdFormat format, AdRect rect, std::string unit,
                  std::function<void()> onLoaded, std::function<void()> onFailed);
  void destroySlot(AdSlot& slot);
  // The network whose banner is on screen, if any (MAX first: it covers AdMob's).
  std::optional<AdNetwork> visibleBanner() const;

  // ---- the facility's small services
  std::string PlacementName;  // attached to the ad events the facility reports
  const std::vector<CustomEvent>& customEvents() const { return customEvents_; }
  void recordCustomEvent(CustomEvent e) { customEvents_.push_back(std::move(e)); }
  bool debugBuild = false;
  bool debugMode = false;
  bool firebaseInitialized = false;
  // AppOpenAdapter's launch count, decided once per run.
  bool launchCounted = false;
  bool laterLaunch = false;

  void lateUpdate(engine::Runtime& rt) override;
  bool runsWhileCovered() const override { return true; }

 private:
  struct Pending {
    std::int64_t dueMicros;
    std::function<void()> report;
  };
  void requestSlot(AdSlot& slot, AdNetwork network, AdFormat format);

  engine::Runtime& rt_;
  AdSimulation sim_;
  ThreadDispatcher dispatcher_;
  ConsentPlatform consent_;
  AdsRemoteSettings remote_;
  bool remoteInitialized_ = false;
  engine::Ref<engine::Component> host_;
  std::vector<Pending> pending_;
  FullScreenAd screen_;
  AdSlot admobBanner_, maxBanner_, mrec_;
  std::vector<std::pair<AdSlot*, std::pair<AdNetwork, AdFormat>>> slots_;
  std::vector<CustomEvent> customEvents_;
};

// The runtime's facility, added on first use.
AdServices& ads(engine::Runtime& rt);

// Where a banner or MREC of the given size sits for an AdMob position.
AdRect slotRect(AdPosition position, float width, float height);
AdRect slotRect(BannerPosition position, float width, float height);

}  // namespace services
