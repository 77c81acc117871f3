#include "engine/replay/session_recorder.h"


#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/replay/state_digest.h"

namespace engine {
namespace {

constexpr std::size_t kWriteOutBytes = 64 * 1024;

const char* phaseName(PointerPhase p) { return p == PointerPhase::Down ? "d" : p == PointerPhase::Move ? "m" : "u"; }

}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file) : file_(std::move(file)) {}

SessionRecorder::~SessionRecorder() {
  if (rt_ && rt_->frameObserver() == this) rt_->setFrameObserver(nullptr);
  writeOut();
}

void SessionRecorder::begin(const ReplayHeader& header) {
  buffer_ = std::string(kReplayMagic) + "\n" + headerLine(header) + buffer_;
  begun_ = true;
}

void SessionRecorder::attach(Runtime& rt) {
  rt_ = &rt;
  rt.setFrameObserver(this);
}

std::uint64_t SessionRecorder::frame() const { return rt_ ? rt_->clock().frameCount() : 0; }

void SessionRecorder::add(const char* kind, nlohmann::json args) {
  if (finished_) return;
  buffer_ += entryLine({frame(), kind, std::move(args)});
  if (buffer_.size() >= kWriteOutBytes) writeOut();
}

void SessionRecorder::beforeFrame(Runtime& rt, std::int64_t realMicros) {
  // Headless frames take the clock's fixed steps; only a change of step is written.
  const std::int64_t step = realMicros == rt.clock().nextFixedStepMicros() ? 0 : realMicros;
  if (step != lastStep_) {
    add(replay_kind::kFrameTime, step == 0 ? nlohmann::json::array({"fixed"}) : nlohmann::json::array({realMicros}));
    lastStep_ = step;
  }
  const Input& in = rt.input();
  for (const PointerInput& p : in.queuedPointer())
    add(replay_kind::kPointer, {phaseName(p.phase), p.position.x, p.position.y, p.id});
  for (const std::string& k : in.queuedPresses()) add(replay_kind::kKeyPress, {k});
  for (const std::string& k : in.queuedReleases()) add(replay_kind::kKeyRelease, {k});
  if (in.touchCount() != lastTouches_) {
    lastTouches_ = in.touchCount();
    add(replay_kind::kTouches, {lastTouches_});
  }
}

void SessionRecorder::afterFrame(Runtime& rt) {
  const std::uint64_t f = stateFingerprint(rt);
  if (fingerprinted_ && f == lastFingerprint_) return;
  fingerprinted_ = true;
  lastFingerprint_ = f;
  add(replay_kind::kFingerprint, {hex64(f)});
}

void SessionRecorder::pauseChanged(Runtime&, bool paused) {
  add(replay_kind::kPause, {paused});
  if (paused) writeOut();  // the app may not come back
}

void SessionRecorder::command(Runtime&, const std::vector<std::string>& words) { add(replay_kind::kCommand, words); }

void SessionRecorder::reading(const std::string& key, std::uint64_t call, const std::string& value) {
  add(replay_kind::kDevice, {key, call, value});
}

void SessionRecorder::permissionAnswer(std::uint64_t request, PermissionStatus status, bool inCall) {
  add(replay_kind::kPermission, {request, permissionStatusName(status), inCall});
}

void SessionRecorder::finish(Runtime& rt) {
  if (finished_) return;
  buffer_ += endLine(rt.clock().frameCount(), finalStateHash(rt));
  finished_ = true;
  writeOut();
  if (rt_ && rt_->frameObserver() == this) rt_->setFrameObserver(nullptr);
  rt_ = nullptr;
}

void SessionRecorder::writeOut() {
  if (writeFailed_ || !begun_ || buffer_.empty()) return;
  FileOpResult r = out_.isOpen() ? FileOpResult{} : out_.open(file_);
  if (r.ok) r = out_.append(buffer_);
  if (!r.ok) {
    log().warning("replay: cannot write " + file_.string() + " (" + r.error +
                  "); the rest of this session is not recorded");
    writeFailed_ = true;
  }
  buffer_.clear();
}

}  // namespace engine
