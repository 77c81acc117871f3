#pragma once
// The game's AppMetrica facade: every event the game reports to AppMetrica, with
// its name and nested parameter map built in one place.
//
// Static operations take the runtime whose analytics services receive the event
// (services::analytics(rt).appMetrica()); instance operations use the runtime of
// their object. Scenes may bind the one-text operations ("ReportEvent", "RamEvent",
// "ANREvent", ...) by name. No operation lets a failing SDK call stop play: the
// failure is written to the debug log (SendEvent_MainSelection writes its full
// description, the others its message).
#include <string>

#include "engine/core/component.h"
#include "game/state/enums.h"

namespace engine {
class Runtime;
}

namespace game {

class AppMetrica_Calling : public engine::Behaviour {
 public:
  // The facade of the running scene; set when its scene starts, cleared when it goes.
  static inline thread_local AppMetrica_Calling* instance = nullptr;

  static void describe(engine::TypeBuilder<AppMetrica_Calling>& t);

  // "Starvelle" { MainSelection: { SelectionName: status } }
  static void SendEvent_MainSelection(engine::Runtime& rt, const std::string& MainSelection,
                                      const std::string& SelectionName, const std::string& status);
  // "GamePlay" { name of Scene: { "PrivacyPolicyPanle": name of PrivacyState } }
  static void ReportPrivacyEvent(engine::Runtime& rt, Scenes Scene, privacystate PrivacyState);
  // An event named `myevent` without parameters.
  static void ReportEvent(engine::Runtime& rt, const std::string& myevent);
  static void ANREvent(engine::Runtime& rt, const std::string& ANRPlace);                        // "ANR" { ANRPlace: "" }
  static void CrossPromotion(engine::Runtime& rt, const std::string& CrossPromotionAction);      // "CrossPromotion"
  static void InternetEvent(engine::Runtime& rt, const std::string& Status);                     // "InternetStatus"
  static void AdNetworks(engine::Runtime& rt, const std::string& AdNetworkName);                 // "AD-NetWorks"
  static void SendScanario(engine::Runtime& rt, const std::string& Scanario);                    // "ABTest"
  // The device's Android API level.
  static int GetSDKInt(engine::Runtime& rt);

  // "Ram" { Ram: "" }, after writing "keyValuePairs1" to the debug log.
  void RamEvent(const std::string& Ram);
  // "Quillanet" { name of Scene: { name of Selection: name of LevelState } }
  void ReportGameEvent(Scenes Scene, selection Selection, levelState LevelState);
  // "AvailableRam" { Ram: "" }, after writing "keyValuePairs1" to the debug log.
  void AvailableRamEvent(const std::string& Ram);
  // "ANR" { Task: ANRPlace }
  void TaskBaseANREvent(const std::string& ANRPlace, const std::string& Task);

  void start() override;
  void onDestroy() override;

 private:
  // Scene bindings of the static one-text operations.
  void bindReportEvent(const std::string& s) { ReportEvent(runtime(), s); }
  void bindANREvent(const std::string& s) { ANREvent(runtime(), s); }
  void bindCrossPromotion(const std::string& s) { CrossPromotion(runtime(), s); }
  void bindInternetEvent(const std::string& s) { InternetEvent(runtime(), s); }
  void bindAdNetworks(const std::string& s) { AdNetworks(runtime(), s); }
  void bindSendScanario(const std::string& s) { SendScanario(runtime(), s); }
};

}  // namespace game
