/*
 * Wraps another FileOps and makes one chosen step go wrong, either by returning a failure or by
 * throwing SimulatedCrash. File writes, both kinds of fsync and renames are recorded in steps_,
 * and the one whose position equals faultStep_ gets the fault; the others go to the inner object.
 * Reads, existence checks, removals, directory creation and listing are not counted. failReads_
 * and failRenames_ work apart from the step count.
 */
#include "engine/prefs/faulty_file_ops.h"

#include <utility>

namespace engine {

FaultyFileOps::FaultyFileOps(std::shared_ptr<FileOps> inner) : inner_(std::move(inner)) {}

// Counting restarts here and begins at 1, so a step of 3 hits the third counted operation from
// now; 0 or less injects nothing.
void FaultyFileOps::failAt(int step, Fault fault) {
  faultStep_ = step;
  fault_ = fault;
  steps_.clear();
}

// Records the step as well as testing it, so it must run exactly once per operation. The test is
// for equality, so the steps after the faulty one work normally again.
bool FaultyFileOps::isFaultyStep(const char* name) {
  steps_.emplace_back(name);
  return faultStep_ > 0 && static_cast<int>(steps_.size()) == faultStep_;
}

// These operations have no halfway state to imitate, so CrashDuring acts like CrashBefore, and
// ShortWrite and NoSpace act like Fail, without running `op`.
template <typename Op>
FileOpResult FaultyFileOps::plainStep(const char* name, Op op) {
  if (!isFaultyStep(name)) return op();
  switch (fault_) {
    case Fault::CrashBefore:
    case Fault::CrashDuring:
      throw SimulatedCrash(std::string("crash before ") + name);
    case Fault::CrashAfter: {
      // The real operation runs first, so its effect remains when the exception leaves.
      FileOpResult result = op();
      throw SimulatedCrash(std::string("crash after ") + name + (result ? "" : " (which failed)"));
    }
    case Fault::Fail:
    case Fault::ShortWrite:
    case Fault::NoSpace:
      break;
  }
  return FileOpResult::failure(std::string(name) + ": input/output error (injected)");
}

ReadResult FaultyFileOps::read(const std::filesystem::path& file) {
  if (failReads_) return {ReadStatus::Failed, {}, "cannot read " + file.string() + ": permission denied (injected)"};
  return inner_->read(file);
}

FileOpResult FaultyFileOps::writeFile(const std::filesystem::path& file, std::string_view data) {
  if (!isFaultyStep("writeFile")) return inner_->writeFile(file, data);
  // Rounds down: 5 bytes leave 2, and a single byte leaves none.
  const std::string_view half = data.substr(0, data.size() / 2);
  switch (fault_) {
    case Fault::Fail:
      return FileOpResult::failure("writeFile: input/output error (injected)");
    case Fault::ShortWrite:
      inner_->writeFile(file, half);
      return FileOpResult::failure("writeFile: short write (injected)");
    case Fault::NoSpace:
      inner_->writeFile(file, {});
      return FileOpResult::failure("writeFile: no space left on device (injected)");
    case Fault::CrashBefore:
      throw SimulatedCrash("crash before writeFile");
    case Fault::CrashDuring:
      inner_->writeFile(file, half);
      throw SimulatedCrash("crash during writeFile");
    case Fault::CrashAfter:
      inner_->writeFile(file, data);
      throw SimulatedCrash("crash after writeFile");
  }
  return FileOpResult::failure("writeFile: unknown fault");
}

FileOpResult FaultyFileOps::fsyncFile(const std::filesystem::path& file) {
  return plainStep("fsyncFile", [&] { return inner_->fsyncFile(file); });
}

FileOpResult FaultyFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Returns before the step is recorded, so later steps move up: in write, fsync, rename,
  // fsyncDir, the last becomes step 3 instead of 4.
  if (failRenames_) return FileOpResult::failure("rename: input/output error (injected)");
  return plainStep("rename", [&] { return inner_->rename(from, to); });
}

FileOpResult FaultyFileOps::fsyncDir(const std::filesystem::path& dir) {
  return plainStep("fsyncDir", [&] { return inner_->fsyncDir(dir); });
}

bool FaultyFileOps::exists(const std::filesystem::path& path) { return inner_->exists(path); }

FileOpResult FaultyFileOps::remove(const std::filesystem::path& file) { return inner_->remove(file); }

FileOpResult FaultyFileOps::createDirectories(const std::filesystem::path& dir) {
  return inner_->createDirectories(dir);
}

std::vector<std::string> FaultyFileOps::list(const std::filesystem::path& dir) { return inner_->list(dir); }

}  // namespace engine
