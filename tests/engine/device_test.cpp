/*
 * Checks ISO date-times, the headless device and the choice of the default data folder. The date
 * tests turn text into a LocalDateTime, made up of UTC seconds, a fraction and an offset in
 * minutes, and back into text. The clock tests use the same parser and formatter to set the
 * device's clock and read it, so a fault there shows up in them as well. Outward actions and
 * permission requests are read back from the device's own records. The folder tests change
 * environment variables of the whole process and restore them afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/device/date_time.h"
#include "engine/device/headless_device.h"
#include "engine/platform/data_dir.h"

namespace engine {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Meant for inputs that are known to be good. A failed parse is reported as a test failure, and
// the default value avoids reading an empty optional.
LocalDateTime parsed(const char* text) {
  auto time = parseIsoDateTime(text);
  EXPECT_TRUE(time) << text;
  return time.value_or(LocalDateTime{});
}

TEST(DateTimeTest, ParseAndFormatRoundTrip) {
  struct Case {
    const char* text;
    // The local time minus the offset: 00:30 at -05:30 is 06:00 UTC, and 00:30 on 1 January at
    // +01:00 is 23:30 UTC on 31 December of the year before.
    sys_seconds utc;
    // Digits beyond the sixth are cut off, not rounded: .1234567 gives 123456, which is then
    // printed with seven digits as .1234560.
    long long micros;
    // In minutes, with the sign applied to the whole value: -05:30 is -330. Text without an offset
    // counts as UTC.
    int offset;
    const char* formatted;
  };
  const Case cases[] = {
      {"2026-12-23T10:00:00", sys_days{2026y / 12 / 23} + 10h, 0, 0, "2026-12-23T10:00:00.0000000+00:00"},
      {"2026-12-23T10:00:00Z", sys_days{2026y / 12 / 23} + 10h, 0, 0, "2026-12-23T10:00:00.0000000+00:00"},
      {"2026-12-23T10:00:00.5", sys_days{2026y / 12 / 23} + 10h, 500000, 0, "2026-12-23T10:00:00.5000000+00:00"},
      {"2026-12-23T10:00:00.0000000+01:00", sys_days{2026y / 12 / 23} + 9h, 0, 60,
       "2026-12-23T10:00:00.0000000+01:00"},
      {"2026-12-23T10:00:00.1234567+01:00", sys_days{2026y / 12 / 23} + 9h, 123456, 60,
       "2026-12-23T10:00:00.1234560+01:00"},
      {"2026-12-23T10:00:00.000001Z", sys_days{2026y / 12 / 23} + 10h, 1, 0, "2026-12-23T10:00:00.0000010+00:00"},
      {"2026-12-23T00:30:00-05:30", sys_days{2026y / 12 / 23} + 6h, 0, -330, "2026-12-23T00:30:00.0000000-05:30"},
      {"2026-01-01T00:30:00+01:00", sys_days{2025y / 12 / 31} + 23h + 30min, 0, 60,
       "2026-01-01T00:30:00.0000000+01:00"},
      {"2026-12-31T23:59:59+14:00", sys_days{2026y / 12 / 31} + 9h + 59min + 59s, 0, 840,
       "2026-12-31T23:59:59.0000000+14:00"},
      {"2024-02-29T12:00:00", sys_days{2024y / 2 / 29} + 12h, 0, 0, "2024-02-29T12:00:00.0000000+00:00"},
      {"1970-01-01T00:00:00Z", sys_seconds{}, 0, 0, "1970-01-01T00:00:00.0000000+00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto time = parseIsoDateTime(c.text);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->utc, c.utc);
    EXPECT_EQ(time->fraction, microseconds{c.micros});
    EXPECT_EQ(time->offsetMinutes, c.offset);
    const std::string text = formatRoundTrip(*time);
    EXPECT_EQ(text, c.formatted);
    // The formatted text must parse back to an equal value, so formatting loses nothing that the
    // parser kept.
    EXPECT_EQ(parseIsoDateTime(text), time);
  }
}

TEST(DateTimeTest, BadInputsAreRejected) {
  // Covers missing parts, wrong digit counts, fields out of range, days that don't exist (2026 is
  // not a leap year), a dot without digits, too many digits, malformed offsets and trailing
  // characters. A second of 60 is refused as well.
  const char* cases[] = {
      "",
      "2026-12-23",
      "2026-12-23T10:00",
      "2026-12-23 10:00:00",
      "26-12-23T10:00:00",
      "2026-1-23T10:00:00",
      "+2026-12-23T10:00:00",
      "2026-13-01T00:00:00",
      "2026-00-10T00:00:00",
      "2026-02-29T00:00:00",
      "2026-04-31T00:00:00",
      "2026-12-23T24:00:00",
      "2026-12-23T10:60:00",
      "2026-12-23T10:00:60",
      "2026-12-23T10:00:00.",
      "2026-12-23T10:00:00.1234567890",
      "2026-12-23T10:00:00+1:00",
      "2026-12-23T10:00:00+01",
      "2026-12-23T10:00:00+0100",
      "2026-12-23T10:00:00+24:00",
      "2026-12-23T10:00:00Zjunk",
      "2026-12-23T10:00:00 ",
      "2026-12-23T1a:00:00",
  };
  for (const char* text : cases) EXPECT_FALSE(parseIsoDateTime(text)) << text;
}

TEST(HeadlessDeviceTest, AdvanceClockCrossesMidnightAndYearEnd) {
  struct Case {
    const char* start;
    std::optional<hours> byHours;  // set: hours overload, else the double one
    // In hours: 0.75 is 45 minutes and 0.5 / 3600 is half a second. The latter takes 10:00:00.9 to
    // 10:00:01.4, so the fraction has to carry into the seconds.
    double byDouble;
    const char* expected;
    // The date by the clock's own offset, not by UTC: 00:30 on the 24th at +01:00 is still the
    // 23rd in UTC.
    year_month_day expectedDate;
  };
  const Case cases[] = {
      {"2026-12-23T23:30:00+01:00", hours{1}, 0, "2026-12-24T00:30:00.0000000+01:00", 2026y / 12 / 24},
      {"2026-12-23T23:30:00+01:00", std::nullopt, 0.75, "2026-12-24T00:15:00.0000000+01:00", 2026y / 12 / 24},
      {"2026-12-24T00:10:00+01:00", hours{-1}, 0, "2026-12-23T23:10:00.0000000+01:00", 2026y / 12 / 23},
      {"2026-12-31T23:00:00", hours{2}, 0, "2027-01-01T01:00:00.0000000+00:00", 2027y / 1 / 1},
      {"2026-12-23T10:00:00.9000000Z", std::nullopt, 0.5 / 3600, "2026-12-23T10:00:01.4000000+00:00",
       2026y / 12 / 23},
      {"2026-12-23T08:00:00-05:00", hours{24 * 7}, 0, "2026-12-30T08:00:00.0000000-05:00", 2026y / 12 / 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    HeadlessDevice device;
    device.setClock(parsed(c.start));
    if (c.byHours) {
      device.advanceClock(*c.byHours);
    } else {
      device.advanceClock(c.byDouble);
    }
    EXPECT_EQ(formatRoundTrip(device.now()), c.expected);
    EXPECT_EQ(localDate(device.now()), c.expectedDate);
  }
}

TEST(HeadlessDeviceTest, DefaultsAndSettings) {
  // Rounded down to whole seconds like the device's time. Otherwise a start within the same second
  // could look later than the device's clock.
  const auto before = floor<seconds>(system_clock::now());
  HeadlessDevice device;
  EXPECT_EQ(device.memoryMB(), 4096);
  EXPECT_EQ(device.screenWidth(), 1080);
  EXPECT_EQ(device.screenHeight(), 1920);
  EXPECT_TRUE(device.networkReachable());
  EXPECT_TRUE(device.multiTouchEnabled());
  EXPECT_EQ(device.now().offsetMinutes, 0);
  EXPECT_GE(device.now().utc, before);
  EXPECT_LE(device.now().utc, floor<seconds>(system_clock::now()));
  // Two reads must be equal, as this clock moves only when a test moves it.
  const LocalDateTime frozen = device.now();
  EXPECT_EQ(device.now(), frozen);  // does not tick on its own

  device.setMemoryMB(1024);
  device.setScreenSize(720, 1280);
  device.setNetworkReachable(false);
  device.setMultiTouchEnabled(false);
  device.setSleepTimeout(kSleepNever);
  device.setProductName("Test Game");
  device.setPersistentDataPath("/tmp/x");
  EXPECT_EQ(device.memoryMB(), 1024);
  EXPECT_EQ(device.screenWidth(), 720);
  EXPECT_EQ(device.screenHeight(), 1280);
  EXPECT_FALSE(device.networkReachable());
  EXPECT_FALSE(device.multiTouchEnabled());
  EXPECT_EQ(device.sleepTimeout(), kSleepNever);
  EXPECT_EQ(device.productName(), "Test Game");
  EXPECT_EQ(device.persistentDataPath(), "/tmp/x");
}

TEST(HeadlessDeviceTest, OutwardActionsAreRecordedOnly) {
  HeadlessDevice device;
  // The calls go through the interface that game code sees, while the records are read from the
  // concrete device.
  DeviceServices& services = device;
  services.openUrl("https://example.com/a");
  services.openUrl("market://details");
  services.vibrate(40);
  services.vibrate(200);
  services.showToast("Saved", false);
  services.showToast("Outfit unlocked", true);
  EXPECT_FALSE(device.quitRequested());
  // Only sets a flag, so the test process carries on.
  services.quit();
  EXPECT_TRUE(device.quitRequested());
  EXPECT_EQ(device.openedUrls(), (std::vector<std::string>{"https://example.com/a", "market://details"}));
  EXPECT_EQ(device.vibrations(), (std::vector<int>{40, 200}));
  EXPECT_EQ(device.toasts(), (std::vector<HeadlessDevice::Toast>{{"Saved", false}, {"Outfit unlocked", true}}));
  // Resets the quit flag along with the three lists.
  device.clearRecordedActions();
  EXPECT_TRUE(device.openedUrls().empty());
  EXPECT_TRUE(device.vibrations().empty());
  EXPECT_TRUE(device.toasts().empty());
  EXPECT_FALSE(device.quitRequested());
}

TEST(HeadlessDeviceTest, PermissionRequestsAnswerAtOnce) {
  struct Case {
    const char* name;
    // When empty, no answer is set and the device falls back on its default, which is to grant.
    std::optional<PermissionStatus> configured;
    PermissionStatus expected;
  };
  const Case cases[] = {
      {"default", std::nullopt, PermissionStatus::Granted},
      {"denied", PermissionStatus::Denied, PermissionStatus::Denied},
      {"dismissed", PermissionStatus::ShouldAsk, PermissionStatus::ShouldAsk},
      {"granted", PermissionStatus::Granted, PermissionStatus::Granted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDevice device;
    const std::string permission = "android.permission.POST_NOTIFICATIONS";
    if (c.configured) device.setPermissionAnswer(permission, *c.configured);
    // Setting an answer in advance doesn't change the status, which stays ShouldAsk until the
    // permission is requested.
    EXPECT_EQ(device.permissionStatus(permission), PermissionStatus::ShouldAsk);
    int calls = 0;
    PermissionStatus answer = PermissionStatus::ShouldAsk;
    device.requestPermission(permission, [&](PermissionStatus s) {
      ++calls;
      answer = s;
    });
    // The count is needed because `answer` starts as ShouldAsk, the very result the "dismissed"
    // row expects: the value alone wouldn't show that the callback ran.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(device.permissionStatus(permission), c.expected);
    // An answer applies to its own permission and leaves others unasked.
    EXPECT_EQ(device.permissionStatus("android.permission.CAMERA"), PermissionStatus::ShouldAsk);
    EXPECT_EQ(device.permissionRequests(), std::vector<std::string>{permission});
  }
}

// Restores the environment variables a test changes.
class DataDirTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // Copies the text, since the pointer from getenv may stop being valid once the variable is
      // changed. A variable that was not set is kept apart from one that was empty.
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
  }
  void TearDown() override {
    // A variable that was unset before is removed again, not set to an empty text.
    for (const auto& [name, value] : saved_) set(name.c_str(), value ? value->c_str() : nullptr);
  }
  // Null removes the variable. The 1 passed to setenv lets it replace a value that is already
  // there.
  static void set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataDirTest, PicksXdgThenHomeThenLocalFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* app;
    const char* expected;
  };
  // XDG_DATA_HOME counts only when it is an absolute path, so an empty or relative one falls
  // through to HOME. When HOME is unset or empty too, the result is ./data, without the app's
  // name.
  const Case cases[] = {
      {"/xdg/data", "/home/ann", "dressup", "/xdg/data/dressup"},
      {nullptr, "/home/ann", "dressup", "/home/ann/.local/share/dressup"},
      {"", "/home/ann", "dressup", "/home/ann/.local/share/dressup"},
      {"relative/dir", "/home/ann", "dressup", "/home/ann/.local/share/dressup"},
      {nullptr, nullptr, "dressup", "./data"},
      {nullptr, "", "dressup", "./data"},
      {"/xdg", nullptr, "other", "/xdg/other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(defaultDataDir(c.app), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace engine
