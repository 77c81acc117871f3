// The ad manager's start-up: consent gathering, the network start-up routine and
// the debug gesture.
#include <string>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/ads/ads_manager.h"
#include "game/ads/consent_manager.h"
#include "services/ads/facility_services.h"

namespace game {

// The networks are started from the completion of the gathering, so the early return below starts
// none.
void AdsManager::Initialize_Consent() {
  ConsentManager* consent = ConsentManager::Instance();
  if (!consent) {
    engine::log().error("AdsManager: no ConsentManager is live; consent cannot be gathered");
    return;
  }
  // The completion can arrive after the manager is destroyed, so it holds a Ref and tests it
  // instead of using this.
  engine::Ref<AdsManager> self(this);
  consent->GatherConsent(TestAds, IsForFamily, [self](services::ConsentStatus status, const std::string& message) {
    services::MonetizationLogger::Log(std::string("UMP Response | Status : ") + services::consentStatusName(status) +
                                      ", Message : " + message);
    AdsManager* m = self.get();
    if (!m) return;
    m->PersonalizedAds = status == services::ConsentStatus::NotRequired;
    // Keeps a further completion from starting a second routine beside one that is still running.
    if (!m->networkStartupRunning()) m->startupRoutine_ = m->startRoutine(m->Initialize_AdNetworks());
  });
}

engine::Routine AdsManager::Retry_Consent() {
  ConsentManager* consent = ConsentManager::Instance();
  if (!consent) co_return;
  consent->GatherConsent(TestAds, IsForFamily, [](services::ConsentStatus status, const std::string& message) {
    services::MonetizationLogger::Log(std::string("Retry UMP Response | Status : ") + services::consentStatusName(status) +
                                      ", Message : " + message);
  });
  // Also waits for a gathering that was already running.
  co_await engine::WaitUntil{[] {
    // The manager is looked up again at each test, because it may be destroyed during the wait;
    // its absence ends the wait.
    ConsentManager* c = ConsentManager::Instance();
    return !c || !c->IsFetching;
  }};
}

engine::Routine AdsManager::Initialize_AdNetworks() {
  // The connection is polled in real seconds, which pass even while CheckingConnections holds the
  // time scale at 0 offline.
  engine::Runtime& rt = runtime();
  while (!services::AdConstants::InternetAvailable(rt)) co_await engine::WaitRealSeconds{5};
  if (ConsentManager* consent = ConsentManager::Instance(); consent && consent->ConsentStillRequired())
    co_await Retry_Consent();
  co_await engine::WaitSeconds{1};

  // The remote settings start first, three one-second waits before ShowMediationOn2GB is read
  // below.
  if (services::FetchAdsRemoteSettings* remote = RemoteSettings.get()) remote->Initialize();
  co_await engine::WaitSeconds{1};
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->Initialize();
  co_await engine::WaitSeconds{1};
  services::FirebaseManager::Initialize(rt);
  co_await engine::WaitSeconds{1};

  // MAX only where the memory allows it; otherwise AdMob serves every format this run.
  const float ram = Ram();
  // Above 2 the memory is enough by itself, from 1 to 2 inclusive the remote flag decides, and
  // below 1 MAX stays off. So 3 starts it, 1.5 needs the flag, and 0.9 never starts it.
  const bool enough = ram > 2.0f || (ram >= 1.0f && services::AdsRemoteSettings::Instance(rt).ShowMediationOn2GB);
  if (services::AdNetworkAppLovin* max = Applovin.get(); max && enough) max->Initialize();
  else engine::log().info("AdsManager: MAX is not started on this device (" + MemoryClass() + " class)");

  engine::Ref<AdsManager> self(this);
  OnMaxBannerLoaded = [self] {
    if (AdsManager* m = self.get()) m->HandOverToMax();
  };
  OnMaxBannerFailed = [self] {
    if (AdsManager* m = self.get()) m->HandBackToAdmob();
  };
  sendDeviceReport();
}

bool AdsManager::networkStartupRunning() const {
  // The id stays set after the routine has ended, so a nonzero value alone does not mean that it
  // is running.
  return startupRoutine_ != 0 && runtime().routines().running(startupRoutine_);
}

engine::Routine AdsManager::DebugGesture() {
  engine::Runtime& rt = runtime();
  float timer = 0, touchTime = 0;
  for (;;) {
    const float dt = rt.clock().deltaTime();
    // Adding a tenth of each frame's time brings timer to 1 after about ten seconds, which ends
    // the watch for the gesture.
    timer += dt / 10;
    if (rt.input().touchCount() > 2) {
      // Touch time is summed and not reset when fingers lift: holds of 1.5 and 1.6 seconds with
      // three fingers give 3.1 and switch the mode.
      touchTime += dt;
      if (touchTime > 3) {
        services::AdConstants::SwitchToDebugMode(rt);
        co_return;
      }
    }
    co_await engine::NextFrame{};
    if (!(timer < 1)) co_return;
  }
}

}  // namespace game
