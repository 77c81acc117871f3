#pragma once
// Plays a recorded session into a runtime built as the recorded one was (same
// seed, settings, data files and first scene, with a ReplayDevice): frame by
// frame it queues the recorded input, applies pauses and direct commands, runs
// the frame with the recorded real time and compares the state fingerprint with
// the recorded one. The first frame where they differ is kept; play goes on.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/replay/replay_device.h"
#include "engine/replay/replay_log.h"

namespace engine {

class ReplayPlayer {
 public:
  // Runs one recorded script command's direct effect (its frames are held back).
  using CommandRunner = std::function<void(const std::vector<std::string>& words)>;

  ReplayPlayer(const ReplayLog& log, Runtime& rt, ReplayDevice& device, CommandRunner commands);

  // Applies what reaches frame number frameCount() and returns its real time;
  // nullopt once every recorded frame has run.
  std::optional<std::int64_t> prepareFrame();
  // After the frame ran: compares its fingerprint with the recorded one.
  void checkFrame();
  // Every remaining frame, headless.
  void runToEnd();

  std::uint64_t totalFrames() const { return total_; }
  // The number (from one) of the first frame after which the state differed.
  std::optional<std::uint64_t> firstDivergentFrame() const { return divergedAt_; }
  const std::string& divergence() const { return divergence_; }  // what differed there

 private:
  void apply(const ReplayEntry& e);

  const ReplayLog& log_;
  Runtime& rt_;
  ReplayDevice& device_;
  CommandRunner commands_;
  std::uint64_t total_ = 0;
  std::size_t next_ = 0;                  // next entry to apply
  std::vector<const ReplayEntry*> fingerprints_;
  std::size_t nextFingerprint_ = 0;
  std::string expected_;                  // the recorded fingerprint in force
  std::int64_t step_ = 0;                 // 0: fixed steps
  std::optional<std::uint64_t> divergedAt_;
  std::string divergence_;
};

}  // namespace engine
