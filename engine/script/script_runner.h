#pragma once
// Plays a script against a running scene, headless: time, input, calls, device
// settings, stored data, checks and output. The language is described in
// docs/scripts.md. A failing check reports the file, the line and what was found;
// run() then returns 1 (2 for an error in the script itself).
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/script/script_parser.h"

namespace engine::script {

// Thrown by a command whose check failed (the message says what was found).
class CheckFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Thrown by a command that cannot run (bad arguments, unknown object, ...).
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptRunner {
 public:
  struct Context {
    Runtime& runtime;
    std::ostream& out;
    std::size_t logStart;  // log().mark() when the script started
  };
  using Command = std::function<void(Context&, const std::vector<std::string>& args)>;

  ScriptRunner(Runtime& runtime, std::ostream& out);
  // Adds or replaces a command; args excludes the command word. minArgs..maxArgs (-1 = any).
  void addCommand(std::string name, int minArgs, int maxArgs, Command command);
  bool hasCommand(const std::string& name) const { return commands_.count(name) > 0; }

  int runFile(const std::filesystem::path& file);
  // One command, its words as a script line has them; throws what the command throws.
  void runCommand(const std::vector<std::string>& words);
  int runText(std::string_view text, const std::string& fileLabel);

  // Presses and releases the pointer on a canvas point, one frame each.
  static void tapAt(Runtime& rt, Vec2 point);

 private:
  struct Entry {
    int minArgs, maxArgs;
    Command run;
  };
  void addBuiltins();
  Runtime& rt_;
  std::ostream& out_;
  std::map<std::string, Entry> commands_;
};

}  // namespace engine::script
