#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/prefs/file_ops.h"

namespace engine {

// Persistent ints and strings under case-sensitive keys, kept in one JSON file:
//   {"version":1,"ints":{"coins":40},"strings":{"name":"Ava"}}
//
// - A key holds one type. setInt on a string key replaces the string (and the
//   other way round). getInt on a string key, or getString on an int key,
//   returns the default, as for a missing key.
// - Changes stay in memory until flush(). Nothing is written on destruction.
// - flush() replaces the file atomically (temp file in the same folder, fsync,
//   rename over the old file, fsync of the folder): after a crash at any step
//   the file holds either the old or the new content, never a mix.
// - Loading never fails. A missing file is a fresh install. A file that cannot
//   be read or is not a valid preferences file is moved aside to
//   "<file>.damaged-YYYYMMDD-HHMMSS" (a "-2", "-3"... suffix keeps older ones),
//   an error naming both paths is logged, and the store starts empty and dirty
//   so the next flush() writes a good file.
// - Inside a valid file, an entry of the wrong type (say a string or 2.5 among
//   the ints, or an int outside the int range) is skipped with a warning; the
//   rest loads. A key found under both "ints" and "strings" keeps the int.
// - Strings are saved as UTF-8; invalid UTF-8 bytes are saved as U+FFFD.
class PreferenceStore {
public:
  static constexpr int kFormatVersion = 1;

  explicit PreferenceStore(std::filesystem::path file, std::shared_ptr<FileOps> ops = nullptr);

  int getInt(std::string_view key, int def = 0) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);

  // Writes the file if anything changed. On failure logs an error, returns
  // false, keeps the data in memory and stays dirty so a later flush retries.
  bool flush();
  bool dirty() const { return dirty_; }

  nlohmann::json toJson() const;  // {"ints":{..},"strings":{..}}
  const std::filesystem::path& file() const { return file_; }
  std::optional<std::filesystem::path> setAside() const { return setAside_; }

private:
  using Value = std::variant<int, std::string>;

  void load();
  // Fills values_ from a parsed document; returns an error text if the
  // document is not a preferences file at all.
  std::optional<std::string> readDocument(const nlohmann::json& doc);
  void moveAside(const std::string& reason);
  std::filesystem::path folder() const;
  bool failFlush(const std::string& step, const FileOpResult& result, const std::filesystem::path& temp);

  std::filesystem::path file_;
  std::shared_ptr<FileOps> ops_;
  std::map<std::string, Value, std::less<>> values_;
  std::optional<std::filesystem::path> setAside_;
  bool dirty_ = false;
};

}  // namespace engine
