// The scene and template loader on any text: the input up to its first NUL byte is
// the scene file "F", the rest the template "T" it may use. Only SceneLoadError may
// come out, and the engine's own components are there to be set.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/scene/file_scene_source.h"

namespace {

struct Setup {
  std::filesystem::path content;
  std::unique_ptr<engine::Runtime> runtime;
};

Setup& setup() {
  static Setup s = [] {
    engine::log().setEcho(false);
    engine::log().setHistoryLimit(100);
    Setup made;
    const auto root = std::filesystem::temp_directory_path() / ("dressup-fuzz-scene-" + std::to_string(::getpid()));
    made.content = root / "content";
    std::filesystem::create_directories(made.content / "scenes");
    std::filesystem::create_directories(made.content / "templates");
    engine::RuntimeOptions o;
    o.dataDir = root / "data";
    o.contentDirs = {made.content};
    o.logToFile = false;
    made.runtime = std::make_unique<engine::Runtime>(o);
    return made;
  }();
  return s;
}

void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup& s = setup();
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = all.find('\0');
  write(s.content / "scenes" / "F.json", all.substr(0, nul));
  write(s.content / "templates" / "T.json", nul == std::string::npos ? std::string() : all.substr(nul + 1));
  engine::FileSceneSource source;  // a fresh template cache each time
  engine::Scene scene("F", 0, s.runtime.get());
  try {
    source.build(scene, *s.runtime);
  } catch (const engine::SceneLoadError&) {
  }
  // Nothing kept between inputs, so the fuzzer's leak check has nothing to scan.
  engine::log().clearHistory();
  return 0;
}
