#pragma once
// The shipped game on a headless phone: real settings, build list and scenes, one
// data folder that survives relaunch() (a new run of the app: a new runtime and a
// fresh game state on the same stored data).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "engine/runtime_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/pointer_system.h"
#include "game/ads/ads_manager.h"
#include "game/game_setup.h"
#include "game/state/keys.h"
#include "game/state/game_manager.h"
#include "services/ads/ad_services.h"
#include "services/analytics/analytics_services.h"
#include "support/scene_fixture.h"
#include "support/test_runtime.h"

namespace flow_test {

class FlowTest : public ::testing::Test {
 protected:
  explicit FlowTest(const std::string& name = "flow") : dataDir_(testing_support::freshDataDir(name)) { relaunch(); }

  // A new run of the app on the same data folder.
  void relaunch() {
    rt_.reset();
    game::GameManager::instance() = game::GameManager{};
    engine::RuntimeOptions o;
    o.dataDir = dataDir_;
    o.contentDirs = testing_support::shippedContentDirs();
    o.logToFile = false;
    auto dev = std::make_unique<engine::HeadlessDevice>();
    device_ = dev.get();
    rt_ = std::make_unique<engine::Runtime>(o, std::move(dev));
    engine::installStandardSystems(*rt_);
    std::string error;
    if (!game::setUpGame(*rt_, std::nullopt, error)) throw std::runtime_error(error);
    engine::log().clearHistory();
  }

  void open(const std::string& scene) {
    ASSERT_TRUE(rt_->loadSceneNow(scene)) << scene;
    rt_->advanceFixed();
  }
  // A returning player outside the consent region: the splash brings up the shipped
  // ad manager, consent is settled at once and the ad networks have started and
  // loaded by the time the bar is full; then `scene` opens with the manager live.
  void openWithAds(const std::string& scene) {
    rt_->prefs().setInt(std::string(game::keys::PrivacyPolicy), 1);
    ads().consent().setRegulated(false);
    open("Splash");
    seconds(8);
    ASSERT_TRUE(networksStarted()) << "the ad networks have not started";
    open(scene);
  }
  bool networksStarted() {
    const game::AdsManager* manager = adsManager();
    const services::AdNetworkAdmob* admob = manager ? manager->Admob.get() : nullptr;
    return admob && admob->isInitialized;
  }
  services::AdServices& ads() { return services::ads(*rt_); }
  game::AdsManager* adsManager() { return game::AdsManager::Instance(); }
  // "FORMAT NETWORK" of the full-screen advert on screen, or "none".
  std::string advertOnScreen() {
    const services::FullScreenAd& ad = ads().screen();
    return ad.up ? std::string(services::adFormatName(ad.format)) + " " + services::adNetworkName(ad.network) : "none";
  }
  void seconds(double s) { rt_->runSeconds(s); }
  engine::SceneObject& find(const std::string& path) {
    engine::SceneObject* o = rt_->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& on(const std::string& path) {
    T* c = find(path).get<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }
  // Clicks the button as a tap would (nothing when it is not clickable).
  void click(const std::string& path) {
    on<engine::Button>(path).click();
    rt_->advanceFixed();
  }
  bool logged(const std::string& text) const {
    const auto& lines = engine::log().history();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text.find(text) != std::string::npos; });
  }
  int events(const std::string& service, const std::string& name, const nlohmann::json* params = nullptr) {
    int n = 0;
    for (const auto& r : services::analytics(*rt_).records())
      if (r.service == service && r.event == name && (!params || r.params == *params)) ++n;
    return n;
  }
  int pref(const std::string& key) { return rt_->prefs().getInt(key); }
  bool active(const std::string& path) { return find(path).activeInHierarchy(); }
  std::string scene() const { return rt_->activeSceneName(); }

  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Runtime> rt_;
  engine::HeadlessDevice* device_ = nullptr;
};

}  // namespace flow_test
