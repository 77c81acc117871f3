/*
 * Feeds a parsed replay into a live Runtime and notes where the two sessions part. Each round is
 * prepareFrame, then the runtime's advance with the returned step, then checkFrame; runToEnd loops
 * over these, and a caller that drives the frames itself must keep that order. The player holds a
 * reference to the log and pointers to its entries, so the log must outlive it unchanged.
 */
#include "engine/replay/replay_player.h"

#include "engine/log/log.h"
#include "engine/replay/state_digest.h"

namespace engine {

using namespace replay_kind;

ReplayPlayer::ReplayPlayer(const ReplayLog& log, Runtime& rt, ReplayDevice& device, CommandRunner commands)
    : log_(log), rt_(rt), device_(device), commands_(std::move(commands)) {
  for (const ReplayEntry& e : log.entries) {
    if (e.kind == kFingerprint) fingerprints_.push_back(&e);
    total_ = std::max(total_, e.frame);
  }
  // A session that did not finish ends with its last recorded frame.
  if (log.endFrames) total_ = *log.endFrames;
}

std::optional<std::int64_t> ReplayPlayer::prepareFrame() {
  const std::uint64_t frame = rt_.clock().frameCount();
  device_.deliverAnswersDue(frame);
  while (next_ < log_.entries.size() && log_.entries[next_].frame <= frame) apply(log_.entries[next_++]);
  // Tested after the entries are applied, so with total_ at 100 an entry tagged 100 still takes
  // effect before play ends.
  if (frame >= total_) return std::nullopt;
  return step_ == 0 ? rt_.clock().nextFixedStepMicros() : step_;
}

void ReplayPlayer::apply(const ReplayEntry& e) {
  const nlohmann::json& a = e.args;
  try {
    if (e.kind == kFrameTime) {
      // The step stays in force until the next entry of this kind, because the recorder writes one
      // only when the step changes.
      step_ = a.at(0).is_string() ? 0 : a.at(0).get<std::int64_t>();
    } else if (e.kind == kPointer) {
      const std::string phase = a.at(0).get<std::string>();
      rt_.input().queuePointer({phase == "d" ? PointerPhase::Down : phase == "m" ? PointerPhase::Move : PointerPhase::Up,
                                {a.at(1).get<float>(), a.at(2).get<float>()},
                                a.at(3).get<int>()});
    } else if (e.kind == kKeyPress) {
      rt_.input().queueKeyPress(a.at(0).get<std::string>());
    } else if (e.kind == kKeyRelease) {
      rt_.input().queueKeyRelease(a.at(0).get<std::string>());
    } else if (e.kind == kTouches) {
      rt_.input().setTouchCount(a.at(0).get<int>());
    } else if (e.kind == kPause) {
      rt_.setPaused(a.at(0).get<bool>());
    } else if (e.kind == kCommand) {
      rt_.holdFrames(true);
      try {
        commands_(a.get<std::vector<std::string>>());
      } catch (...) {
        // The hold is released before the error goes on to the outer handler, or the frames after
        // a failed command would stay held.
        rt_.holdFrames(false);
        throw;
      }
      rt_.holdFrames(false);
    }
  } catch (const std::exception& ex) {
    // An entry that cannot be applied costs a warning, and play goes on with the next one.
    log().warning("replay: frame " + std::to_string(e.frame) + ": " + e.kind + " " + a.dump() + " not applied: " + ex.what());
  }
}

void ReplayPlayer::checkFrame() {
  const std::uint64_t frame = rt_.clock().frameCount();
  // Fingerprints are recorded only when they change, so the last one stays in force: with entries
  // at 3 and 7, frames 4 to 6 are compared with the one from 3.
  while (nextFingerprint_ < fingerprints_.size() && fingerprints_[nextFingerprint_]->frame <= frame)
    expected_ = fingerprints_[nextFingerprint_++]->args.at(0).get<std::string>();
  if (divergedAt_ || expected_.empty()) return;
  const std::string actual = hex64(stateFingerprint(rt_));
  if (actual == expected_) return;
  divergedAt_ = frame;
  divergence_ = "state fingerprint " + actual + ", recorded " + expected_;
}

void ReplayPlayer::runToEnd() {
  while (const auto step = prepareFrame()) {
    rt_.advance(*step);
    checkFrame();
  }
}

}  // namespace engine
