/*
 * Sets up the live ad manager and gives the ad services what they ask of it. awake() claims the
 * per-thread registration, fills the fields from the game settings and only then makes the object
 * the services' host; onEnable() and start() follow with the debug gesture and the start of the
 * shared services. An instance that finds another one registered marks itself with duplicate_, and
 * the later lifecycle steps do nothing for it. The remaining code builds links, turns the device
 * memory into a reporting class and converts the texts bound in scenes into typed calls.
 */
#include "game/ads/ads_manager.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "game/analytics/game_analytics_calls.h"
#include "game/flow/links.h"
#include "game/game_settings.h"
#include "game/state/keys.h"
#include "services/ads/ad_services.h"
#include "services/ads/facility_services.h"

namespace game {

DRESSUP_COMPONENT(AdsManager, "AdsManager")

namespace {

// The slot is thread_local, so a manager registered on one thread is not visible through
// Instance() on another.
engine::Ref<AdsManager>& registration() {
  thread_local engine::Ref<AdsManager> live;
  return live;
}

// Returns the whole list or throws: a missing key, a value that is not an array and a single entry
// that is not text all end in the same error. An empty array is accepted and gives an empty list.
std::vector<std::string> textList(const engine::Settings& s, const char* key) {
  const nlohmann::json* v = s.value(key);
  if (!v || !v->is_array()) throw engine::SettingsError(s.source() + ": " + key + " is missing or not a list of texts");
  std::vector<std::string> out;
  for (const auto& e : *v) {
    if (!e.is_string()) throw engine::SettingsError(s.source() + ": " + key + " is missing or not a list of texts");
    out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace

// The bind... methods stand in where an operation can't be bound directly: ShowInterstitial and
// ShowInterstitial_Static are overloaded, and the Reposition operations take enums while a binding
// passes one text. StoreAppDetails is not registered here, so its value comes from readSettings()
// or from code.
void AdsManager::describe(engine::TypeBuilder<AdsManager>& t) {
  t.field("IsForFamily", &AdsManager::IsForFamily)
      .field("TestAds", &AdsManager::TestAds)
      .field("Admob", &AdsManager::Admob)
      .field("Applovin", &AdsManager::Applovin)
      .field("RemoteSettings", &AdsManager::RemoteSettings)
      .field("AppID", &AdsManager::AppID)
      .field("BannerIDs", &AdsManager::BannerIDs)
      .field("MrecIDs", &AdsManager::MrecIDs)
      .field("InterstitialIDs", &AdsManager::InterstitialIDs)
      .field("RewardedIDs", &AdsManager::RewardedIDs)
      .field("AppOpenIDs", &AdsManager::AppOpenIDs)
      .field("MaxSDKKey", &AdsManager::MaxSDKKey)
      .field("MaxBanner", &AdsManager::MaxBanner)
      .field("MaxInterstitial", &AdsManager::MaxInterstitial)
      .field("MaxRewarded", &AdsManager::MaxRewarded)
      .field("PrivacyPolicy", &AdsManager::PrivacyPolicy)
      .field("MoreGames", &AdsManager::MoreGames)
      .field("textToShare", &AdsManager::textToShare)
      .field("PersonalizedAds", &AdsManager::PersonalizedAds)
      .field("BannerSize", &AdsManager::BannerSize)
      .field("BannerPos", &AdsManager::BannerPos)
      .field("MrecPos", &AdsManager::MrecPos)
      .field("BannerStatus", &AdsManager::BannerStatus)
      .field("MrecStatus", &AdsManager::MrecStatus)
      .field("BannerWasActive", &AdsManager::BannerWasActive)
      .field("MrecWasActive", &AdsManager::MrecWasActive)
      .field("InterstitialTimer", &AdsManager::InterstitialTimer)
      .field("AppOpenTimer", &AdsManager::AppOpenTimer)
      .field("NextAppOpenDelay", &AdsManager::NextAppOpenDelay)
      .field("RamSize", &AdsManager::RamSize)
      .op("ShowBanner", &AdsManager::ShowBanner)
      .op("HideBanner", &AdsManager::HideBanner)
      .op("DestroyBanner", &AdsManager::DestroyBanner)
      .op("RepositionBanner", &AdsManager::bindRepositionBanner)
      .op("ShowMREC", &AdsManager::ShowMREC)
      .op("HideMREC", &AdsManager::HideMREC)
      .op("DestroyMREC", &AdsManager::DestroyMREC)
      .op("RepositionMREC", &AdsManager::bindRepositionMREC)
      .op("HideAllBanners", &AdsManager::HideAllBanners)
      .op("ResumeAllBanners", &AdsManager::ResumeAllBanners)
      .op("ShowInterstitial", &AdsManager::bindShowInterstitial)
      .op("ShowInterstitial_Static", &AdsManager::bindShowInterstitialStatic)
      .op("InvokeReward", &AdsManager::InvokeReward)
      .op("ExtendInterstitialTime", &AdsManager::ExtendInterstitialTime)
      .op("ResetInterstitialTime", &AdsManager::ResetInterstitialTime)
      .op("ShowAppOpen", &AdsManager::ShowAppOpen)
      .op("SetAppOpenAutoShow", &AdsManager::SetAppOpenAutoShow)
      .op("ExtendAppOpenTime", &AdsManager::ExtendAppOpenTime)
      .op("VisitWebsite", &AdsManager::VisitWebsite)
      .op("Initialize_Consent", &AdsManager::Initialize_Consent);
}

AdsManager* AdsManager::Instance() { return registration().get(); }

float AdsManager::playClock() const { return runtime().clock().time(); }

// ---- lifecycle -------------------------------------------------------------

void AdsManager::awake() {
  if (AdsManager* live = Instance(); live && live != this) {
    // Set before destroy(), because onEnable(), start() and later calls can tell a duplicate only
    // by this flag. The return below keeps the first manager registered and the services' host.
    duplicate_ = true;
    engine::log().info("AdsManager: another ad manager is live; " + object().path() + " destroys itself");
    object().destroy();
    return;
  }
  registration() = engine::Ref<AdsManager>(this);
  runtime().keepOnLoad(object());
  // Runs before setHost(), so the unit ids are already filled when the services can first ask for
  // them.
  readSettings();
  services::ads(runtime()).setHost(*this);
  // The platform's log has no separate debug channel; the flag is reported instead.
  if (services::AdConstants::IsDebugBuild(runtime())) engine::log().info("AdsManager: debug build, debug log on");
}

void AdsManager::onEnable() {
  if (duplicate_) return;
  engine::PreferenceStore& prefs = runtime().prefs();
  // The first-time decision always comes first, so the key is written on the first
  // enable in debug builds too.
  bool firstTime = false;
  if (!prefs.hasKey(keys::FirstTimeHack)) {
    prefs.setInt(keys::FirstTimeHack, 1);
    prefs.flush();
    firstTime = true;
  }
  // With the key already stored, a release build starts no gesture routine; a debug build starts
  // it on each enable, with or without multi-touch.
  if ((firstTime && runtime().device().multiTouchEnabled()) || services::AdConstants::IsDebugBuild(runtime()))
    startRoutine(DebugGesture());
}

void AdsManager::start() {
  if (duplicate_) return;
  runtime().device().setSleepTimeout(engine::kSleepNever);
  services::ads(runtime()).dispatcher().Initialize();
  services::AdsRemoteSettings::Initialize(runtime());
  game_analytics::initialise(runtime());
}

void AdsManager::onDestroy() {
  // A duplicate is destroyed while the first manager is still registered, so the slot is cleared
  // only by its own holder.
  if (registration().get() == this) registration() = engine::Ref<AdsManager>();
}

void AdsManager::readSettings() {
  const auto* gs = runtime().system<GameSettings>();
  if (!gs) return;  // tests set the fields themselves
  const engine::Settings& s = gs->settings();
  // Each key on its own, so one missing key is reported without losing the others.
  auto read = [](const auto& assign) {
    // A failed read throws before the assignment happens, so the field keeps the value it had and
    // the next key is still read.
    try {
      assign();
    } catch (const engine::SettingsError& e) {
      engine::log().error(std::string("AdsManager: ") + e.what());
    }
  };
  const std::pair<const char*, std::string*> texts[] = {
      {"ads.admob.appId", &AppID},          {"ads.max.sdkKey", &MaxSDKKey},
      {"ads.max.bannerId", &MaxBanner},     {"ads.max.interstitialId", &MaxInterstitial},
      {"ads.max.rewardedId", &MaxRewarded}, {"links.privacyPolicy", &PrivacyPolicy},
      {"links.developerPage", &MoreGames},  {"links.storeAppDetails", &StoreAppDetails},
      {"shareText", &textToShare}};
  // Captured through the pair: clang 14 cannot capture structured bindings.
  for (const auto& entry : texts) read([&] { *entry.second = s.text(entry.first); });
  const std::pair<const char*, std::vector<std::string>*> lists[] = {{"ads.admob.bannerIds", &BannerIDs},
                                                                     {"ads.admob.mrecIds", &MrecIDs},
                                                                     {"ads.admob.interstitialIds", &InterstitialIDs},
                                                                     {"ads.admob.rewardedIds", &RewardedIDs},
                                                                     {"ads.admob.appOpenIds", &AppOpenIDs}};
  for (const auto& entry : lists) read([&] { *entry.second = textList(s, entry.first); });
  read([&] {
    // This key is optional: when it is absent the service keeps its own value and no error is
    // logged.
    if (s.has("ads.debugBuild")) services::ads(runtime()).debugBuild = s.flag("ads.debugBuild");
  });
}

const services::AdUnitIds& AdsManager::adUnits() const {
  // Rebuilt from the fields on each call, so later changes to them are picked up. The caller gets
  // a reference to units_, whose contents the next call replaces. The values are matched by
  // position, and swapping two neighbouring texts would still compile.
  units_ = {AppID, BannerIDs, MrecIDs, InterstitialIDs, RewardedIDs, AppOpenIDs, MaxSDKKey, MaxBanner, MaxInterstitial, MaxRewarded};
  return units_;
}

void AdsManager::networkInitialised(services::AdNetwork network) {
  const OnAdnetworkInit& handler = network == services::AdNetwork::Applovin ? OnApplovinInitSuccess : OnAdmobInitSuccess;
  // Calling an empty std::function throws, hence the test.
  if (handler) handler();
}

// ---- links, texts, device ----------------------------------------------------

void AdsManager::VisitWebsite() {
  // A point on the play clock, not a duration: at 60 s with the default delay of 5 it becomes 65.
  AppOpenTimer = playClock() + static_cast<float>(NextAppOpenDelay);
  openLink(runtime(), PrivacyPolicy);
}

std::string AdsManager::RateUsLink() const {
  // An address that already has a query gets "&id=...", any other "?id=...".
  const std::string sep = StoreAppDetails.find('?') == std::string::npos ? "?" : "&";
  return StoreAppDetails + sep + "id=" + runtime().device().applicationId();
}

float AdsManager::Ram() {
  // -1 means not measured yet; the result is kept, so the device is asked once. 3700 MB gives
  // (37000 + 1023) / 1024 = 37 tenths, so 3.7. A negative size counts as 0.
  if (RamSize == -1) {
    // Tenths of a gigabyte, taken upwards, in whole numbers so 2048 MB is exactly 2.0.
    const long long mb = std::max(0, runtime().device().memoryMB());
    const long long tenths = (mb * 10 + 1023) / 1024;
    RamSize = static_cast<float>(static_cast<double>(tenths) / 10.0);
  }
  return RamSize;
}

std::string AdsManager::MemoryClass() {
  // Rounds back to whole tenths first, since a float such as 3.7 may lie slightly off and truncate
  // to 36. Then 37 tenths give (37 + 9) / 10 = 4, "4GB"; 20 give "2GB"; 120 give 12, clamped to
  // "8GB".
  const long long tenths = static_cast<long long>(Ram() * 10.0f + 0.5f);
  const long long gb = std::clamp((tenths + 9) / 10, 0LL, 8LL);
  return std::to_string(gb) + "GB";
}

void AdsManager::sendDeviceReport() {
  const std::string memoryClass = MemoryClass();
  services::AnalyticsManager::ReportCustomEvent(runtime(), services::AnalyticsType::Extras, {"Ram", memoryClass});
  game_analytics::setMemoryClass(runtime(), memoryClass);
}

std::string AdsManager::GetAdvertisingID(engine::Runtime& rt) {
  try {
    // A call that returns no value and one that throws both give an empty text, so callers can't
    // tell them apart.
    return services::AndroidBridge::CallStatic(rt, "com.marivell.device.MVMonetization", "getAdvertisingId").value_or("");
  } catch (const std::exception&) {
    return {};
  }
}

void AdsManager::bindRepositionMREC(const std::string& position) {
  if (auto p = services::parseAdPosition(position)) RepositionMREC(*p);
  else engine::log().warning("AdsManager.RepositionMREC: '" + position + "' is not an ad position");
}

void AdsManager::bindRepositionBanner(const std::string& positionAndWidth) {
  // "Top" or "Top Half": the position, then optionally the width.
  const auto blank = positionAndWidth.find(' ');
  // Without a space, substr() takes the whole text as the position and the current BannerSize is
  // kept. "Top Half" splits into "Top" and "Half".
  const auto pos = services::parseAdPosition(positionAndWidth.substr(0, blank));
  const auto width = blank == std::string::npos ? std::optional(BannerSize)
                                                : services::parseBannerWidth(positionAndWidth.substr(blank + 1));
  // Both parts must parse before anything moves: a valid position with an unknown width changes
  // nothing and logs the warning.
  if (pos && width) RepositionBanner(*pos, *width);
  else engine::log().warning("AdsManager.RepositionBanner: '" + positionAndWidth + "' is not 'POSITION [Full|Half]'");
}

}  // namespace game
