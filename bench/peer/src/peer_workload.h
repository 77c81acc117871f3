#pragma once
// What the comparison workload leaves out (--without PART) and what it counted.
// The counters let a run show it did the same simulated work as the other
// runtimes: over the same number of frames they must match theirs.
#include <cstdint>
#include <string>
#include <vector>

namespace peer {

struct WorkloadParts {
  bool label = true;     // the coin label's text is set every frame
  bool tweens = true;    // 200 out-back tweens, re-issued when they finish
  bool routines = true;  // 50 one-second routines toggling a highlight
  bool emojis = true;    // the spawner and the frame players of its clones
};

struct WorkloadCounters {
  std::int64_t coins = 0;
  std::int64_t emojisSpawned = 0;
  std::int64_t emojisDestroyed = 0;
  std::int64_t tweenRestarts = 0;
  std::int64_t routineFires = 0;
  std::int64_t sceneObjects = 0;  // objects of the scene when it went live, the template included
};

WorkloadParts& workloadParts();
WorkloadCounters& workloadCounters();

// Turns off the parts named by --without options; false (and `error`) for an unknown name.
bool leaveOut(const std::vector<std::string>& names, std::string& error);
// The parts left out, sorted and joined by commas ("-" for none).
std::string leftOutList();
// "nodes=... emojis_spawned=... tween_restarts=... routine_fires=... coins=..."
std::string countersText();

// Takes "--scale N" out of the arguments (the game's command line does not know it):
// N copies of the scene's busy part, objects, tweens, routines and emojis (1, the
// default, is the scene the other runtimes run). False (and `error`) for a value
// that is not a whole number from 1 to 64.
bool takeScaleOption(std::vector<char*>& args, int& scale, std::string& error);

}  // namespace peer
