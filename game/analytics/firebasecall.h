#pragma once
// Firebase Analytics for the game: named events from scene bindings, sent once the
// Firebase start (OnFireBase) has found its dependencies available; before that
// the names are only written to the debug log.
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "services/analytics/firebase_service.h"

namespace engine {
// Scene data and dumps use the status name ("Available", "UnavailableOther", ...).
template <>
struct FieldTraits<services::DependencyStatus> {
  static constexpr const char* kind = "string";
  static constexpr bool reference = false;
  static void set(services::DependencyStatus& m, const nlohmann::json& j, FieldResolver&) {
    const auto s = j.is_string() ? services::dependencyStatusFromName(j.get<std::string>()) : std::nullopt;
    if (!s) detail::throwFieldType("a dependency status name", j);
    m = *s;
  }
  static nlohmann::json get(const services::DependencyStatus& m) { return services::dependencyStatusName(m); }
};
}  // namespace engine

namespace game {

class firebasecall : public engine::Behaviour {
 public:
  // The first one created (cleared when it is destroyed).
  static inline thread_local firebasecall* Instance = nullptr;

  services::DependencyStatus dependencyStatus = services::DependencyStatus::UnavailableOther;
  bool firebaseInitialized = false;

  static void describe(engine::TypeBuilder<firebasecall>& t);

  // Writes `name` to the debug log; once Firebase has started, also logs it as an event.
  void Event(const std::string& name);
  // The Firebase start: checks the dependencies; the answer continues on a later frame.
  void OnFireBase();

  void awake() override;
  void onDestroy() override;

 private:
  void dependenciesChecked(services::DependencyStatus status);
};

}  // namespace game
