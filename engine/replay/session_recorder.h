#pragma once
// Records a session into one replay file as it runs (see replay_log.h): the
// header first, then what each frame received, in a buffer written out every
// 64 KiB, when the app goes to the background and when the session ends, so a
// crashed session still leaves most of its replay behind.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/frame_observer.h"
#include "engine/core/input.h"
#include "engine/prefs/safe_files.h"
#include "engine/replay/recording_device.h"
#include "engine/replay/replay_log.h"

namespace engine {

class SessionRecorder final : public FrameObserver, public DeviceReadings {
 public:
  // Device readings may come in before begin(); the file starts with the header.
  explicit SessionRecorder(std::filesystem::path file);
  ~SessionRecorder() override;

  // From now on the recorder sees `rt`'s frames.
  void attach(Runtime& rt);
  // The session's start, known once the game is set up; nothing is written before it.
  void begin(const ReplayHeader& header);
  // Writes the end line with the final state's hash; nothing is recorded after it.
  void finish(Runtime& rt);
  const std::filesystem::path& file() const { return file_; }

  void beforeFrame(Runtime& rt, std::int64_t realMicros) override;
  void afterFrame(Runtime& rt) override;
  void pauseChanged(Runtime& rt, bool paused) override;
  void command(Runtime& rt, const std::vector<std::string>& words) override;
  void reading(const std::string& key, std::uint64_t call, const std::string& value) override;
  void permissionAnswer(std::uint64_t request, PermissionStatus status, bool inCall) override;

 private:
  void add(const char* kind, nlohmann::json args);
  void addPointer(const PointerInput& p);
  void append(std::string_view line);  // a whole line, written out when enough is kept
  void writeOut();
  std::uint64_t frame() const;

  std::filesystem::path file_;
  Runtime* rt_ = nullptr;
  std::string buffer_;
  bool begun_ = false;
  bool finished_ = false;
  bool writeFailed_ = false;
  AppendFile out_;
  std::int64_t lastStep_ = -1;  // -1: nothing yet; 0: fixed steps; else the last frame time written
  int lastTouches_ = 0;
  std::uint64_t lastFingerprint_ = 0;
  bool fingerprinted_ = false;
};

}  // namespace engine
