#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/prefs/background_writer.h"
#include "engine/prefs/file_ops.h"
#include "engine/prefs/safe_files.h"

namespace engine {

// a + b, stopping at the int limits instead of wrapping round: stored counters can
// hold anything a damaged or edited save gave them.
int saturatingSum(int a, int b);

// Persistent ints and strings under case-sensitive keys, kept in one JSON file:
//   {"version":1,"ints":{"coins":40},"strings":{"name":"Ava"},"checksum":"crc32:..."}
//
// - A key holds one type. setInt on a string key replaces the string (and the
//   other way round). getInt on a string key, or getString on an int key,
//   returns the default, as for a missing key.
// - Changes stay in memory until flush() (the runtime flushes at scene changes,
//   on pause, on quitting and, through flushIfDue(), within a second of a change).
//   Nothing new is written on destruction.
// - With writesInBackground (the window turns it on), the flushes of scene changes
//   and flushIfDue() hand a snapshot of the file's text to a writer thread and
//   return at once; the write's outcome is taken back on the main thread by the
//   next flushIfDue(), flushInBackground() or flush() (a failure is logged and the
//   store is dirty again, so a later flush retries with the values of then).
//   flush() first waits for a write under way, then writes what changed since;
//   destruction waits for it too. One write at a time, so the file and its
//   previous generation are kept as by flush().
// - flush() replaces the file atomically through replaceFile (safe_files.h: a new
//   temp file of a unique name in the same folder, created exclusively so a
//   planted link cannot redirect it, fsync, the current file renamed to
//   "<file>.prev", the temp file renamed over the file, fsync of the folder): after a crash at any step the file, or
//   when it is missing the ".prev" one, holds the old or the new content.
// - The checksum covers the content (CRC-32 of its compact form), so a damaged
//   file is found out instead of loading changed values. Files without one (as
//   written before it existed) still load, unchecked.
// - Loading never fails. A missing file is a fresh install. A file that cannot
//   be read, is not a regular file, is too large, has a wrong checksum or is not
//   a valid preferences file is moved aside to "<file>.damaged-YYYYMMDD-HHMMSS"
//   (a "-2", "-3"... suffix keeps older ones), an error naming both paths is
//   logged, and the store starts from the previous generation ("<file>.prev")
//   when that one is good, else empty; either way dirty, so the next flush()
//   writes a good file. So damage to the file costs at most the last flush.
// - A damaged file that cannot be moved aside is never overwritten: the store
//   loads what it can (the previous generation) and saves nothing this session,
//   and says so in the log. The same when the data folder is not usable (a part
//   of its path is a regular file, say).
// - Inside a valid file, an entry of the wrong type (say a string or 2.5 among
//   the ints, or an int outside the int range) is skipped with a warning; the
//   rest loads. A key found under both "ints" and "strings" keeps the int.
// - Keys and strings are UTF-8: invalid bytes become U+FFFD when set (so what is
//   in memory is what a reload gives back, and two keys never become one on disk).
// - Temp files left by a crash (".<file>.tmp-*", "<file>.tmp*" from earlier
//   versions) are removed when the store opens.
class PreferenceStore {
public:
  static constexpr int kFormatVersion = 1;
  // flushIfDue() writes at most this often; after a failed flush the wait doubles
  // up to kMaxRetryMicros, so a full disk does not fill the log.
  static constexpr std::int64_t kFlushIntervalMicros = 1'000'000;
  static constexpr std::int64_t kMaxRetryMicros = 60'000'000;

  explicit PreferenceStore(std::filesystem::path file, std::shared_ptr<FileOps> ops = nullptr);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int getInt(std::string_view key, int def = 0) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  void setInt(std::string_view key, int value);
  // Adds `amount` to the int under `key` (0 when absent), stopping at the int
  // limits instead of wrapping round, and returns the new value.
  int addInt(std::string_view key, int amount);
  void setString(std::string_view key, std::string value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);

