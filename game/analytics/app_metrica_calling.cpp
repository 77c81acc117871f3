/*
 * Turns each game moment into an AppMetrica event: a fixed event name plus a small JSON map built
 * from the caller's texts or from enum value names. Calls with parameters pass through report,
 * which wraps the send in guardedAnalyticsCall; ReportEvent uses the guard directly because it
 * sends a name alone. Static operations are given their runtime by the caller, while instance
 * operations take it from the object they belong to.
 */
#include "game/analytics/app_metrica_calling.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/analytics/analytics_guard.h"
#include "services/analytics/analytics_services.h"

namespace game {
namespace {

using nlohmann::json;

// Hands one event to AppMetrica; a failure is logged and play goes on.
void report(engine::Runtime& rt, const std::string& name, const json& parameters,
            FailureText text = FailureText::Message) {
  // The service lookup sits inside the guarded lambda, so a failure while finding the analytics
  // services is handled like a failure of the send itself.
  guardedAnalyticsCall([&] { services::analytics(rt).appMetrica().reportEvent(name, parameters); }, text);
}

// The facade's most common shape: the caller's text as a key with an empty value.
json keyOnly(const std::string& key) { return json{{key, ""}}; }

// Enum names arrive as views; a std::string is made of each so that it can serve as a JSON key or
// value.
std::string text(std::string_view v) { return std::string(v); }

}  // namespace

// The two RAM operations are members taking one text and are bound directly. The static ones also
// need a runtime, so they are bound through private wrappers that pass runtime().
void AppMetrica_Calling::describe(engine::TypeBuilder<AppMetrica_Calling>& t) {
  t.op("RamEvent", &AppMetrica_Calling::RamEvent)
      .op("AvailableRamEvent", &AppMetrica_Calling::AvailableRamEvent)
      .op("ReportEvent", &AppMetrica_Calling::bindReportEvent)
      .op("ANREvent", &AppMetrica_Calling::bindANREvent)
      .op("CrossPromotion", &AppMetrica_Calling::bindCrossPromotion)
      .op("InternetEvent", &AppMetrica_Calling::bindInternetEvent)
      .op("AdNetworks", &AppMetrica_Calling::bindAdNetworks)
      .op("SendScanario", &AppMetrica_Calling::bindSendScanario);
}

// A facade that starts later replaces the earlier one here.
void AppMetrica_Calling::start() { instance = this; }

void AppMetrica_Calling::onDestroy() {
  // If A starts and then B, the pointer names B; destroying A afterwards must leave it alone.
  if (instance == this) instance = nullptr;
}

void AppMetrica_Calling::SendEvent_MainSelection(engine::Runtime& rt, const std::string& MainSelection,
                                                 const std::string& SelectionName, const std::string& status) {
  // With "MainSelection", "FreeMode" and "start" the parameters become
  // {"MainSelection":{"FreeMode":"start"}}.
  report(rt, "Starvelle", json{{MainSelection, json{{SelectionName, status}}}}, FailureText::FullDescription);
}

void AppMetrica_Calling::ReportPrivacyEvent(engine::Runtime& rt, Scenes Scene, privacystate PrivacyState) {
  report(rt, "GamePlay", json{{text(valueName(Scene)), json{{"PrivacyPolicyPanle", text(valueName(PrivacyState))}}}});
}

void AppMetrica_Calling::ReportEvent(engine::Runtime& rt, const std::string& myevent) {
  guardedAnalyticsCall([&] { services::analytics(rt).appMetrica().reportEvent(myevent); });
}

void AppMetrica_Calling::ANREvent(engine::Runtime& rt, const std::string& ANRPlace) {
  // The JSON library reads a list of pairs that begin with a string as an object, so the place
  // "Menu" is sent as {"Menu":""} and not as an array.
  report(rt, "ANR", keyOnly(ANRPlace));
}

void AppMetrica_Calling::CrossPromotion(engine::Runtime& rt, const std::string& CrossPromotionAction) {
  report(rt, "CrossPromotion", keyOnly(CrossPromotionAction));
}

void AppMetrica_Calling::InternetEvent(engine::Runtime& rt, const std::string& Status) {
  report(rt, "InternetStatus", keyOnly(Status));
}

void AppMetrica_Calling::AdNetworks(engine::Runtime& rt, const std::string& AdNetworkName) {
  report(rt, "AD-NetWorks", keyOnly(AdNetworkName));
}

void AppMetrica_Calling::SendScanario(engine::Runtime& rt, const std::string& Scanario) {
  report(rt, "ABTest", keyOnly(Scanario));
}

int AppMetrica_Calling::GetSDKInt(engine::Runtime& rt) { return rt.device().androidApiLevel(); }

void AppMetrica_Calling::RamEvent(const std::string& Ram) {
  engine::log().info("keyValuePairs1");
  report(runtime(), "Ram", keyOnly(Ram));
}

void AppMetrica_Calling::ReportGameEvent(Scenes Scene, selection Selection, levelState LevelState) {
  report(runtime(), "Quillanet",
         json{{text(valueName(Scene)), json{{text(valueName(Selection)), text(valueName(LevelState))}}}});
}

void AppMetrica_Calling::AvailableRamEvent(const std::string& Ram) {
  engine::log().info("keyValuePairs1");
  report(runtime(), "AvailableRam", keyOnly(Ram));
}

void AppMetrica_Calling::TaskBaseANREvent(const std::string& ANRPlace, const std::string& Task) {
  // Here the task is the key and the place its value, whereas ANREvent uses the place as the key.
  // Both arrive under the event name "ANR".
  report(runtime(), "ANR", json{{Task, ANRPlace}});
}

DRESSUP_COMPONENT(AppMetrica_Calling, "AppMetrica_Calling")

}  // namespace game
