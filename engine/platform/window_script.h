#pragma once
// Synthetic input and pictures for windowed smoke tests (--window-script FILE).
// One command a line, '#' starts a comment:
//   tap X Y     press the pointer at canvas point (X, Y), release it a frame later
//   tap NAME    the same at the object's position (a path or unique name, as
//               headless scripts name them), found when the tap is due
//   key NAME    press and release a key (escape, space, a..z)
//   wait S      let S seconds of real time pass
//   shot FILE   save the frame just drawn as an RGB PNG
// The window closes after the last command.
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct WindowScriptAction {
  enum class Kind { PointerDown, PointerUp, Key, Shot };
  Kind kind;
  Vec2 at{};         // canvas point (pointer)
  std::string text;  // key name, picture file, or for a pointer the object to tap (at is then unset)
};

class WindowScript {
 public:
  static std::optional<WindowScript> parse(std::istream& in, const std::string& name, std::string& error);
  static std::optional<WindowScript> load(const std::filesystem::path& file, std::string& error);

  // Called once a frame, after drawing and before presenting, with the real time
  // in seconds; appends what has to happen now, in order.
  void step(double nowSeconds, std::vector<WindowScriptAction>& out);
  bool finished() const { return next_ >= commands_.size(); }

 private:
  enum class Op { Tap, Key, Wait, Shot };
  struct Command {
    Op op;
    Vec2 at{};
    double seconds = 0;
    std::string text;
  };
  std::vector<Command> commands_;
  std::size_t next_ = 0;
  bool pointerDown_ = false;
  std::optional<double> waitUntil_;
};

}  // namespace engine
