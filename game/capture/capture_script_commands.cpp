/*
 * Adds script commands that check what a capture left behind: picture files, toasts and share
 * requests. A ScriptError means the command itself was written wrongly or cannot run here, while
 * CheckFailed means the game did not do what the script expected. Toast checks read the headless
 * device's record through findToast, and picture checks resolve their file through pictureFile.
 */
#include "game/capture/capture_script_commands.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/device/headless_device.h"
#include "engine/device/picture_services.h"
#include "engine/render/image.h"
#include "engine/resources/resources.h"
#include "engine/script/frame_picture.h"

namespace game {
namespace {

using engine::script::CheckFailed;
using engine::script::ScriptError;
using engine::script::ScriptRunner;

// The runtime's device may wrap another, so the cast is made on the underlying one. The pointer
// form yields null for a different device type, which becomes a readable script error.
engine::HeadlessDevice& headlessDevice(engine::Runtime& rt) {
  auto* d = dynamic_cast<engine::HeadlessDevice*>(&rt.device().underlying());
  if (!d) throw ScriptError("this command needs the headless device");
  return *d;
}

// The whole text must be used up by the number: for "12px" stoi reads 2 of 4 characters, so it is
// refused. Text without a number, or with one too large for int, makes stoi throw; value then
// stays 0 and fails the second test, which also catches empty text.
int pixels(const std::string& text, const char* what) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || value <= 0) throw ScriptError(std::string(what) + " must be a positive whole number: " + text);
  return value;
}

// A relative file is looked up in the data folder, where the game keeps its pictures.
std::filesystem::path pictureFile(engine::Runtime& rt, const std::string& name) {
  const std::filesystem::path file(name);
  return file.is_absolute() ? file : rt.options().dataDir / file;
}

// Finds the first toast containing the text, case-sensitively; an empty text matches the first
// toast there is.
const engine::HeadlessDevice::Toast* findToast(engine::Runtime& rt, const std::string& text) {
  for (const auto& t : headlessDevice(rt).toasts())
    if (t.text.find(text) != std::string::npos) return &t;
  return nullptr;
}

// Mean difference per channel (0..255) of two same-size RGB pictures in a rectangle.
double meanDifference(const engine::Image& a, const engine::Image& b, int x, int y, int w, int h) {
  // Wider than int because large regions add up: 4000 by 2000 pixels with a full difference of 255
  // in three channels give 6,120,000,000.
  long long sum = 0;
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) {
      // Rows are packed without gaps, three values to a pixel: at width 100, row 2 and column 5
      // start at (2 * 100 + 5) * 3 = 615. The same index serves both pictures, which is why their
      // sizes must match.
      const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(col)) * 3;
      for (std::size_t k = 0; k < 3; ++k) sum += std::abs(a.pixels[i + k] - b.pixels[i + k]);
    }
  // Starting with 3.0 keeps the whole product in floating point. Callers must pass a non-empty
  // rectangle, or this divides by zero.
  return static_cast<double>(sum) / (3.0 * w * h);
}

}  // namespace

void addCaptureScriptCommands(ScriptRunner& runner) {
  // What a picture shows of the screen: a rectangle of its pixels like the screen's
  // now (the whole screen, the platform's views included) or unlike it.
  runner.addCommand("expect-picture-region", 6, 6, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    const std::filesystem::path file = pictureFile(c.runtime, a[0]);
    // The corner may be 0, which pixels() would refuse, so x and y are read directly and checked
    // against the picture further down.
    const int x = std::stoi(a[1]), y = std::stoi(a[2]), w = pixels(a[3], "the width"), h = pixels(a[4], "the height");
    if (a[5] != "like-screen" && a[5] != "unlike-screen") throw ScriptError("a region is like-screen or unlike-screen");
    std::string error;
    const std::optional<engine::Image> picture = engine::loadPng(file, &error);
    if (!picture) throw CheckFailed("cannot read " + file.string() + ": " + error);
    // Both pictures are brought to three channels, the layout meanDifference steps through.
    const engine::Image rgb = engine::toRgb(*picture);
    if (x < 0 || y < 0 || x + w > rgb.width || y + h > rgb.height) throw ScriptError("the region is outside the picture");
    // The screen is drawn at the picture's own size so that equal coordinates show the same spot,
    // whatever size the window has.
    const engine::Image screen = engine::toRgb(engine::renderFrame(c.runtime, rgb.width, rgb.height));
    if (screen.width != rgb.width) throw CheckFailed("the screen could not be drawn");
    const double diff = meanDifference(rgb, screen, x, y, w, h);
    // A region whose channels all differ by 10 averages 10 and is unlike; if only half of it
    // differs that much, the average is 5 and it is like. Exactly 8 counts as unlike.
    const bool like = diff < 8;
    // One comparison serves both words: it fails when the finding and the expectation disagree.
    if (like != (a[5] == "like-screen"))
      throw CheckFailed("the region differs from the screen by " + std::to_string(diff) + " a channel on average");
  });
  runner.addCommand("expect-picture", 3, 3, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    const std::filesystem::path file = pictureFile(c.runtime, a[0]);
    const int width = pixels(a[1], "the width"), height = pixels(a[2], "the height");
    std::error_code ec;
    // The error_code form returns false instead of throwing when the path cannot be examined, so
    // the script gets its own message.
    if (!std::filesystem::is_regular_file(file, ec)) throw CheckFailed("there is no picture " + file.string());
    int w = 0, h = 0;
    if (!engine::readPngSize(file, w, h)) throw CheckFailed(file.string() + " is not a PNG picture");
    if (w != width || h != height)
      throw CheckFailed(file.string() + " is " + std::to_string(w) + "x" + std::to_string(h) + ", expected " +
                        a[1] + "x" + a[2]);
  });
  runner.addCommand("expect-no-picture", 1, 1, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    const std::filesystem::path file = pictureFile(c.runtime, a[0]);
    std::error_code ec;
    // Anything at that path fails the check, a folder included, unlike expect-picture, which wants
    // a regular file.
    if (std::filesystem::exists(file, ec)) throw CheckFailed("there is a picture " + file.string());
  });
  runner.addCommand("expect-toast-length", 2, 2, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    // Checked before the search, so a mistyped word is reported as a script error even when no
    // toast matches.
    if (a[1] != "long" && a[1] != "short") throw ScriptError("a toast is long or short, not " + a[1]);
    const auto* toast = findToast(c.runtime, a[0]);
    if (!toast) throw CheckFailed("no toast contains \"" + a[0] + "\"");
    const char* length = toast->longDuration ? "long" : "short";
    if (a[1] != length) throw CheckFailed("the toast \"" + toast->text + "\" is " + length);
  });
  runner.addCommand("expect-no-toast", 1, 1, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    if (const auto* toast = findToast(c.runtime, a[0])) throw CheckFailed("a toast said \"" + toast->text + "\"");
  });
  runner.addCommand("expect-shared", 1, 1, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    std::string seen;
    for (const auto& request : engine::pictureServices(c.runtime).shareSheet().requests())
      for (const auto& file : request.files) {
        // One match in any request is enough. Names passed over are collected for the failure
        // message.
        if (file.string().find(a[0]) != std::string::npos) return;
        seen += (seen.empty() ? "" : ", ") + file.string();
      }
    throw CheckFailed("no shared file contains \"" + a[0] + "\"" + (seen.empty() ? "" : " (shared: " + seen + ")"));
  });
}

}  // namespace game