  // Writes the file if anything changed. On failure logs an error, returns
  // false, keeps the data in memory and stays dirty so a later flush retries.
  bool flush();
  // Flushes when dirty and the last flushIfDue() write was at least
  // kFlushIntervalMicros ago (`nowMicros` on any steady clock). Returns false
  // only when a flush was tried and failed (with background writes: when one
  // found finished has failed).
  bool flushIfDue(std::int64_t nowMicros);
  // flush(), or with background writes the snapshot handed to the writer thread
  // (when one is still under way, this waits for the next flushIfDue()); false
  // when a background write found finished has failed.
  bool flushInBackground();
  void setWritesInBackground(bool on) { background_ = on; }
  // Waits for a background write under way and takes its outcome: false when it failed.
  bool finishBackgroundWrite();
  // Changed since the last write was begun.
  bool dirty() const { return dirty_; }
  // Changes on every change of a value, by its key and new value and in order,
  // so two sessions that stored differently differ here (replays compare it).
  std::uint64_t changeDigest() const { return changeDigest_; }
  // How many changes the digest has taken: it only grows, so one compare tells a
  // watcher that nothing was stored.
  std::uint64_t changes() const { return changes_; }
  // False when the store will not write (see above); flush() then returns false.
  bool writable() const { return writable_; }
  // Called whenever a flush is refused because the store is read-only: changes
  // that would have been saved are not (the runtime tells the player).
  void setOnRefused(std::function<void()> refused) { onRefused_ = std::move(refused); }

  nlohmann::json toJson() const;  // {"ints":{..},"strings":{..}}
  // The exact text flush() writes for the current values.
  std::string fileText() const;
  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path previousFile() const;
  std::optional<std::filesystem::path> setAside() const { return setAside_; }
  // True when the values came from the previous generation because the file was damaged or missing.
  bool restoredPrevious() const { return restoredPrevious_; }

private:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // A write of the file's text, by flush() or on the writer thread: reads and
  // changes nothing of the store.
  struct Write {
    std::string text;
    bool keepPrevious = false;  // the file is good: it becomes the previous generation
    ReplaceResult done;
    bool keptPrevious = false;  // it did
    std::exception_ptr crashed;  // what the file operations threw (a test's simulated crash)
  };
  // The write of the values as they are now; the store is clean until it fails.
  std::shared_ptr<Write> beginWrite();
  static void perform(FileOps& ops, const std::filesystem::path& file, const std::filesystem::path& previous, Write& w);
  // Takes a write's outcome: logs a failure and leaves the store dirty; true when saved.
  bool takeOutcome(const Write& w);
  // Takes the outcome of a background write when it has finished (true when none).
  bool collectBackgroundWrite();
  void startBackgroundWrite();

  void load();
  // Reads one generation: its values, or why it is not usable.
  struct Loaded {
    ReadStatus status = ReadStatus::Ok;
    Values values;
    std::string problem;  // set when the file exists but is not a good preferences file
  };
  Loaded loadFile(const std::filesystem::path& file) const;
  // Fills `values` from a parsed document; returns an error text if the
  // document is not a preferences file at all.
  std::optional<std::string> readDocument(const std::filesystem::path& file, const nlohmann::json& doc,
                                          Values& values) const;
  bool moveAside(const std::string& reason);
  void restorePrevious(const std::string& why, const std::string& lost);
  void removeStaleTemps();
  std::filesystem::path folder() const;

  std::filesystem::path file_;
  std::shared_ptr<FileOps> ops_;
  Values values_;
  std::optional<std::filesystem::path> setAside_;
  void noteChange(std::string_view key, std::string_view value);

  bool dirty_ = false;
  std::uint64_t changeDigest_ = 0;
  std::uint64_t changes_ = 0;
  bool writable_ = true;
  bool refusalLogged_ = false;
  std::function<void()> onRefused_;
  bool restoredPrevious_ = false;
  bool fileIsGood_ = false;  // file_ holds a good generation, which the next flush keeps as ".prev"
  std::int64_t lastDueFlush_ = 0;
  bool flushedOnce_ = false;
  std::int64_t retryMicros_ = kFlushIntervalMicros;
  bool background_ = false;
  std::shared_ptr<Write> inFlight_;  // handed to the writer, outcome not yet taken
  // Last: destroyed first, finishing the write under way while the rest still exists.
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace engine
