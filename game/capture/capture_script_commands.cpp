#include "game/capture/capture_script_commands.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/device/headless_device.h"
#include "engine/device/picture_services.h"
#include "engine/resources/resources.h"

namespace game {
namespace {

using engine::script::CheckFailed;
using engine::script::ScriptError;
using engine::script::ScriptRunner;

engine::HeadlessDevice& headlessDevice(engine::Runtime& rt) {
  auto* d = dynamic_cast<engine::HeadlessDevice*>(&rt.device().underlying());
  if (!d) throw ScriptError("this command needs the headless device");
  return *d;
}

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

const engine::HeadlessDevice::Toast* findToast(engine::Runtime& rt, const std::string& text) {
  for (const auto& t : headlessDevice(rt).toasts())
    if (t.text.find(text) != std::string::npos) return &t;
  return nullptr;
}

}  // namespace

void addCaptureScriptCommands(ScriptRunner& runner) {
  runner.addCommand("expect-picture", 3, 3, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
    const std::filesystem::path file = pictureFile(c.runtime, a[0]);
    const int width = pixels(a[1], "the width"), height = pixels(a[2], "the height");
    std::error_code ec;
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
    if (std::filesystem::exists(file, ec)) throw CheckFailed("there is a picture " + file.string());
  });
  runner.addCommand("expect-toast-length", 2, 2, [](ScriptRunner::Context& c, const std::vector<std::string>& a) {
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
        if (file.string().find(a[0]) != std::string::npos) return;
        seen += (seen.empty() ? "" : ", ") + file.string();
      }
    throw CheckFailed("no shared file contains \"" + a[0] + "\"" + (seen.empty() ? "" : " (shared: " + seen + ")"));
  });
}

}  // namespace game
