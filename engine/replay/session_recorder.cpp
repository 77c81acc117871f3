#include "engine/replay/session_recorder.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/replay/state_digest.h"

namespace engine {
namespace {

constexpr std::size_t kWriteOutBytes = 64 * 1024;

const char* phaseName(PointerPhase p) { return p == PointerPhase::Down ? "d" : p == PointerPhase::Move ? "m" : "u"; }

// The lines written most (a fingerprint after most frames that change the state,
// one per pointer event) are formatted on the stack and appended to the buffer
// at once, in the text entryLine() gives them, without building JSON on the way.
class LineText {
 public:
  // Starts the line of an entry: "FRAME KIND [".
  LineText(std::uint64_t frame, std::string_view kind) {
    integer(frame);
    text(" ");
    text(kind);
    text(" [");
  }
  void text(std::string_view s) {
    std::memcpy(end_, s.data(), s.size());
    end_ += s.size();
  }
  template <class Integer>
  void integer(Integer v) {
    end_ = std::to_chars(end_, std::end(text_), v).ptr;
  }
  void hex(std::uint64_t v) {
    constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 15; i >= 0; --i, v >>= 4) end_[i] = kDigits[v & 15];
    end_ += 16;
  }
  // A coordinate as the JSON writer gives it: the shortest text that reads back to
  // the same double, with ".0" on whole numbers. False when this library cannot.
  bool coordinate(float f) {
    if (!std::isfinite(f)) return false;
    // Whole numbers below 2^24 (taps of scripts and of a window at a whole scale)
    // are exact as integers; the rest take the shortest double text.
    if (std::abs(f) < 16777216.0f && f == std::trunc(f) && !(f == 0 && std::signbit(f))) {
      integer(static_cast<std::int32_t>(f));
      text(".0");
      return true;
    }
#if defined(__cpp_lib_to_chars)
    char* const start = end_;
    end_ = std::to_chars(end_, std::end(text_), static_cast<double>(f)).ptr;
    if (std::string_view(start, static_cast<std::size_t>(end_ - start)).find_first_of(".e") == std::string_view::npos)
      text(".0");
    return true;
#else
    return false;
#endif
  }
  std::string_view view() const { return {text_, static_cast<std::size_t>(end_ - text_)}; }

 private:
  // The longest line: a 20-digit frame, the kind, two 24-character doubles, an id.
  char text_[128];
  char* end_ = text_;
};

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
  // Frames that bring no input and leave the compared state as it was would add
  // nothing to the file: the runtime leaves them out.
  rt.setFrameObserver(this, Runtime::ObservedFrames::WithNews);
}

std::uint64_t SessionRecorder::frame() const { return rt_ ? rt_->clock().frameCount() : 0; }

void SessionRecorder::add(const char* kind, nlohmann::json args) {
  if (finished_) return;
  append(entryLine({frame(), kind, std::move(args)}));
}

void SessionRecorder::append(std::string_view line) {
  buffer_ += line;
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
  LineText line(frame(), replay_kind::kFingerprint);
  line.text("\"");
  line.hex(f);
  line.text("\"]\n");
  append(line.view());
}

void SessionRecorder::addPointer(const PointerInput& p) {
  if (finished_) return;
  LineText line(frame(), replay_kind::kPointer);
  line.text("\"");
  line.text(phaseName(p.phase));
  line.text("\",");
  if (!line.coordinate(p.position.x) || (line.text(","), !line.coordinate(p.position.y))) {
    // not a plain number: the JSON writer says what it is
    add(replay_kind::kPointer, {phaseName(p.phase), p.position.x, p.position.y, p.id});
    return;
  }
  line.text(",");
  line.integer(p.id);
  line.text("]\n");
  append(line.view());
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
