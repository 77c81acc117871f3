#pragma once
// An ad manager built in code as the AdsManager template lays it out: the manager
// and the consent gatherer on one object, the two network adapters and the remote
// settings fetcher on its children, with test ad-unit ids. The simulated networks
// answer as the fill table says; the fixture runs frames until a condition holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "game/ads/ads_manager.h"
#include "game/ads/consent_manager.h"
#include "services/ads/ad_services.h"
#include "support/test_runtime.h"

namespace ads_test {

using game::AdsManager;
using services::AdFormat;
using services::AdNetwork;
using services::Fill;

// A runtime on `dataDir` (kept, so a second launch finds what the first stored).
inline std::unique_ptr<engine::Runtime> runtimeOn(const std::filesystem::path& dataDir, engine::HeadlessDevice*& device) {
  engine::RuntimeOptions o;
  o.dataDir = dataDir;
  o.logToFile = false;
  auto dev = std::make_unique<engine::HeadlessDevice>();
  device = dev.get();
  return std::make_unique<engine::Runtime>(o, std::move(dev));
}

// Builds the ad manager's object tree under `parent`.
inline AdsManager& addAdsManager(engine::SceneObject& parent) {
  engine::SceneObject& root = parent.createChild("AdsManager");
  auto& admob = root.createChild("Admob").add<services::AdNetworkAdmob>();
  auto& max = root.createChild("Applovin").add<services::AdNetworkAppLovin>();
  auto& remote = root.createChild("RemoteSettings").add<services::FetchAdsRemoteSettings>();
  root.add<game::ConsentManager>();
  auto& m = root.add<AdsManager>();
  m.Admob = &admob;
  m.Applovin = &max;
  m.RemoteSettings = &remote;
  m.AppID = "app";
  m.BannerIDs = {"banner-1", "banner-2"};
  m.MrecIDs = {"mrec-1"};
  m.InterstitialIDs = {"inter-1", "inter-2"};
  m.RewardedIDs = {"rewarded-1"};
  m.AppOpenIDs = {"appopen-1"};
  m.MaxSDKKey = "key";
  m.MaxBanner = "max-banner";
  m.MaxInterstitial = "max-inter";
  m.MaxRewarded = "max-rewarded";
  m.PrivacyPolicy = "https://example.com/privacy";
  m.StoreAppDetails = "https://example.com/details";
  return m;
}

class AdsFixture : public ::testing::Test {
 protected:
  // Loads a scene with the ad manager; `before` runs first (fill, region, memory...).
  void launch(const std::string& name, const std::function<void(engine::Runtime&)>& before = {}) {
    if (dataDir.empty()) dataDir = testing_support::freshDataDir(name);
    logMark = engine::log().mark();
    rt = runtimeOn(dataDir, device);
    services::ads(*rt).consent().setRegulated(regulated);
    if (before) before(*rt);
    rt->scenes().add("Ads", std::make_shared<engine::FunctionSceneSource>([](engine::Scene& s, engine::Runtime&) {
      addAdsManager(s.root());
    }));
    ASSERT_TRUE(rt->loadSceneNow("Ads"));
    ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    admob = ads->Admob.get();
    max = ads->Applovin.get();
    rt->advanceFixed();  // start(): the dispatcher runs from here on
  }
  // Gathers consent (not regulated unless set) and runs until every network has
  // started and loaded what its fill gives.
  void startNetworks() {
    ads->Initialize_Consent();
    runUntil([&] { return admob->isInitialized && !ads->networkStartupRunning(); }, 30);
    runSeconds(1);
  }
  services::AdServices& svc() { return services::ads(*rt); }
  // Index of the first log line since the last launch that contains `text`, or -1.
  long logged(const std::string& text) const {
    const auto& h = engine::log().history();
    for (std::size_t i = engine::log().indexOf(logMark); i < h.size(); ++i)
      if (h[i].text.find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
  }
  services::AdFillTable& fill() { return svc().simulation().fill; }
  float clock() const { return rt->clock().time(); }
  void runSeconds(double s) { rt->runSeconds(s); }
  // Frames until `done`, at most `limitSeconds` of the device's time (which runs on
  // behind an advert); fails the test otherwise.
  void runUntil(const std::function<bool()>& done, double limitSeconds) {
    const std::int64_t end = rt->clock().deviceMicros() + engine::secondsToMicros(limitSeconds);
    while (!done()) {
      if (rt->clock().deviceMicros() > end) {
        ADD_FAILURE() << "condition not reached within " << limitSeconds << " s";
        return;
      }
      rt->advanceFixed();
    }
  }
  // Frames until the play clock reads exactly `t` (fixed frames make whole and half seconds exact).
  void runToClock(float t) {
    while (clock() < t) rt->advanceFixed();
  }
  // Closes the advert on screen and lets the close reach the game.
  void closeAd() {
    ASSERT_TRUE(svc().closeFullScreen());
    rt->advanceFixed();
  }

  std::filesystem::path dataDir;
  std::size_t logMark = 0;
  bool regulated = false;
  std::unique_ptr<engine::Runtime> rt;
  engine::HeadlessDevice* device = nullptr;
  AdsManager* ads = nullptr;
  services::AdNetworkAdmob* admob = nullptr;
  services::AdNetworkAppLovin* max = nullptr;
};

}  // namespace ads_test
