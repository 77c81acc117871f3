/*
 * Feeds a recorded log back to the game as device answers. The constructor sorts the entries into
 * value changes by key and permission answers by request number; value() then counts calls per key
 * to find the value in force. The game must therefore repeat the recorded calls in the same order,
 * and deliverAnswersDue must be called as frames advance for the later permission answers to
 * arrive.
 */
#include "engine/replay/replay_device.h"

#include <stdexcept>

#include "engine/replay/recording_device.h"

namespace engine {

ReplayDevice::ReplayDevice(const ReplayLog& log, std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
  for (const ReplayEntry& e : log.entries) {
    if (e.kind == replay_kind::kDevice && e.args.size() == 3) {
      keys_[e.args[0].get<std::string>()].changes.emplace_back(e.args[1].get<std::uint64_t>(),
                                                              e.args[2].get<std::string>());
    } else if (e.kind == replay_kind::kPermission && e.args.size() == 3) {
      const auto request = e.args[0].get<std::uint64_t>();
      if (answers_.size() <= request) answers_.resize(request + 1);
      answers_[request] = {parsePermissionStatus(e.args[1].get<std::string>()).value_or(PermissionStatus::Denied),
                           e.args[2].get<bool>(), e.frame};
    }
  }
}

// Changes (0, "5") and (2, "7") give "5" for calls 0 and 1 and "7" from call 2 on. Null means the
// key was not recorded or its first change is not yet reached; callers then use a default. Asking
// moves the count on, even from const methods.
const std::string* ReplayDevice::value(const std::string& key) const {
  const auto it = keys_.find(key);
  if (it == keys_.end()) return nullptr;
  Key& k = it->second;
  const std::uint64_t call = k.calls++;
  while (k.next < k.changes.size() && k.changes[k.next].first <= call) ++k.next;
  return k.next == 0 ? nullptr : &k.changes[k.next - 1].second;
}

int ReplayDevice::number(const char* key, int fallback) const {
  const std::string* v = value(key);
  if (!v) return fallback;
  // Text that is no number, or one too large for an int, gives the fallback.
  try {
    return std::stoi(*v);
  } catch (const std::exception&) {
    return fallback;
  }
}

std::string ReplayDevice::text(const char* key, const std::string& fallback) const {
  const std::string* v = value(key);
  return v ? *v : fallback;
}

LocalDateTime ReplayDevice::now() const {
  const std::string* v = value("now");
  if (const auto t = v ? parseIsoDateTime(*v) : std::nullopt) return *t;
  return LocalDateTime{};
}

void ReplayDevice::openUrl(const std::string&) {
  // Recordings made before the outcome was read have no such key: every link opened.
  if (const std::string* failure = value("openUrl"); failure && !failure->empty()) throw std::runtime_error(*failure);
}

PermissionStatus ReplayDevice::permissionStatus(const std::string& name) const {
  const std::string* v = value("permission:" + name);
  return v ? parsePermissionStatus(*v).value_or(PermissionStatus::ShouldAsk) : PermissionStatus::ShouldAsk;
}

void ReplayDevice::requestPermission(const std::string&, std::function<void(PermissionStatus)> answer) {
  const std::uint64_t request = requests_++;
  if (request >= answers_.size()) return;  // never answered in the recorded session
  const Answer& a = answers_[request];
  if (a.inCall) {
    if (answer) answer(a.status);
  } else {
    waiting_.emplace_back(a, std::move(answer));
  }
}

void ReplayDevice::deliverAnswersDue(std::uint64_t frame) {
  for (std::size_t i = 0; i < waiting_.size();) {
    if (waiting_[i].first.frame > frame) {
      ++i;
      continue;
    }
    // Taken out before it is called, since the callback may request another permission and so grow
    // waiting_. The index stays put because the erase moved the next entry into its place.
    auto [a, answer] = std::move(waiting_[i]);
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    if (answer) answer(a.status);
  }
}

}  // namespace engine
