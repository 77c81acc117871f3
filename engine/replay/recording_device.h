#pragma once
// Passes every call on to the device it wraps and tells a DeviceReadings what the
// game was told: each reading that changed (memory, screen, network, clock,
// permission status, ...) with the number of that call, and each permission
// answer. A replay answers the same calls with the same values (ReplayDevice).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/device/device_services.h"

namespace engine {

const char* permissionStatusName(PermissionStatus s);
std::optional<PermissionStatus> parsePermissionStatus(const std::string& name);

class DeviceReadings {
 public:
  virtual ~DeviceReadings() = default;
  virtual void reading(const std::string& key, std::uint64_t call, const std::string& value) = 0;
  virtual void permissionAnswer(std::uint64_t request, PermissionStatus status, bool inCall) = 0;
};

class RecordingDevice final : public DeviceServices {
 public:
  RecordingDevice(std::unique_ptr<DeviceServices> inner, DeviceReadings& readings)
      : inner_(std::move(inner)), readings_(readings) {}

  int memoryMB() const override { return number("memory", inner_->memoryMB()); }
  int screenWidth() const override { return number("screenWidth", inner_->screenWidth()); }
  int screenHeight() const override { return number("screenHeight", inner_->screenHeight()); }
  int sleepTimeout() const override { return number("sleepTimeout", inner_->sleepTimeout()); }
  void setSleepTimeout(int timeout) override { inner_->setSleepTimeout(timeout); }
  bool multiTouchEnabled() const override { return number("multiTouch", inner_->multiTouchEnabled()) != 0; }
  void setMultiTouchEnabled(bool enabled) override { inner_->setMultiTouchEnabled(enabled); }
  bool networkReachable() const override { return number("network", inner_->networkReachable()) != 0; }
  LocalDateTime now() const override;
  // The outcome is a reading: empty when the link opened, else the failure's text.
  void openUrl(const std::string& url) override;
  void quit() override { inner_->quit(); }
  void vibrate(int milliseconds) override { inner_->vibrate(milliseconds); }
  void showToast(const std::string& text, bool longDuration) override { inner_->showToast(text, longDuration); }
  void requestPermission(const std::string& name, std::function<void(PermissionStatus)> answer) override;
  PermissionStatus permissionStatus(const std::string& name) const override;
  std::string productName() const override { return text("productName", inner_->productName()); }
  std::string applicationId() const override { return text("applicationId", inner_->applicationId()); }
  std::filesystem::path persistentDataPath() const override { return inner_->persistentDataPath(); }
  int androidApiLevel() const override { return number("androidApiLevel", inner_->androidApiLevel()); }
  DeviceServices& underlying() override { return inner_->underlying(); }

 private:
  struct Key {
    std::uint64_t calls = 0;
    std::string last;
    bool seen = false;
  };
  int number(const char* key, int value) const;
  const std::string& text(const std::string& key, const std::string& value) const;

  std::unique_ptr<DeviceServices> inner_;
  DeviceReadings& readings_;
  mutable std::map<std::string, Key, std::less<>> keys_;
  std::uint64_t requests_ = 0;
};

}  // namespace engine
