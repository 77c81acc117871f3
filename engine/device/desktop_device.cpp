/*
 * Answers the game's device requests on a Linux desktop. The setters fill two sets of exact
 * addresses that start empty, so openUrl refuses everything until they have been called. A listed
 * address goes to opener_, by default xdg-open through startChild, where success means only that
 * the program started. When the opener fails for a web address, a toast is raised as well as a log
 * entry.
 */
#include "engine/device/desktop_device.h"

#include <cctype>
#include <ctime>
#include <fstream>
#include <vector>

#include "engine/device/child_processes.h"
#include "engine/log/log.h"

namespace engine {

int desktopMemoryMB() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long kb = 0;
  std::string unit;
  // Reads name, number and unit together: "MemTotal: 16384000 kB" gives 16384000 / 1024 = 16000. A
  // line of another shape ends the loop.
  while (in >> key >> kb >> unit)
    if (key == "MemTotal:") return static_cast<int>(kb / 1024);
  return 4096;
}

bool openInDesktopBrowser(const std::string& url) {
  // The address is one argument, never shell text. Some openers run the browser in
  // the foreground: the game does not wait, and reaps it when it ends.
  std::string error;
  if (startChild("xdg-open", {url}, error)) return true;
  log().warning(error);
  return false;
}

DesktopDevice::DesktopDevice(std::filesystem::path dataPath)
    : memoryMB_(desktopMemoryMB()), dataPath_(std::move(dataPath)), opener_(openInDesktopBrowser) {}

LocalDateTime DesktopDevice::now() const {
  LocalDateTime t = systemNowUtc();
  const std::time_t raw = std::time(nullptr);
  std::tm local{};
  // tm_gmtoff is in seconds east of UTC, so 3600 becomes 60 and -12600 becomes -210. If the
  // conversion fails, the offset stays 0.
  if (localtime_r(&raw, &local)) t.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return t;
}

bool DesktopDevice::isWebAddress(const std::string& url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme) return false;
  // Unsigned, because iscntrl is undefined for negative values, which bytes above 127 could be as
  // plain char.
  for (const unsigned char c : url)
    if (std::iscntrl(c) || c == ' ') return false;
  return url.size() > std::string("https://").size();
}

void DesktopDevice::setAllowedUrls(const std::vector<std::string>& urls) {
  allowed_.clear();
  for (const std::string& u : urls)
    if (isWebAddress(u)) allowed_.insert(u);
}

void DesktopDevice::setProduct(std::string name, std::string applicationId) {
  productName_ = std::move(name);
  applicationId_ = std::move(applicationId);
}

void DesktopDevice::setAllowedDocuments(const std::vector<std::filesystem::path>& files) {
  documents_.clear();
  std::error_code ec;
  // With `ec` a failed file check gives false instead of throwing, so that path is just left out.
  for (const std::filesystem::path& f : files)
    if (f.is_absolute() && std::filesystem::is_regular_file(f, ec)) documents_.insert(fileAddress(f));
}

void DesktopDevice::openUrl(const std::string& url) {
  if (documents_.count(url)) {
    openedUrls_.push_back(url);
    if (!opener_ || !opener_(url)) log().warning("no program could be started to show " + url);
    return;
  }
  if (!isWebAddress(url)) {
    log().warning("not opened: \"" + url + "\" is not a web address");
    return;
  }
  if (!allowed_.count(url)) {
    log().warning("not opened: " + url + " is not one of the settings' addresses");
    return;
  }
  openedUrls_.push_back(url);
  // An empty opener_ counts as a failed start; calling it would throw.
  if (!opener_ || !opener_(url)) {
    log().warning("the browser could not be started for " + url);
    showToast("The web page could not be opened: no web browser was found.", true);
  }
}

void DesktopDevice::showToast(const std::string& text, bool longDuration) {
  toast_ = text;
  toastUntil_ = Clock::now() + (longDuration ? kLongToast : kShortToast);
}

std::optional<std::string> DesktopDevice::toastShowing(Clock::time_point now) const {
  if (toast_.empty() || now >= toastUntil_) return std::nullopt;
  return toast_;
}

void DesktopDevice::requestPermission(const std::string&, std::function<void(PermissionStatus)> answer) {
  // The answer runs before this returns, so callers must be ready for it.
  if (answer) answer(PermissionStatus::Granted);
}

}  // namespace engine
