#pragma once
// Stand-in for Firebase Analytics: a dependency check answered asynchronously,
// analytics collection, user properties and named events.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/service_outlet.h"

namespace services {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name);

// Standard names the game uses.
inline constexpr const char* kFirebaseEventLevelStart = "level_start";
inline constexpr const char* kFirebaseUserPropertySignUpMethod = "sign_up_method";

class FirebaseService {
 public:
  using DependencyCallback = std::function<void(DependencyStatus)>;

  // `frameNow` is the runtime's frame counter: answers are delivered from a later frame.
  FirebaseService(ServiceOutlet outlet, std::function<std::uint64_t()> frameNow);

  // The answer arrives on the main thread in the first frame after the one in which
  // the check was asked (see deliverDue), never inside this call.
  void checkAndFixDependencies(DependencyCallback answer);
  void setAnalyticsCollectionEnabled(bool enabled);
  void setUserProperty(const std::string& name, const std::string& value);
  void logEvent(const std::string& name, const nlohmann::json& parameters = nullptr);
  // Creates the default app object if it does not exist yet (not an analytics call).
  void ensureDefaultApp() { defaultApp_ = true; }

  // ---- for tests and the headless runner
  void setDependencyAnswer(DependencyStatus status) { answer_ = status; }  // Available unless set
  bool collectionEnabled() const { return collectionEnabled_; }
  bool defaultAppExists() const { return defaultApp_; }
  std::size_t pendingChecks() const { return pending_.size(); }

  // Runs the answers asked before the current frame. Called by the runtime each frame.
  void deliverDue();

 private:
  struct Pending {
    std::uint64_t askedInFrame;
    DependencyCallback answer;
  };
  ServiceOutlet outlet_;
  std::function<std::uint64_t()> frameNow_;
  DependencyStatus answer_ = DependencyStatus::Available;
  std::vector<Pending> pending_;
  bool collectionEnabled_ = false;
  bool defaultApp_ = false;
};

}  // namespace services
