#include "engine/replay/session_recorder.h"

#include <charconv>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/replay/state_digest.h"

namespace engine {
namespace {

constexpr std::size_t kWriteOutBytes = 64 * 1024;

const char* phaseName(PointerPhase p) { return p == PointerPhase::Down ? "d" : p == PointerPhase::Move ? "m" : "u"; }

// The lines written most (a fingerprint after most frames that change the state,
// one per pointer event) are formatted straight into the buffer, in the text
// entryLine() gives them, without building JSON on the way: a few tens of
// nanoseconds instead of a few hundred.
void appendUnsigned(std::string& out, std::uint64_t v) {
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  out.append(text, end);
}
void appendHex(std::string& out, std::uint64_t v) {
  constexpr char kDigits[] = "0123456789abcdef";
  char text[16];
  for (int i = 15; i >= 0; --i, v >>= 4) text[i] = kDigits[v & 15];
  out.append(text, sizeof text);
}
// A coordinate as the JSON writer gives it: the shortest text that reads back to
// the same double, with ".0" on whole numbers. False when this library cannot.
bool appendCoordinate(std::string& out, float f) {
#if defined(__cpp_lib_to_chars)
  if (!std::isfinite(f)) return false;
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(f)).ptr;
  out.append(text, end);
  if (std::string_view(text, static_cast<std::size_t>(end - text)).find_first_of(".e") == std::string_view::npos)
    out += ".0";
  return true;
#else
  (void)out, (void)f;
  return false;
#endif
}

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
  for (const PointerInput& p : in.queuedPointer()) addPointer(p);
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
  if (finished_) return;
  appendUnsigned(buffer_, frame());
  buffer_ += " ";
  buffer_ += replay_kind::kFingerprint;
  buffer_ += " [\"";
  appendHex(buffer_, f);
  buffer_ += "\"]\n";
  if (buffer_.size() >= kWriteOutBytes) writeOut();
}

void SessionRecorder::addPointer(const PointerInput& p) {
  if (finished_) return;
  const std::size_t start = buffer_.size();
  appendUnsigned(buffer_, frame());
  buffer_ += " ";
  buffer_ += replay_kind::kPointer;
  buffer_ += " [\"";
  buffer_ += phaseName(p.phase);
  buffer_ += "\",";
  bool written = appendCoordinate(buffer_, p.position.x);
  if (written) {
    buffer_ += ",";
    written = appendCoordinate(buffer_, p.position.y);
  }
  if (!written) {  // not a plain number: the JSON writer says what it is
    buffer_.resize(start);
    add(replay_kind::kPointer, {phaseName(p.phase), p.position.x, p.position.y, p.id});
    return;
  }
  buffer_ += ",";
  buffer_ += std::to_string(p.id);
  buffer_ += "]\n";
  if (buffer_.size() >= kWriteOutBytes) writeOut();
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
