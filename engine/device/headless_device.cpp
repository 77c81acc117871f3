/*
 * Outward actions are appended to lists that callers read back, while permissions run through two
 * maps: configured answers, and the statuses that requestPermission fills from them.
 */
#include "engine/device/headless_device.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/platform/data_dir.h"

namespace engine {

HeadlessDevice::HeadlessDevice() : clock_(systemNowUtc()), persistentDataPath_(defaultDataDir()) {}

void HeadlessDevice::openUrl(const std::string& url) {
  // Throws before recording, so a failed open leaves no entry in openedUrls_.
  if (!browserFailure_.empty()) throw std::runtime_error(browserFailure_);
  openedUrls_.push_back(url);
}

void HeadlessDevice::requestPermission(const std::string& name, std::function<void(PermissionStatus)> answer) {
  permissionRequests_.push_back(name);
  const auto configured = answers_.find(name);
  const PermissionStatus status = configured == answers_.end() ? PermissionStatus::Granted : configured->second;
  // Stored before the callback runs, so a callback that asks permissionStatus already sees this
  // answer.
  statuses_[name] = status;
  if (answer) answer(status);
}

PermissionStatus HeadlessDevice::permissionStatus(const std::string& name) const {
  const auto it = statuses_.find(name);
  return it == statuses_.end() ? PermissionStatus::ShouldAsk : it->second;
}

void HeadlessDevice::advanceClock(std::chrono::microseconds delta) { clock_ = addDuration(clock_, delta); }

void HeadlessDevice::advanceClock(double hours) {
  // Rounds to the nearest microsecond: 1.5 hours becomes 5,400,000,000.
  advanceClock(std::chrono::microseconds{std::llround(hours * 3600.0 * 1e6)});
}

void HeadlessDevice::clearRecordedActions() {
  // Only the recordings are reset; the clock, settings, permission answers and statuses stay.
  openedUrls_.clear();
  vibrations_.clear();
  toasts_.clear();
  permissionRequests_.clear();
  quitRequested_ = false;
}

}  // namespace engine
