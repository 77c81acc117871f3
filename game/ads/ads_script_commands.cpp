/*
 * Lets scripts drive the simulated ad networks and the consent platform, and check what the game
 * made of it. Commands that close or finish an advert or answer the consent form also advance one
 * frame, so the next command sees the game's reaction. A ScriptError means that the command is
 * malformed or has no ad manager to read, while a CheckFailed means that the state is not what the
 * script requires. The ad manager's own properties are read through one table of named getters.
 */
#include "game/ads/ads_script_commands.h"

#include <functional>
#include <map>
#include <string>

#include "engine/script/object_query.h"
#include "game/ads/ads_manager.h"
#include "services/ads/ad_services.h"

namespace game {
namespace {

using engine::script::CheckFailed;
using engine::script::ScriptError;
using engine::script::ScriptRunner;

// ironSource is refused even though the parser knows it, because these commands work with Admob
// and Applovin only.
services::AdNetwork networkArg(const std::string& s) {
  auto n = services::parseAdNetwork(s);
  if (!n || *n == services::AdNetwork::ironSource) throw ScriptError("unknown ad network '" + s + "' (Admob or Applovin)");
  return *n;
}

services::AdFormat formatArg(const std::string& s) {
  auto f = services::parseAdFormat(s);
  if (!f) throw ScriptError("unknown ad format '" + s + "' (Banner, MREC, Interstitial, Rewarded, AppOpen, ...)");
  return *f;
}

// Returns a reference so that the property getters need no null test; a missing manager stops the
// command here.
AdsManager& liveManager() {
  AdsManager* m = AdsManager::Instance();
  if (!m) throw ScriptError("no ad manager is live");
  return *m;
}

// An empty optional becomes the same word that scripts write for no banner, so one text comparison
// covers both cases.
std::string shownNetwork(const std::optional<services::AdNetwork>& n) { return n ? services::adNetworkName(*n) : "none"; }


// The ad manager's read-only properties, by the names the game uses.
const std::map<std::string, std::function<nlohmann::json(AdsManager&, engine::Runtime&)>>& properties() {
  // Built on first use and kept for the rest of the run. The map is ordered, so the names listed
  // in the unknown-property message come out sorted.
  static const std::map<std::string, std::function<nlohmann::json(AdsManager&, engine::Runtime&)>> table{
      {"HasInterstitial", [](AdsManager& m, engine::Runtime&) { return nlohmann::json(m.HasInterstitial()); }},
      {"ReadyForNextInterstitial", [](AdsManager& m, engine::Runtime&) { return nlohmann::json(m.ReadyForNextInterstitial()); }},
      {"HasRewarded", [](AdsManager& m, engine::Runtime&) { return nlohmann::json(m.HasRewarded()); }},
      {"HasAnyRewarded", [](AdsManager& m, engine::Runtime&) { return nlohmann::json(m.HasAnyRewarded()); }},
      {"InterstitialType", [](AdsManager& m, engine::Runtime&) { return nlohmann::json(services::adFormatName(m.InterstitialType())); }},
      {"MaxBannerPos", [](AdsManager& m, engine::Runtime&) { return nlohmann::json(services::bannerPositionName(m.MaxBannerPos())); }},
      {"RateUsLink", [](AdsManager& m, engine::Runtime&) { return nlohmann::json(m.RateUsLink()); }},
      {"RewardPending", [](AdsManager& m, engine::Runtime&) { return nlohmann::json(static_cast<bool>(m.OnRewardComplete)); }},
      {"Version", [](AdsManager&, engine::Runtime&) { return nlohmann::json(AdsManager::Version); }},
      {"PlacementName", [](AdsManager&, engine::Runtime& rt) { return nlohmann::json(services::ads(rt).PlacementName); }},
      {"ConsentStatus",
       [](AdsManager&, engine::Runtime& rt) { return nlohmann::json(services::consentStatusName(services::ads(rt).consent().consentStatus())); }},
      {"DebugMode", [](AdsManager&, engine::Runtime& rt) { return nlohmann::json(services::ads(rt).debugMode); }},
      {"PlayClock", [](AdsManager&, engine::Runtime& rt) { return nlohmann::json(rt.clock().time()); }},
      {"TimeScale", [](AdsManager&, engine::Runtime& rt) { return nlohmann::json(rt.clock().timeScale()); }},
  };
  return table;
}

}  // namespace

// The two numbers after each name are the fewest and most arguments, as in 1 and 2 for expect-ad.
// The handlers index their arguments on the strength of these limits, so change both together.
void addAdsScriptCommands(ScriptRunner& runner) {
  runner.addCommand("ad-fill", 3, 3, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    const services::AdNetwork network = networkArg(a[0]);
    // The words are parsed before the table is changed, so a misspelt one leaves the fills as they
    // were.
    const auto fill = services::parseFill(a[2]);
    if (!fill) throw ScriptError("fill is loaded, failing or slow, not '" + a[2] + "'");
    services::AdFillTable& table = services::ads(c.runtime).simulation().fill;
    // The word all takes the setAll path for this one network and never reaches formatArg.
    if (a[1] == "all") table.setAll(network, *fill);
    else table.set(network, formatArg(a[1]), *fill);
  });
  runner.addCommand("ad-close", 0, 0, [](ScriptRunner::Context& c, const std::vector<std::string>&) {
    // Having nothing to close is a failure, so a script cannot run on past an advert that never
    // came up.
    if (!services::ads(c.runtime).closeFullScreen()) throw CheckFailed("no advert is on screen to close");
    c.runtime.advanceFixed();  // the close reaches the game at the end of this frame
  });
  runner.addCommand("ad-finish", 0, 0, [](ScriptRunner::Context& c, const std::vector<std::string>&) {
    if (!services::ads(c.runtime).finishFullScreen()) throw CheckFailed("no advert is on screen to finish");
    c.runtime.advanceFixed();
  });
  runner.addCommand("consent-region", 1, 1, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    // Without this test a misspelt word would silently count as other, because only an exact
    // regulated gives true below.
    if (a[0] != "regulated" && a[0] != "other") throw ScriptError("consent-region takes regulated or other");
    services::ads(c.runtime).consent().setRegulated(a[0] == "regulated");
  });
  runner.addCommand("consent-answer", 1, 1, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    // Tested first for the same reason: a word other than accept would otherwise be taken as a
    // refusal.
    if (a[0] != "accept" && a[0] != "decline") throw ScriptError("consent-answer takes accept or decline");
    if (!services::ads(c.runtime).consent().answerForm(a[0] == "accept")) throw CheckFailed("no consent form is shown");
    c.runtime.advanceFixed();
  });
  runner.addCommand("expect-ad", 1, 2, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    const services::FullScreenAd& ad = services::ads(c.runtime).screen();
    // Holds the format and network names with a space between them, or none, which is the form
    // that want is built in below.
    const std::string seen = ad.up ? std::string(services::adFormatName(ad.format)) + " " + services::adNetworkName(ad.network) : "none";
    // A single argument is valid only as none. A format without its network is a mistake in the
    // script, not a failed check.
    if (a.size() == 1) {
      if (a[0] != "none") throw ScriptError("expect-ad takes FORMAT NETWORK, or none");
      if (ad.up) throw CheckFailed("the advert on screen is " + seen + ", expected none");
      return;
    }
    // The arguments are parsed and turned back into names, so both sides of the comparison use the
    // services' spelling.
    const std::string want = std::string(services::adFormatName(formatArg(a[0]))) + " " + services::adNetworkName(networkArg(a[1]));
    if (seen != want) throw CheckFailed("the advert on screen is " + seen + ", expected " + want);
  });
  runner.addCommand("expect-banner", 1, 1, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    const std::string seen = shownNetwork(services::ads(c.runtime).visibleBanner());
    // Called only for its exception, which reports an unknown network as a script error rather
    // than as a failed check.
    if (a[0] != "none") networkArg(a[0]);
    // The argument is compared as written, so its spelling must match adNetworkName exactly.
    if (seen != a[0]) throw CheckFailed("the banner on screen is " + seen + "'s, expected " + a[0]);
  });
  runner.addCommand("expect-mrec", 1, 1, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    const bool on = services::ads(c.runtime).mrec().onScreen();
    // onScreen gives only yes or no, so the network name is fixed here. Expecting Applovin passes
    // the name test below and then fails the comparison.
    const std::string seen = on ? "Admob" : "none";
    if (a[0] != "none") networkArg(a[0]);
    if (seen != a[0]) throw CheckFailed("the MREC on screen is " + seen + "'s, expected " + a[0]);
  });
  runner.addCommand("expect-consent-form", 1, 1, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    if (a[0] != "shown" && a[0] != "hidden") throw ScriptError("expect-consent-form takes shown or hidden");
    const bool shown = services::ads(c.runtime).consent().formShowing();
    if (shown != (a[0] == "shown")) throw CheckFailed(std::string("the consent form is ") + (shown ? "shown" : "hidden"));
  });
  runner.addCommand("expect-ads", 2, 2, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    const auto it = properties().find(a[0]);
    if (it == properties().end()) {
      std::string names;
      for (const auto& [name, get] : properties()) names += (names.empty() ? "" : ", ") + name;
      throw ScriptError("the ad manager has no property '" + a[0] + "' (" + names + ")");
    }
    // A live manager is needed even for properties that read only the runtime, such as PlayClock
    // or DebugMode.
    const nlohmann::json v = it->second(liveManager(), c.runtime);
    if (!engine::script::matches(v, a[1]))
      throw CheckFailed("AdsManager " + a[0] + " is " + (v.is_string() ? v.get<std::string>() : v.dump()) + ", expected " + a[1]);
  });
}

}  // namespace game
