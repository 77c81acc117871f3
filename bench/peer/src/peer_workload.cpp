/*
 * Keeps the workload's switches and counters in two function-local statics, so the option parsing,
 * the running scene and the result text share one instance of each. The switches have to be set
 * before the components that read them are enabled.
 */
#include "bench/peer/src/peer_workload.h"

#include <charconv>
#include <cstring>

namespace peer {

WorkloadParts& workloadParts() {
  static WorkloadParts parts;
  return parts;
}

WorkloadCounters& workloadCounters() {
  static WorkloadCounters counters;
  return counters;
}

// Names are applied one by one, so those ahead of an unknown name are already switched off when
// this returns false.
bool leaveOut(const std::vector<std::string>& names, std::string& error) {
  WorkloadParts& p = workloadParts();
  for (const std::string& n : names) {
    if (n == "label") p.label = false;
    else if (n == "tweens") p.tweens = false;
    else if (n == "routines") p.routines = false;
    else if (n == "emojis") p.emojis = false;
    else {
      error = "--without takes label, tweens, routines or emojis, not '" + n + "'";
      return false;
    }
  }
  return true;
}

std::string leftOutList() {
  const WorkloadParts& p = workloadParts();
  std::string out;
  auto add = [&](bool kept, const char* name) {
    if (kept) return;
    if (!out.empty()) out += ',';
    out += name;
  };
  // The order of these calls is what sorts the list: leaving out tweens and label gives
  // "label,tweens".
  add(p.emojis, "emojis");
  add(p.label, "label");
  add(p.routines, "routines");
  add(p.tweens, "tweens");
  return out.empty() ? "-" : out;
}

std::string countersText() {
  const WorkloadCounters& c = workloadCounters();
  // The live objects: the scene as loaded, plus the emojis alive now.
  const std::int64_t nodes = c.sceneObjects + c.emojisSpawned - c.emojisDestroyed;
  return "nodes=" + std::to_string(nodes) + " emojis_spawned=" + std::to_string(c.emojisSpawned) +
         " tween_restarts=" + std::to_string(c.tweenRestarts) + " routine_fires=" + std::to_string(c.routineFires) +
         " coins=" + std::to_string(c.coins);
}

bool takeScaleOption(std::vector<char*>& args, int& scale, std::string& error) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (std::strcmp(args[i], "--scale") != 0) continue;
    const char* v = i + 1 < args.size() ? args[i + 1] : nullptr;
    int n = 0;
    const char* end = v ? v + std::strlen(v) : nullptr;
    // A missing value, trailing characters as in "4x", and an empty or overflowing number are
    // refused; the last two leave n at 0.
    if (!v || std::from_chars(v, end, n).ptr != end || n < 1 || n > 64) {
      error = "--scale takes a whole number from 1 to 64";
      return false;
    }
    scale = n;
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    // The next argument has moved into slot i, so step back to examine it; a repeated option
    // therefore overrides the earlier one.
    --i;
  }
  return true;
}

}  // namespace peer
