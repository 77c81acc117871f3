/*
 * Parses a script into a list of commands, then plays it back a frame at a time as actions for the
 * caller to carry out. Parsing is all or nothing: the first bad line fails the whole script with
 * its name and line number. Playback keeps its place in next_, with pointerDown_ and waitUntil_
 * holding the progress of a command that spans several frames. No clock is read here; time comes
 * in through step().
 */
#include "engine/platform/window_script.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/parse_number.h"

namespace engine {
namespace {

// The finite test keeps infinities and NaN out of positions and waits.
bool parseNumber(const std::string& s, double& out) {
  return parseDouble(s.data(), s.data() + s.size(), out) && std::isfinite(out);
}

// Works on its own copy and strips each modifier once, in this order: "ctrl+shift+a" passes,
// "shift+ctrl+a" does not.
bool validKey(std::string k) {
  for (const char* modifier : {"ctrl+", "shift+"})
    if (k.starts_with(modifier)) k.erase(0, std::string_view(modifier).size());
  for (const char* named : {"escape", "space", "tab", "enter", "up", "down", "left", "right"})
    if (k == named) return true;
  return k.size() == 1 && k[0] >= 'a' && k[0] <= 'z';
}

}  // namespace

std::optional<WindowScript> WindowScript::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return parse(in, file.string(), error);
}

std::optional<WindowScript> WindowScript::parse(std::istream& in, const std::string& name, std::string& error) {
  WindowScript script;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // The cut is made before splitting into words, so a '#' inside an object or file name also
    // starts a comment.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    Command c{};
    const std::size_t args = w.size() - 1;
    if (w[0] == "tap") {
      double x = 0, y = 0;
      c.op = Op::Tap;
      // A single word that is not a number is an object's name. A single number, as in "tap 5",
      // falls through to the error below.
      if (args == 1 && !parseNumber(w[1], x)) {
        c.text = w[1];
      } else {
        if (args != 2 || !parseNumber(w[1], x) || !parseNumber(w[2], y))
          return fail("tap takes two numbers (X Y) or an object's name");
        c.at = {static_cast<float>(x), static_cast<float>(y)};
      }
    } else if (w[0] == "key") {
      if (args != 1 || !validKey(w[1])) return fail("key takes one of escape, space, tab, enter, up, down, left, right, a..z, after ctrl+ or shift+");
      c.op = Op::Key;
      c.text = w[1];
    } else if (w[0] == "wait") {
      if (args != 1 || !parseNumber(w[1], c.seconds) || c.seconds < 0) return fail("wait takes seconds (0 or more)");
      c.op = Op::Wait;
    } else if (w[0] == "shot") {
      if (args != 1) return fail("shot takes one file name");
      c.op = Op::Shot;
      c.text = w[1];
    } else {
      return fail("unknown command '" + w[0] + "'");
    }
    script.commands_.push_back(std::move(c));
  }
  return script;
}

// A tap or key ends the call, so at most one of them happens in a frame, while a shot or an
// elapsed wait goes straight on to the next command.
void WindowScript::step(double nowSeconds, std::vector<WindowScriptAction>& out) {
  while (next_ < commands_.size()) {
    const Command& c = commands_[next_];
    switch (c.op) {
      case Op::Tap:
        // The press leaves next_ where it is, so the next call meets the same command again and
        // releases.
        if (!pointerDown_) {
          out.push_back({WindowScriptAction::Kind::PointerDown, c.at, c.text});
          pointerDown_ = true;
          return;  // the release comes a frame later, as from a hand
        }
        out.push_back({WindowScriptAction::Kind::PointerUp, c.at, c.text});
        pointerDown_ = false;
        ++next_;
        return;
      case Op::Key:
        out.push_back({WindowScriptAction::Kind::Key, {}, c.text});
        ++next_;
        return;
      case Op::Wait:
        // The deadline is set when the wait is first reached: "wait 2" met at 10.0 ends on the
        // first call at 12.0 or later, and "wait 0" passes within the same call.
        if (!waitUntil_) waitUntil_ = nowSeconds + c.seconds;
        if (nowSeconds < *waitUntil_) return;
        waitUntil_.reset();
        ++next_;
        break;
      case Op::Shot:
        out.push_back({WindowScriptAction::Kind::Shot, {}, c.text});
        ++next_;
        break;
    }
  }
}

}  // namespace engine
