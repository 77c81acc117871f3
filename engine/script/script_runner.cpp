/*
 * A script is parsed, checked as a whole and then run line by line against the runtime, through a
 * table that maps each command name to its argument limits and a function. The built-in commands
 * drive input, frames, device and stored data, or compare state with an expected value. Functions
 * report trouble by throwing: CheckFailed for an expectation that does not hold, other exceptions
 * for a command that could not be carried out. runText turns these into its result: 0 when all
 * lines passed, 1 for a failed check, 2 for everything else.
 */
#include "engine/script/script_runner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "engine/device/date_time.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "engine/script/frame_picture.h"
#include "engine/script/object_query.h"
#include "engine/ui/ui_transform.h"

namespace engine::script {
namespace {

// Scripts are small; the limit keeps a wrong path (a log, an image) from being read whole.
constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;

// The text must be a number to its last character: "12" passes, "12px" stops at 'p' and is
// refused. Empty text needs its own test, because strtod then leaves end on the terminating zero
// as if all had been read.
double toNumber(const std::string& s, const char* what) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // nan and inf pass strtod, but no command means them.
  if (s.empty() || *end != '\0' || !std::isfinite(v)) throw ScriptError(std::string("expected ") + what + ", got '" + s + "'");
  return v;
}

// A number within [lo, hi]; the message says the range.
double toNumberIn(const std::string& s, const char* what, double lo, double hi) {
  // toNumber has already refused nan, which would slip through both comparisons below. The bounds
  // themselves are allowed.
  const double v = toNumber(s, what);
  if (v < lo || v > hi) {
    std::ostringstream range;
    range << what << " from " << lo << " to " << hi;
    throw ScriptError("expected " + range.str() + ", got '" + s + "'");
  }
  return v;
}

// Objects that are active in the hierarchy and either carry this name or a
// component of the behaviour of this name.
int countLive(Runtime& rt, const std::string& nameOrBehaviour) {
  // A registered type name takes precedence: objects that merely carry that name are then not
  // counted. An object counts once, however many components of the type it has.
  const TypeInfo* type = TypeRegistry::instance().find(nameOrBehaviour);
  int n = 0;
  auto visit = [&](SceneObject& root) {
    forEachInTree(root, [&](SceneObject& o) {
      // The scene's root is only a container here and is left out of the count.
      if (&o == &root || !o.activeInHierarchy()) return;
      if (type ? o.component(*type) != nullptr : o.name() == nameOrBehaviour) ++n;
    });
  };
  // There may be no active scene; the persistent one is counted in either case.
  if (rt.activeScene()) visit(rt.activeScene()->root());
  visit(rt.persistentScene().root());
  return n;
}

int toInt(const std::string& s, const char* what) {
  const double v = toNumber(s, what);
  // Whole values in any notation pass, so "1e3" gives 1000 and "2.5" is refused. The range is
  // tested before the cast because converting a double that does not fit an int is undefined. The
  // test is symmetric, so -2147483648 is refused too.
  if (v != std::floor(v) || std::fabs(v) > 2147483647.0) throw ScriptError(std::string("expected ") + what + ", got '" + s + "'");
  return static_cast<int>(v);
}

HeadlessDevice& headless(Runtime& rt) {
  auto* d = dynamic_cast<HeadlessDevice*>(&rt.device().underlying());
  if (!d) throw ScriptError("this command needs the headless device");
  return *d;
}

// Commands whose effect reaches the game only through input, frames or the device
// (all of which a session recording sees anyway), and commands that only look.
bool actsDirectly(const std::string& name) {
  // Names not listed here, including those added through addCommand, count as acting directly and
  // are passed to the frame observer. A new command that only looks or goes through input must be
  // added to this set, unless its name starts with "expect-".
  static const std::set<std::string, std::less<>> throughRecordedPaths = {
      "wait", "frames", "tap", "drag", "key", "touches", "app", "network", "memory", "permission", "clock",
      "advance-clock", "browser", "dump", "prefs", "log", "shot"};
  // rfind from position 0 can match only at the start, so this is a prefix test.
  return name.rfind("expect-", 0) != 0 && !throughRecordedPaths.contains(name);
}

// Text is shown in quotes, which keeps the text "5" apart from the number 5 in a failure message.
std::string shown(const nlohmann::json& j) { return j.is_string() ? "\"" + j.get<std::string>() + "\"" : j.dump(); }

void expectMatch(const nlohmann::json& actual, const std::string& expected, const std::string& what) {
  if (!matches(actual, expected)) throw CheckFailed(what + " is " + shown(actual) + ", expected " + expected);
}

void expectRange(double v, const std::string& lo, const std::string& hi, const std::string& what) {
  const double a = toNumber(lo, "a number"), b = toNumber(hi, "a number");
  // Both ends are inclusive, and the small slack absorbs rounding: 0.1 + 0.2, slightly above 0.3
  // as a double, still passes an upper end of 0.3.
  if (v < a - 1e-9 || v > b + 1e-9) throw CheckFailed(what + " is " + std::to_string(v) + ", expected " + lo + ".." + hi);
}

bool logContains(const ScriptRunner::Context& c, const std::string& text) {
  const auto& h = log().history();
  // The search begins at the mark kept in the context, so earlier log lines do not satisfy or
  // break a check. The text may stand anywhere in a line, with case counting.
  for (std::size_t i = log().indexOf(c.logStart); i < h.size(); ++i)
    if (h[i].text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, std::ostream& out) : rt_(runtime), out_(out) { addBuiltins(); }

void ScriptRunner::addCommand(std::string name, int minArgs, int maxArgs, Command command) {
  // Adding a name that exists replaces the earlier command, built-in ones included. A negative
  // maxArgs means no upper limit.
  commands_[std::move(name)] = {minArgs, maxArgs, std::move(command)};
}

int ScriptRunner::runFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The overloads with an error code do not throw; a path that is missing or cannot be examined
  // simply counts as no regular file.
  if (!std::filesystem::is_regular_file(file, ec)) {
    out_ << file.string() << ": not a script file" << (std::filesystem::is_directory(file, ec) ? " (a folder)" : "") << "\n";
    return 2;
  }
  // When the size cannot be read, file_size returns the largest possible value, so such a file is
  // refused here as well.
  if (std::filesystem::file_size(file, ec) > kMaxScriptBytes) {
    out_ << file.string() << ": larger than " << kMaxScriptBytes << " bytes, not a script\n";
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out_ << file.string() << ": cannot read the script\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  return runText(text.str(), file.string());
}

int ScriptRunner::runText(std::string_view text, const std::string& label) {
  std::vector<ParseError> errors;
  const std::vector<Line> lines = parseScript(text, errors);
  for (const auto& e : errors) out_ << label << ":" << e.line << ": " << e.message << "\n";
  // All parse errors are printed before giving up, whereas the check below stops at the first bad
  // line.
  if (!errors.empty()) return 2;
  // Check every command name and argument count before running anything.
  for (const Line& l : lines) {
    auto it = commands_.find(l.words[0]);
    // The command name is words[0] and does not count as an argument. Reading it relies on
    // parseScript returning no line without words.
    const int n = static_cast<int>(l.words.size()) - 1;
    if (it == commands_.end()) {
      out_ << label << ":" << l.number << ": unknown command '" << l.words[0] << "'\n";
      return 2;
    }
    if (n < it->second.minArgs || (it->second.maxArgs >= 0 && n > it->second.maxArgs)) {
      // Limits 2 and 2 read as "2", 1 and 3 as "1 to 3", and 1 and -1 as "1 or more".
      out_ << label << ":" << l.number << ": '" << l.words[0] << "' takes " << it->second.minArgs
           << (it->second.maxArgs == it->second.minArgs ? "" : (it->second.maxArgs < 0 ? " or more" : " to " + std::to_string(it->second.maxArgs)))
           << " arguments, got " << n << "\n";
      return 2;
    }
  }
  // One context serves the whole script, so expect-log on the last line still finds what the first
  // line logged.
  Context ctx{rt_, out_, log().mark()};
  for (const Line& l : lines) {
    const std::vector<std::string> args(l.words.begin() + 1, l.words.end());
    // The observer hears of the command before it runs, so it is told even of one that then fails.
    if (FrameObserver* observer = rt_.frameObserver(); observer && actsDirectly(l.words[0]))
      observer->command(rt_, l.words);
    try {
      commands_.at(l.words[0]).run(ctx, args);
    } catch (const CheckFailed& e) {
      out_ << label << ":" << l.number << ": " << l.words[0] << " failed: " << e.what() << "\n";
      return 1;
    } catch (const std::exception& e) {
      out_ << label << ":" << l.number << ": " << l.words[0] << ": " << e.what() << "\n";
      return 2;
    }
  }
  return 0;
}

void ScriptRunner::runCommand(const std::vector<std::string>& words) {
  if (words.empty()) throw ScriptError("no command");
  const auto it = commands_.find(words[0]);
  if (it == commands_.end()) throw ScriptError("unknown command '" + words[0] + "'");
  // The log mark is taken anew for each call, so expect-log run this way looks only from this
  // command on. Exceptions go to the caller, and the frame observer is not told.
  Context ctx{rt_, out_, log().mark()};
  it->second.run(ctx, std::vector<std::string>(words.begin() + 1, words.end()));
}

void ScriptRunner::tapAt(Runtime& rt, Vec2 point) {
  rt.input().queuePointer({PointerPhase::Down, point, 0});
  // The press gets a frame of its own before the release is queued, so the game sees the pointer
  // held down for a frame. A tap costs two frames.
  rt.advanceFixed();
  rt.input().queuePointer({PointerPhase::Up, point, 0});
  rt.advanceFixed();
}

void ScriptRunner::addBuiltins() {
  // ---- time
  // Bounds: a day of frames at most, and a time scale a float holds with room to spare.
  addCommand("wait", 1, 1, [](Context& c, const auto& a) { c.runtime.runSeconds(toNumberIn(a[0], "seconds", 0, 86400)); });
  addCommand("frames", 1, 1, [](Context& c, const auto& a) {
    // 86400 * 60 is 5184000, which fits an int. A fraction is cut off: 2.7 runs 2 frames.
    c.runtime.runFrames(static_cast<int>(toNumberIn(a[0], "a frame count", 0, 86400 * 60)));
  });
  addCommand("timescale", 1, 1, [](Context& c, const auto& a) {
    c.runtime.clock().setTimeScale(static_cast<float>(toNumberIn(a[0], "a time scale", 0, 100)));
  });
  // ---- input
  addCommand("tap", 1, 1, [](Context& c, const auto& a) {
    SceneObject& o = findObject(c.runtime, a[0]);
    // The tap is queued as a pointer event at the object's position and is not delivered to the
    // object itself.
    const Vec3 p = o.position();
    tapAt(c.runtime, {p.x, p.y});
  });
  addCommand("drag", 3, 3, [](Context& c, const auto& a) {
    SceneObject& o = findObject(c.runtime, a[0]);
    const Vec3 p = o.position();
    // Both offsets are read before the press is queued, so a bad number throws without leaving the
    // pointer down.
    const float dx = static_cast<float>(toNumber(a[1], "dx")), dy = static_cast<float>(toNumber(a[2], "dy"));
    Input& in = c.runtime.input();
    in.queuePointer({PointerPhase::Down, {p.x, p.y}, 0});
    c.runtime.advanceFixed();
    constexpr int kSteps = 10;  // a drag is a few moves over several frames, as a finger would
    // Starting at 1 makes the last move land exactly on the end point, where the pointer is then
    // released. With dx = 50 the moves lie at 5, 10, ... 50, and the whole drag takes 12 frames.
    for (int i = 1; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      in.queuePointer({PointerPhase::Move, {p.x + dx * t, p.y + dy * t}, 0});
      c.runtime.advanceFixed();
    }
    in.queuePointer({PointerPhase::Up, {p.x + dx, p.y + dy}, 0});
    c.runtime.advanceFixed();
  });
  addCommand("key", 1, 1, [](Context& c, const auto& a) {
    c.runtime.input().queueKeyPress(a[0]);
    // Press and release fall into separate frames, as for a tap.
    c.runtime.advanceFixed();
    c.runtime.input().queueKeyRelease(a[0]);
    c.runtime.advanceFixed();
  });
  addCommand("touches", 1, 1, [](Context& c, const auto& a) { c.runtime.input().setTouchCount(toInt(a[0], "a touch count")); });
  // ---- calls
  addCommand("call", 1, -1, [](Context& c, const auto& a) {
    auto [comp, op] = findMember(c.runtime, a[0]);
    const OperationInfo* info = comp->type().operation(op);
    // Looked up before the arguments are examined, because the operation's description decides how
    // many there may be and how they are parsed.
    if (!info) throw ScriptError(comp->type().name + " has no operation '" + op + "'");
    // Handed to parseOpArg so that an argument naming an object can use the same path forms as the
    // commands.
    auto find = [&](const std::string& p) { return &findObject(c.runtime, p); };
    const std::size_t given = a.size() - 1;
    // Operations with several arguments describe them in args and are called through callWithArgs.
    // Those with none or one use the single arg and go through the component's call() further
    // down.
    if (info->args.size() > 1) {
      if (given != info->args.size())
        throw ScriptError(op + " takes " + std::to_string(info->args.size()) + " arguments, got " + std::to_string(given));
      std::vector<OpArg> args;
      for (std::size_t i = 0; i < given; ++i) {
        try {
          // a[0] names the operation, so argument i is at a[i + 1]. The error message counts from
          // 1.
          args.push_back(parseOpArg(info->args[i], nlohmann::json(a[i + 1]), find));
        } catch (const FieldError& e) {
          throw ScriptError("argument " + std::to_string(i + 1) + ": " + e.what());
        }
      }
      info->callWithArgs(*comp, args);
      return;
    }
    if (info->arg != ArgKind::None && given < 1) throw ScriptError(op + " takes " + argKindName(info->arg));
    // At most one argument is left to allow here, and none when the operation takes none. Too few
    // has been ruled out just above.
    if (given > (info->arg == ArgKind::None ? 0u : 1u))
      throw ScriptError(op + " takes " + (info->arg == ArgKind::None ? std::string("no argument") : argKindName(info->arg)) +
                        ", got " + std::to_string(given) + " arguments");
    const OpArg arg = given == 1 ? parseOpArg(info->arg, nlohmann::json(a[1]), find) : OpArg{};
    comp->call(op, arg);
  });
  addCommand("scene", 1, 1, [](Context& c, const auto& a) {
    if (!c.runtime.scenes().has(a[0])) throw ScriptError("no scene '" + a[0] + "' in the build list");
    c.runtime.scenes().load(a[0]);
    // The load is judged after one frame has run, not straight after the request.
    c.runtime.advanceFixed();
    // (A replay holds the frame back: the scene comes with the replay's next frame.)
    if (!c.runtime.framesHeld() && c.runtime.activeSceneName() != a[0]) throw ScriptError("scene '" + a[0] + "' did not load (see the log)");
  });
  // ---- the device
  addCommand("network", 1, 1, [](Context& c, const auto& a) {
    if (a[0] != "on" && a[0] != "off") throw ScriptError("network takes on or off");
    headless(c.runtime).setNetworkReachable(a[0] == "on");
  });
  addCommand("browser", 1, 1, [](Context& c, const auto& a) {
    if (a[0] != "works" && a[0] != "fails") throw ScriptError("browser takes works or fails");
    headless(c.runtime).setBrowserFailure(a[0] == "fails" ? "the browser could not be started" : "");
  });
  addCommand("memory", 1, 1, [](Context& c, const auto& a) { headless(c.runtime).setMemoryMB(toInt(a[0], "megabytes")); });
  addCommand("permission", 2, 2, [](Context& c, const auto& a) {
    PermissionStatus s;
    if (a[1] == "granted") s = PermissionStatus::Granted;
    else if (a[1] == "denied") s = PermissionStatus::Denied;
    else if (a[1] == "shouldask") s = PermissionStatus::ShouldAsk;
    else throw ScriptError("permission answers are granted, denied or shouldask");
    headless(c.runtime).setPermissionAnswer(a[0], s);
    headless(c.runtime).setPermissionStatus(a[0], s);
  });
  addCommand("clock", 1, 1, [](Context& c, const auto& a) {
    // Parsing yields nothing for text that is no date, so the clock is left alone in that case.
    auto t = parseIsoDateTime(a[0]);
    if (!t) throw ScriptError("not an ISO date and time: '" + a[0] + "'");
    headless(c.runtime).setClock(*t);
  });
  addCommand("advance-clock", 1, 1, [](Context& c, const auto& a) {
    // Negative hours are accepted, so a script can ask for the clock to be set back.
    headless(c.runtime).advanceClock(toNumberIn(a[0], "hours", -1e6, 1e6));
  });
  addCommand("app", 1, 1, [](Context& c, const auto& a) {
    if (a[0] != "pause" && a[0] != "resume") throw ScriptError("app takes pause or resume");
    c.runtime.setPaused(a[0] == "pause");
    // One frame runs after the switch, so the next command meets a game that has already had a
    // frame in the new state.
    c.runtime.advanceFixed();
  });
  // ---- stored data
  addCommand("set-pref", 2, 2, [](Context& c, const auto& a) { c.runtime.prefs().setInt(a[0], toInt(a[1], "an integer")); });
  // The value is handed on as text even when it looks like a number; set-pref is the one that
  // stores integers.
  addCommand("set-pref-text", 2, 2, [](Context& c, const auto& a) { c.runtime.prefs().setString(a[0], a[1]); });
  // ---- checks
  addCommand("expect-active", 2, 2, [](Context& c, const auto& a) {
    SceneObject& o = findObject(c.runtime, a[0]);
    expectMatch(o.activeInHierarchy(), a[1], "'" + o.path() + "' active");
  });
  addCommand("expect-text", 2, 2, [](Context& c, const auto& a) {
    SceneObject& o = findObject(c.runtime, a[0]);
    expectMatch(componentProperty(o, "Text.text"), a[1], "text of '" + o.path() + "'");
  });
  addCommand("expect-sprite", 2, 2, [](Context& c, const auto& a) {
    SceneObject& o = findObject(c.runtime, a[0]);
    const nlohmann::json d = dumpObject(o)["components"];
    // An object holding both components is judged by its Image.
    const char* holder = d.contains("Image") ? "Image" : (d.contains("SpriteRenderer") ? "SpriteRenderer" : nullptr);
    // Having neither is a mistake in the script, not a failed check, so runText gives 2 for it.
    if (!holder) throw ScriptError("'" + o.path() + "' has no Image or SpriteRenderer");
    expectMatch(d[holder]["sprite"], a[1], "sprite of '" + o.path() + "'");
  });
  addCommand("expect-component", 3, 3, [](Context& c, const auto& a) {
    SceneObject& o = findObject(c.runtime, a[0]);
    expectMatch(componentProperty(o, a[1]), a[2], a[1] + " of '" + o.path() + "'");
  });
  addCommand("expect-drawn-size", 3, 3, [](Context& c, const auto& a) {
    SceneObject& o = findObject(c.runtime, a[0]);
    const double minWidth = toNumberIn(a[1], "a width", 0, 1e6), minHeight = toNumberIn(a[2], "a height", 0, 1e6);
    // The object's rectangle under its world transform (turns in 3D projected flat).
    const Affine2 t = worldAffine(o);
    // This is the upright box around the turned rectangle. A 100 x 40 object turned by 90 degrees
    // has a = d = 0 and b and c of size 1, so w is 40 and h is 100. The absolute values keep
    // mirrored objects from counting as negative.
    const double w = static_cast<double>(std::fabs(t.a * o.size().x) + std::fabs(t.c * o.size().y));
    const double h = static_cast<double>(std::fabs(t.b * o.size().x) + std::fabs(t.d * o.size().y));
    // Both sides must reach their minimum; a large width does not make up for a small height.
    if (w < minWidth || h < minHeight)
      throw CheckFailed("'" + o.path() + "' is drawn " + std::to_string(w) + " x " + std::to_string(h) + ", expected at least " +
                        a[1] + " x " + a[2]);
  });
  addCommand("expect-field", 2, 2, [](Context& c, const auto& a) {
    auto [comp, field] = findMember(c.runtime, a[0]);
    expectMatch(fieldValue(*comp, field), a[1], a[0]);
  });
  addCommand("expect-field-range", 3, 3, [](Context& c, const auto& a) {
    auto [comp, field] = findMember(c.runtime, a[0]);
    const nlohmann::json v = fieldValue(*comp, field);
    // Tested before get<double>(), which would throw a JSON type error that does not name the
    // field.
    if (!v.is_number()) throw ScriptError(a[0] + " is not a number");
    expectRange(v.get<double>(), a[1], a[2], a[0]);
  });
  addCommand("expect-count", 2, 2, [](Context& c, const auto& a) {
    const int expected = toInt(a[1], "a count");
    const int n = countLive(c.runtime, a[0]);
    // The message asks the registry again, as countLive did, so its wording matches what was
    // counted: components of a type or objects of a name.
    if (n != expected)
      throw CheckFailed("live objects " + std::string(TypeRegistry::instance().find(a[0]) ? "with " : "named ") + a[0] + ": " +
                        std::to_string(n) + ", expected " + a[1]);
  });
  addCommand("expect-scene", 1, 1, [](Context& c, const auto& a) {
    expectMatch(c.runtime.activeSceneName(), a[0], "the active scene");
  });
  addCommand("expect-pref", 2, 2, [](Context& c, const auto& a) {
    // The value is const, and nlohmann's const operator[] is undefined for a key that is absent.
    // toJson therefore has to supply both "ints" and "strings", even when they are empty.
    const nlohmann::json all = c.runtime.prefs().toJson();
    nlohmann::json v = nullptr;
    // Integers are searched first, so a key present in both groups is compared by its integer.
    if (all["ints"].contains(a[0])) v = all["ints"][a[0]];
    else if (all["strings"].contains(a[0])) v = all["strings"][a[0]];
    else throw CheckFailed("pref '" + a[0] + "' is absent, expected " + a[1]);
    expectMatch(v, a[1], "pref '" + a[0] + "'");
  });
  addCommand("expect-pref-range", 3, 3, [](Context& c, const auto& a) {
    // Presence is tested first, so an absent pref fails as absent instead of being compared by
    // whatever getInt returns for it.
    if (!c.runtime.prefs().hasKey(a[0])) throw CheckFailed("pref '" + a[0] + "' is absent");
    expectRange(c.runtime.prefs().getInt(a[0]), a[1], a[2], "pref '" + a[0] + "'");
  });
  addCommand("expect-no-pref", 1, 1, [](Context& c, const auto& a) {
    if (c.runtime.prefs().hasKey(a[0])) throw CheckFailed("pref '" + a[0] + "' is present");
  });
  addCommand("expect-log", 1, 1, [](Context& c, const auto& a) {
    if (!logContains(c, a[0])) throw CheckFailed("no log line contains \"" + a[0] + "\"");
  });
  addCommand("expect-no-log", 1, 1, [](Context& c, const auto& a) {
    // Only lines logged so far are seen, so this check belongs after the step that might log.
    if (logContains(c, a[0])) throw CheckFailed("a log line contains \"" + a[0] + "\"");
  });
  addCommand("expect-url", 1, 1, [](Context& c, const auto& a) {
    // The device's whole list is searched, with no start mark as for the log: an address opened
    // before this script can satisfy the check. The toast and vibration checks work the same way.
    for (const auto& u : headless(c.runtime).openedUrls())
      if (u.find(a[0]) != std::string::npos) return;
    throw CheckFailed("no opened address contains \"" + a[0] + "\"");
  });
  addCommand("expect-toast", 1, 1, [](Context& c, const auto& a) {
    for (const auto& t : headless(c.runtime).toasts())
      if (t.text.find(a[0]) != std::string::npos) return;
    throw CheckFailed("no toast contains \"" + a[0] + "\"");
  });
  addCommand("expect-vibrate", 1, 1, [](Context& c, const auto& a) {
    const int ms = toInt(a[0], "milliseconds");
    for (int v : headless(c.runtime).vibrations())
      if (v == ms) return;
    throw CheckFailed("no vibration of " + a[0] + " ms");
  });
  // ---- output
  addCommand("dump", 1, 1, [](Context& c, const auto& a) { c.out << dumpObject(findObject(c.runtime, a[0])).dump() << "\n"; });
  addCommand("prefs", 0, 0, [](Context& c, const auto&) { c.out << c.runtime.prefs().toJson().dump() << "\n"; });
  addCommand("log", 0, 0, [](Context& c, const auto&) {
    // Prints the entire history, including lines from before the script that expect-log leaves
    // out.
    for (const auto& m : log().history()) c.out << "[" << logKindName(m.kind) << "] " << m.text << "\n";
  });
  addCommand("shot", 1, 1, [](Context& c, const auto& a) {
    std::string error;
    // No size is given, so the picture has the default 540 x 960.
    if (!saveFramePicture(c.runtime, a[0], error)) throw ScriptError("cannot save the picture: " + error);
    c.out << "picture saved: " << a[0] << "\n";
  });
}

}  // namespace engine::script
