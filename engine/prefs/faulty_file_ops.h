#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/file_ops.h"

namespace engine {

// Thrown by FaultyFileOps to model the process dying mid-save. Whatever reached
// the disk before the throw stays there, as after a real crash.
struct SimulatedCrash : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Test double: real file operations (through `inner`), except that the N-th
// save step goes wrong. Save steps are the calls that change the disk:
// writeFile, fsyncFile, rename and fsyncDir, counted from 1 since the last
// failAt(). Other calls pass through uncounted.
class FaultyFileOps final : public FileOps {
public:
  enum class Fault {
    Fail,         // the step does nothing and reports an I/O error
    ShortWrite,   // writeFile leaves the first half of the data and reports an error
    NoSpace,      // writeFile leaves an empty file and reports "no space"
    CrashBefore,  // SimulatedCrash before the step does anything
    CrashDuring,  // writeFile leaves half the data, then SimulatedCrash; other steps as CrashBefore
    CrashAfter,   // the step completes, then SimulatedCrash
  };

  explicit FaultyFileOps(std::shared_ptr<FileOps> inner = posixFileOps());

  void failAt(int step, Fault fault);  // step <= 0 disarms
  void setReadFailure(bool failReads) { failReads_ = failReads; }
  // Every rename fails, save steps or not (a file that cannot be set aside).
  void setRenameFailure(bool failRenames) { failRenames_ = failRenames; }

  // Names of the save steps attempted since the last failAt(), in order.
  const std::vector<std::string>& steps() const { return steps_; }

  ReadResult read(const std::filesystem::path& file) override;
  FileOpResult writeFile(const std::filesystem::path& file, std::string_view data) override;
  FileOpResult fsyncFile(const std::filesystem::path& file) override;
  FileOpResult rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  FileOpResult fsyncDir(const std::filesystem::path& dir) override;
  bool exists(const std::filesystem::path& path) override;
  FileOpResult remove(const std::filesystem::path& file) override;
  FileOpResult createDirectories(const std::filesystem::path& dir) override;
  std::vector<std::string> list(const std::filesystem::path& dir) override;

private:
  // Counts the step; returns true when this is the step that must go wrong.
  bool isFaultyStep(const char* name);
  template <typename Op>
  FileOpResult plainStep(const char* name, Op op);

  std::shared_ptr<FileOps> inner_;
  int faultStep_ = 0;
  Fault fault_ = Fault::Fail;
  bool failReads_ = false;
  bool failRenames_ = false;
  std::vector<std::string> steps_;
};

}  // namespace engine
