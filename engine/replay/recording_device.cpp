/*
 * Sits between the game and the real device, returning the inner device's answers and reporting
 * readings as they pass. Readings go through text(), which number() feeds with decimal text, and
 * are reported when the value differs from the last one under the same key. Permission answers
 * bypass that and are reported one by one under a request number.
 */
#include "engine/replay/recording_device.h"

#include <exception>

namespace engine {

const char* permissionStatusName(PermissionStatus s) {
  switch (s) {
    case PermissionStatus::Granted: return "granted";
    case PermissionStatus::Denied: return "denied";
    case PermissionStatus::ShouldAsk: return "shouldask";
  }
  return "shouldask";
}

std::optional<PermissionStatus> parsePermissionStatus(const std::string& name) {
  for (const PermissionStatus s : {PermissionStatus::Granted, PermissionStatus::Denied, PermissionStatus::ShouldAsk})
    if (name == permissionStatusName(s)) return s;
  return std::nullopt;
}

const std::string& RecordingDevice::text(const std::string& key, const std::string& value) const {
  Key& k = keys_[key];
  const std::uint64_t call = k.calls++;
  // The seen flag makes a first reading count even when it is empty. Values 5, 5, 7 are reported
  // for calls 0 and 2.
  if (!k.seen || k.last != value) {
    k.seen = true;
    k.last = value;
    readings_.reading(key, call, value);
  }
  return k.last;
}

int RecordingDevice::number(const char* key, int value) const {
  text(key, std::to_string(value));
  return value;
}

LocalDateTime RecordingDevice::now() const {
  const LocalDateTime t = inner_->now();
  text("now", formatRoundTrip(t));
  return t;
}

void RecordingDevice::openUrl(const std::string& url) {
  try {
    inner_->openUrl(url);
  } catch (const std::exception& e) {
    text("openUrl", e.what());
    throw;
  }
  text("openUrl", "");
}

PermissionStatus RecordingDevice::permissionStatus(const std::string& name) const {
  const PermissionStatus s = inner_->permissionStatus(name);
  text("permission:" + name, permissionStatusName(s));
  return s;
}

void RecordingDevice::requestPermission(const std::string& name, std::function<void(PermissionStatus)> answer) {
  const std::uint64_t request = requests_++;
  // Shared with the callback, which may run after this function has returned; it is true while the
  // inner call is still running, and so tells an immediate answer from a later one.
  auto inCall = std::make_shared<bool>(true);
  inner_->requestPermission(name, [this, request, inCall, answer = std::move(answer)](PermissionStatus status) {
    readings_.permissionAnswer(request, status, *inCall);
    if (answer) answer(status);
  });
  *inCall = false;
}

}  // namespace engine
