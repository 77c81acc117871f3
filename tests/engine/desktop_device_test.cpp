// The desktop device opens only the settings' web addresses and shipped documents, shows toasts for their
// time, and asks nobody for permissions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/device/desktop_device.h"
#include "engine/render/draw_list.h"
#include "engine/ui/toast_overlay.h"

namespace {

using engine::DesktopDevice;

TEST(DesktopDeviceTest, OpensOnlyWebAddressesTheSettingsHold) {
  DesktopDevice device("/tmp");
  std::vector<std::string> launched;
  // Takes the place of launching a browser: the addresses that get through are collected for the
  // checks below.
  device.setOpener([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  // Two of the entries are not web addresses. They show that being on the list is not enough by
  // itself.
  device.setAllowedUrls({"https://example.com/privacy", "http://example.com/store", "file:///etc/passwd", "javascript:alert(1)"});
  struct Case {
    const char* url;
    bool opened;
  };
  // An address has to match a listed one as a whole, so one with something added at its end, even
  // a single line break, is refused.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com/store", true},
      {"https://example.com/other", false},          // a web address, but not a setting
      {"file:///etc/passwd", false},                 // listed, but not a web address
      {"javascript:alert(1)", false},
      {"https://example.com/privacy; rm -rf ~", false},
      {"https://example.com/privacy\n", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    launched.clear();
    device.openUrl(c.url);
    EXPECT_EQ(launched.size(), c.opened ? 1u : 0u) << c.url;
  }
}

// A document shipped with the game opens from its file once allowed; no other
// local file does, listed or not.
TEST(DesktopDeviceTest, OpensOnlyTheShippedDocumentsItWasGiven) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dressup-desktop-documents";
  std::filesystem::create_directories(dir);
  const std::filesystem::path policy = dir / "policy.html";
  std::ofstream(policy) << "<html></html>";
  DesktopDevice device(dir);
  std::vector<std::string> launched;
  device.setOpener([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  device.setAllowedDocuments({policy, "privacy/policy.html", dir / "missing.html", dir});
  const struct {
    std::string url;
    bool opened;
  } cases[] = {
      {DesktopDevice::fileAddress(policy), true},
      {DesktopDevice::fileAddress(dir / "missing.html"), false},  // allowed, but no such file
      {DesktopDevice::fileAddress(dir), false},                   // a folder
      {"file://privacy/policy.html", false},                       // not an absolute path
      {"file:///etc/passwd", false},
  };
  for (const auto& c : cases) {
    launched.clear();
    device.openUrl(c.url);
    EXPECT_EQ(launched.size(), c.opened ? 1u : 0u) << c.url;
  }
}

TEST(DesktopDeviceTest, AToastShowsForItsTimeAndANewOneReplacesIt) {
  DesktopDevice device("/tmp");
  // The checks pass in a point in time, so the test can look seconds ahead without sleeping.
  const auto now = DesktopDevice::Clock::now();
  EXPECT_FALSE(device.toastShowing(now));
  device.showToast("Saved to your photos", false);
  // A short toast lasts about two seconds. `now` was read just before it was shown, and the 100 ms
  // on either side absorb that gap.
  EXPECT_EQ(device.toastShowing(now + std::chrono::milliseconds(1900)), "Saved to your photos");
  EXPECT_FALSE(device.toastShowing(now + std::chrono::milliseconds(2100)));
  device.showToast("first", true);
  device.showToast("second", true);
  // The second toast takes over at once and does not queue behind the first. As a long one it is
  // still up after three seconds.
  EXPECT_EQ(device.toastShowing(now + std::chrono::milliseconds(3000)), "second");

  engine::DrawList list;
  engine::addToast(list, "second");
  ASSERT_EQ(list.size(), 2u);  // the band, then its text over it
  EXPECT_EQ(list.commands()[1].kind, engine::DrawKind::Text);
}

TEST(DesktopDeviceTest, PermissionsAreGrantedAndQuitIsRecorded) {
  DesktopDevice device("/tmp");
  // Starts as Denied, so Granted can only have come from the callback, which has to run before
  // requestPermission() returns.
  engine::PermissionStatus answer = engine::PermissionStatus::Denied;
  device.requestPermission("android.permission.WRITE_EXTERNAL_STORAGE", [&](engine::PermissionStatus s) { answer = s; });
  EXPECT_EQ(answer, engine::PermissionStatus::Granted);
  EXPECT_FALSE(device.quitRequested());
  device.quit();
  EXPECT_TRUE(device.quitRequested());
  EXPECT_GT(device.memoryMB(), 0);
}

}  // namespace
