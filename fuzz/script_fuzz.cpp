// The script parser and runner on any text, against a small live scene. Commands
// that only spend time or write files are replaced by no-ops, so each input runs
// in milliseconds; everything else runs as in a real script.
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/script/script_parser.h"
#include "engine/script/script_runner.h"

namespace {

engine::Runtime& runtime() {
  static std::unique_ptr<engine::Runtime> rt = [] {
    engine::log().setEcho(false);
    engine::log().setHistoryLimit(100);
    engine::RuntimeOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / ("dressup-fuzz-script-" + std::to_string(::getpid()));
    o.logToFile = false;
    auto r = std::make_unique<engine::Runtime>(o);
    return r;
  }();
  return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::script::ParseError> errors;
  const auto lines = engine::script::parseScript(text, errors);
  int last = 0;
  for (const auto& l : lines) {
    if (l.words.empty() || l.number <= last) std::abort();  // the parser's own promises
    last = l.number;
  }
  std::ostringstream out;
  engine::script::ScriptRunner runner(runtime(), out);
  auto none = [](engine::script::ScriptRunner::Context&, const std::vector<std::string>&) {};
  for (const char* slow : {"wait", "frames", "shot", "drag", "scene"}) runner.addCommand(slow, 0, -1, none);
  (void)runner.runText(text, "fuzz.script");
  // Nothing kept between inputs, so the fuzzer's leak check has nothing to scan.
  engine::log().clearHistory();
  return 0;
}
