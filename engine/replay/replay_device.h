#pragma once
// The device of a replay: it answers every reading as the recorded session's
// device did at the same call, and each permission request as it was answered
// (in the call, or at the frame it came). Outward actions (links, toasts,
// vibration, quitting) do nothing: a replay only reproduces the game; a link
// that failed to open in the recorded session fails again with the same text.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/device/device_services.h"
#include "engine/replay/replay_log.h"

namespace engine {

class ReplayDevice final : public DeviceServices {
 public:
  ReplayDevice(const ReplayLog& log, std::filesystem::path dataDir);

  int memoryMB() const override { return number("memory", 4096); }
  int screenWidth() const override { return number("screenWidth", 1080); }
  int screenHeight() const override { return number("screenHeight", 1920); }
  int sleepTimeout() const override { return number("sleepTimeout", kSleepSystemSetting); }
  void setSleepTimeout(int) override {}
  bool multiTouchEnabled() const override { return number("multiTouch", 1) != 0; }
  void setMultiTouchEnabled(bool) override {}
  bool networkReachable() const override { return number("network", 1) != 0; }
  LocalDateTime now() const override;
  void openUrl(const std::string&) override;
  void quit() override {}
  void vibrate(int) override {}
  void showToast(const std::string&, bool) override {}
  void requestPermission(const std::string& name, std::function<void(PermissionStatus)> answer) override;
  PermissionStatus permissionStatus(const std::string& name) const override;
  std::string productName() const override { return text("productName", "Dress Up"); }
  std::string applicationId() const override { return text("applicationId", "com.studio.dressup"); }
  std::filesystem::path persistentDataPath() const override { return dataDir_; }
  int androidApiLevel() const override { return number("androidApiLevel", 33); }

  // Delivers the permission answers that came later in the recorded session, at `frame`.
  void deliverAnswersDue(std::uint64_t frame);

 private:
  struct Key {
    std::vector<std::pair<std::uint64_t, std::string>> changes;  // (call number, value), in call order
    std::size_t next = 0;                                        // first change not yet reached
    std::uint64_t calls = 0;
  };
  struct Answer {
    PermissionStatus status = PermissionStatus::Granted;
    bool inCall = true;
    std::uint64_t frame = 0;
  };
  const std::string* value(const std::string& key) const;
  int number(const char* key, int fallback) const;
  std::string text(const char* key, const std::string& fallback) const;

  std::filesystem::path dataDir_;
  mutable std::map<std::string, Key, std::less<>> keys_;
  std::vector<Answer> answers_;  // by request number
  std::uint64_t requests_ = 0;
  std::vector<std::pair<Answer, std::function<void(PermissionStatus)>>> waiting_;
};

}  // namespace engine
