#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/device/date_time.h"

namespace engine {

enum class PermissionStatus { Granted, Denied, ShouldAsk };

// Values for sleepTimeout().
inline constexpr int kSleepNever = -1;
inline constexpr int kSleepSystemSetting = -2;

// What the game asks of the phone it runs on.
class DeviceServices {
public:
  virtual ~DeviceServices() = default;

  virtual int memoryMB() const = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual int sleepTimeout() const = 0;  // seconds, or kSleepNever / kSleepSystemSetting
  virtual void setSleepTimeout(int timeout) = 0;
  virtual bool multiTouchEnabled() const = 0;
  virtual void setMultiTouchEnabled(bool enabled) = 0;
  virtual bool networkReachable() const = 0;
  virtual LocalDateTime now() const = 0;  // local date and time
  virtual void openUrl(const std::string& url) = 0;
  virtual void quit() = 0;
  virtual void vibrate(int milliseconds) = 0;
  virtual void showToast(const std::string& text, bool longDuration) = 0;
  // `answer` may be called at once or later, always on the main thread.
  virtual void requestPermission(const std::string& name, std::function<void(PermissionStatus)> answer) = 0;
  virtual PermissionStatus permissionStatus(const std::string& name) const = 0;
  virtual std::string productName() const = 0;
  virtual std::string applicationId() const = 0;
  virtual std::filesystem::path persistentDataPath() const = 0;
  virtual int androidApiLevel() const = 0;

  // The device itself when this one only passes calls on (the session recorder's).
  virtual DeviceServices& underlying() { return *this; }
};

}  // namespace engine
