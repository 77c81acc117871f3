#pragma once
// The reward hooks in a scene built in code beside the ad manager, with the
// networks started (every format loads unless the fill says otherwise). A launch
// keeps the data folder, so a second launch is the app started again; a visit
// leaves the scene and comes back to it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads_fixture.h"
#include "engine/core/scene.h"
#include "services/ads/facility_services.h"

namespace reward_test {

using ads_test::AdsManager;

// Builds the scene's own objects under its root.
using Builder = std::function<void(engine::SceneObject& root, engine::Runtime& rt)>;

class RewardHooksFixture : public ::testing::Test {
 protected:

  void launch(Builder build, const std::function<void(engine::Runtime&)>& before = {}) {
    if (dataDir.empty())
      dataDir = testing_support::freshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    logMark = engine::log().mark();
    rt.reset();  // the app before this launch ends first, storing what it kept
    rt = ads_test::runtimeOn(dataDir, device);
    services::ads(*rt).consent().setRegulated(false);
    if (before) before(*rt);
    rt->scenes().add("Hooks", std::make_shared<engine::FunctionSceneSource>([build](engine::Scene& s, engine::Runtime& r) {
      ads_test::addAdsManager(s.root());
      build(s.root(), r);
    }));
    ASSERT_TRUE(rt->loadSceneNow("Hooks"));
    ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    rt->advanceFixed();
    services::AdNetworkAdmob* admob = ads->Admob.get();
    ASSERT_NE(admob, nullptr);
    ads->Initialize_Consent();
    for (int i = 0; i < 60 * 30 && (!admob->isInitialized || ads->networkStartupRunning()); ++i) rt->advanceFixed();
    ASSERT_TRUE(admob->isInitialized);
    rt->runSeconds(1);
  }
  // Leaves the scene and enters it again.
  void visit() {
    rt->scenes().load("Hooks");
    rt->advanceFixed();
    rt->advanceFixed();
  }
  services::AdServices& svc() { return services::ads(*rt); }
  // The advert on screen plays to its end and is closed; then the next one loads.
  void watchAdvert() {
    ASSERT_TRUE(svc().screen().up) << "no advert on screen";
    ASSERT_TRUE(svc().finishFullScreen());
    rt->advanceFixed();
    ASSERT_TRUE(svc().closeFullScreen());
    rt->advanceFixed();
    rt->runSeconds(1);
  }
  void closeAdvertEarly() {
    ASSERT_TRUE(svc().screen().up) << "no advert on screen";
    ASSERT_TRUE(svc().closeFullScreen());
    rt->advanceFixed();
    rt->runSeconds(1);
  }
  bool logged(const std::string& text) const {
    const auto& h = engine::log().history();
    for (std::size_t i = engine::log().indexOf(logMark); i < h.size(); ++i)
      if (h[i].text.find(text) != std::string::npos) return true;
    return false;
  }
  int coins() const { return rt->prefs().getInt("TotalCoins"); }

  std::filesystem::path dataDir;
  std::size_t logMark = 0;
  std::unique_ptr<engine::Runtime> rt;
  engine::HeadlessDevice* device = nullptr;
  AdsManager* ads = nullptr;
};

}  // namespace reward_test
