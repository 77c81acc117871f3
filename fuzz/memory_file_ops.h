/*
 * Keeps each file as a map entry from its full path string to its bytes, so a test can plant or
 * inspect contents directly through the public map. Directories are not stored: they exist only as
 * prefixes of the keys, and creating or syncing one simply reports success.
 */
#pragma once
// FileOps over a map in memory: the save fuzzer runs the store's real load and
// flush logic thousands of times a second without touching the disk.
#include <map>
#include <string>

#include "engine/prefs/file_ops.h"

namespace fuzz {

class MemoryFileOps final : public engine::FileOps {
 public:
  std::map<std::string, std::string> files;

  engine::ReadResult read(const std::filesystem::path& file) override {
    auto it = files.find(file.string());
    if (it == files.end()) return {engine::ReadStatus::Missing, {}, {}};
    // The size is checked before the contents are copied into the result.
    if (it->second.size() > engine::kMaxReadBytes) return {engine::ReadStatus::Failed, {}, "too large"};
    return {engine::ReadStatus::Ok, it->second, {}};
  }
  engine::FileOpResult writeFile(const std::filesystem::path& file, std::string_view data) override {
    // emplace leaves an existing entry untouched, so writing over a file fails; replacing one
    // takes a rename or a remove first.
    if (!files.emplace(file.string(), std::string(data)).second) return engine::FileOpResult::failure("exists");
    return engine::FileOpResult::success();
  }
  engine::FileOpResult fsyncFile(const std::filesystem::path&) override { return engine::FileOpResult::success(); }
  engine::FileOpResult rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    auto it = files.find(from.string());
    if (it == files.end()) return engine::FileOpResult::failure("missing");
    // The data is moved out before erase invalidates the iterator. An existing target is
    // overwritten, and renaming a file to itself keeps its contents.
    std::string data = std::move(it->second);
    files.erase(it);
    files[to.string()] = std::move(data);
    return engine::FileOpResult::success();
  }
  engine::FileOpResult fsyncDir(const std::filesystem::path&) override { return engine::FileOpResult::success(); }
  bool exists(const std::filesystem::path& path) override { return files.count(path.string()) != 0; }
  engine::FileOpResult remove(const std::filesystem::path& file) override {
    // Removing a file that does not exist also succeeds.
    files.erase(file.string());
    return engine::FileOpResult::success();
  }
  engine::FileOpResult createDirectories(const std::filesystem::path&) override { return engine::FileOpResult::success(); }
  std::vector<std::string> list(const std::filesystem::path& dir) override {
    std::vector<std::string> names;
    const std::string prefix = dir.string() + "/";
    for (const auto& [name, data] : files)
      if (name.rfind(prefix, 0) == 0) names.push_back(name.substr(prefix.size()));
    return names;
  }
};

}  // namespace fuzz
