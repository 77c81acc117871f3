/*
 * Forwards analytics calls to the outlet and answers dependency checks in a later frame than the
 * one that asked. A check is recorded at once, then queued with its frame number; deliverDue, run
 * each frame, takes the older ones out and calls them with the configured status. The name table
 * serves both directions of the status conversion.
 */
#include "services/analytics/firebase_service.h"

#include <array>
#include <exception>
#include <utility>

#include "engine/log/log.h"

namespace services {
namespace {

constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

const char* dependencyStatusName(DependencyStatus status) {
  for (const auto& [s, name] : kStatusNames)
    if (s == status) return name;
  return "UnavailableOther";
}

std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name) {
  for (const auto& [s, n] : kStatusNames)
    if (name == n) return s;
  return std::nullopt;
}

FirebaseService::FirebaseService(ServiceOutlet outlet, std::function<std::uint64_t()> frameNow)
    : outlet_(std::move(outlet)), frameNow_(std::move(frameNow)) {}

void FirebaseService::checkAndFixDependencies(DependencyCallback answer) {
  outlet_("checkAndFixDependencies", "checkAndFixDependencies", nullptr);
  // Queued only after the outlet has taken the call: if the outlet throws, no answer will follow.
  pending_.push_back({frameNow_ ? frameNow_() : 0, std::move(answer)});
}

void FirebaseService::setAnalyticsCollectionEnabled(bool enabled) {
  // Set before the outlet is called, so the flag holds even when the outlet throws.
  collectionEnabled_ = enabled;
  outlet_("setAnalyticsCollectionEnabled", "setAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void FirebaseService::setUserProperty(const std::string& name, const std::string& value) {
  outlet_("setUserProperty", "setUserProperty", {{"name", name}, {"value", value}});
}

void FirebaseService::logEvent(const std::string& name, const nlohmann::json& parameters) {
  outlet_("logEvent", name, parameters);
}

void FirebaseService::deliverDue() {
  const std::uint64_t now = frameNow_ ? frameNow_() : 0;
  // Due checks leave the queue before any answer runs, because an answer that asks again appends
  // to pending_ and would invalidate the iterators of a loop over it.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // A check asked in frame 7 stays while now is 7 and becomes due at 8.
    if (it->askedInFrame < now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // An answer may ask again; that new check waits for a later frame.
  for (auto& p : due) {
    // Calling an empty std::function would throw, so a check without an answer is just dropped.
    if (!p.answer) continue;
    try {
      // The status is read now, not when asked, so a setDependencyAnswer made in between still
      // counts.
      p.answer(answer_);
    } catch (const std::exception& e) {
      engine::log().exception(std::string("Firebase dependency answer failed: ") + e.what(), {});
    }
  }
}

}  // namespace services
