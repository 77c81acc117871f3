/*
 * Starts Firebase in two steps and holds back named events until that is done. OnFireBase asks for
 * a dependency check, whose answer reaches dependenciesChecked; only an Available status sets
 * firebaseInitialized, the flag that Event tests before it sends.
 */
#include "game/analytics/firebasecall.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/analytics/analytics_guard.h"
#include "services/analytics/analytics_services.h"

namespace game {

void firebasecall::describe(engine::TypeBuilder<firebasecall>& t) {
  t.field("dependencyStatus", &firebasecall::dependencyStatus)
      .field("firebaseInitialized", &firebasecall::firebaseInitialized)
      .op("Event", &firebasecall::Event)
      .op("OnFireBase", &firebasecall::OnFireBase);
}

void firebasecall::awake() {
  // The first instance keeps the place; later ones still work but are not reachable through
  // Instance.
  if (!Instance) Instance = this;
}

void firebasecall::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void firebasecall::Event(const std::string& name) {
  // Logged before the flag is tested, so names that are not sent still leave a trace.
  engine::log().info(name);
  if (!firebaseInitialized) return;
  guardedAnalyticsCall([&] { services::analytics(runtime()).firebase().logEvent(name); });
}

void firebasecall::OnFireBase() {
  // The answer comes later: it must find this behaviour alive before touching it.
  const engine::Ref<firebasecall> self(this);
  guardedAnalyticsCall([&] {
    services::analytics(runtime()).firebase().checkAndFixDependencies([self](services::DependencyStatus status) {
      if (firebasecall* me = self.get()) me->dependenciesChecked(status);
    });
  });
}

void firebasecall::dependenciesChecked(services::DependencyStatus status) {
  // Stored for failures too, so the described field shows why the start did not complete.
  dependencyStatus = status;
  if (status != services::DependencyStatus::Available) {
    engine::log().error(std::string("Could not resolve all Firebase dependencies: ") +
                        services::dependencyStatusName(status));
    return;
  }
  services::FirebaseService& firebase = services::analytics(runtime()).firebase();
  engine::log().info("Enabling data collection.");
  guardedAnalyticsCall([&] { firebase.setAnalyticsCollectionEnabled(true); });
  engine::log().info("Set user properties.");
  guardedAnalyticsCall([&] { firebase.setUserProperty(services::kFirebaseUserPropertySignUpMethod, "Google"); });
  // Set after the two guarded calls whatever their outcome: a user property that could not be set
  // does not hold back later events.
  firebaseInitialized = true;
  firebase.ensureDefaultApp();
  // Sent straight to the service and not through Event, so this name is not written to the debug
  // log.
  guardedAnalyticsCall([&] { firebase.logEvent(services::kFirebaseEventLevelStart); });
}

DRESSUP_COMPONENT(firebasecall, "firebasecall")

}  // namespace game
