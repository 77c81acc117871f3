/*
 * Keeps ints and strings in a map and carries them to and from one checksummed JSON file with a
 * previous generation beside it. The constructor runs load(), which falls back to that generation
 * when the main file is damaged or missing. Setters change the map and mark it dirty; the flush
 * methods then go through beginWrite(), which takes a snapshot, perform(), which writes it, and
 * takeOutcome(), which updates the state. dirty_, writable_, fileIsGood_ and inFlight_ link these
 * steps. Only perform() runs on the writer thread, and it touches nothing but the snapshot.
 */
#include "engine/prefs/preference_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/checksum.h"
#include "engine/prefs/safe_files.h"
#include "engine/scene/json_file.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kChecksumKey = "checksum";
// A preferences document is two levels deep; anything deeper is not ours.
constexpr int kMaxDepth = 8;

// Appends to the name itself, where operator/ would add a path component: "prefs.json" becomes
// "prefs.json.prev".
std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// What the checksum covers: the document without its checksum, in compact form.
// Parsing and printing again gives the same bytes (keys sorted, strings valid UTF-8).
std::string checkedText(const json& doc) { return doc.dump(-1, ' ', false, json::error_handler_t::replace); }

// Keys and strings as they will be saved: invalid UTF-8 bytes become U+FFFD as
// soon as they are set, so memory never holds two keys that would be one on disk.
std::string asUtf8(std::string_view text) {
  try {
    (void)json(text).dump();  // throws on invalid UTF-8
    return std::string(text);
  } catch (const json::type_error&) {
    // Dumping with replacement gives a quoted JSON string; parsing it back removes the quotes and
    // escapes and leaves only the repaired text.
    return json::parse(json(text).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
  }
}

// Unsigned values are compared as unsigned: 18446744073709551615 read as long long would become -1
// and pass. 3000000000 is refused, and so is 2.5, which is not an integer.
bool fitsInt(const json& value) {
  if (!value.is_number_integer()) return false;
  if (value.is_number_unsigned())
    return value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
  const long long v = value.get<long long>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// " (written 2027-01-02 19:40:03)", or nothing when the time cannot be read.
std::string savedAt(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return {};
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  char text[40];
  std::strftime(text, sizeof text, " (written %Y-%m-%d %H:%M:%S)", &local);
  return text;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, std::shared_ptr<FileOps> ops)
    : file_(std::move(file)), ops_(ops ? std::move(ops) : posixFileOps()) {
  load();
}

// A key that holds a string gives the default too, as std::get_if returns null for the other type.
int PreferenceStore::getInt(std::string_view key, int def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(def);
}

// Works on the repaired key. Only a real change reaches noteChange() and dirty_, so setting the
// same value again causes no write and leaves the digest alone.
void PreferenceStore::setInt(std::string_view rawKey, int value) {
  const std::string key = asUtf8(rawKey);
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(key, value);
  } else if (const int* old = std::get_if<int>(&it->second); old && *old == value) {
    return;  // unchanged: no write needed
  } else {
    // Also replaces a string held under this key, since one map holds both types.
    it->second = value;
  }
  noteChange(key, std::to_string(value));
  dirty_ = true;
}

int saturatingSum(int a, int b) {
  // Added in long long, where two ints cannot overflow, then clamped: 2147483647 + 1 gives
  // 2147483648 and comes back as 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A string under the key counts as 0 and is replaced by the sum.
int PreferenceStore::addInt(std::string_view key, int amount) {
  const int value = saturatingSum(getInt(key), amount);
  setInt(key, value);
  return value;
}

void PreferenceStore::setString(std::string_view rawKey, std::string rawValue) {
  const std::string key = asUtf8(rawKey);
  std::string value = asUtf8(rawValue);
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(key, std::move(value));
  } else if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) {
    return;
  } else {
    it->second = std::move(value);
  }
  // Repaired again from rawValue because value may have been moved into the map above.
  noteChange(key, asUtf8(rawValue));
  dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // Deleting an absent key is no change, so the store stays clean.
  if (it == values_.end()) return;
  values_.erase(it);
  noteChange(key, {});
  dirty_ = true;
}

// Each call starts from the digest of the one before, so the order of changes counts as well as
// their content. The separator byte 0xff occurs in no valid UTF-8 text, so a key or value cannot
// imitate it.
void PreferenceStore::noteChange(std::string_view key, std::string_view value) {
  // FNV-1a over the digest so far, the key and the value.
  std::uint64_t h = changeDigest_ ^ 0xcbf29ce484222325ull;
  const auto mix = [&h](std::string_view bytes) {
    for (const unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    h = (h ^ 0xff) * 0x100000001b3ull;  // separator, so "ab"+"c" differs from "a"+"bc"
  };
  mix(key);
  mix(value);
  changeDigest_ = h;
  ++changes_;
}

// Splits the one map into two objects by type; a key is in just one of them.
json PreferenceStore::toJson() const {
  json ints = json::object();
  json strings = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  return json{{"ints", std::move(ints)}, {"strings", std::move(strings)}};
}

std::string PreferenceStore::fileText() const {
  json doc = toJson();
  doc["version"] = kFormatVersion;
  // The right side is evaluated before doc[kChecksumKey] inserts the key, so the checksum covers
  // ints, strings and version but not itself. readDocument() erases the key again to compare.
  doc[kChecksumKey] = checksumText(checkedText(doc));
  return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

std::filesystem::path PreferenceStore::folder() const {
  // A bare file name has no parent path; "." gives the folder operations something they can open.
  return file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
}

std::filesystem::path PreferenceStore::previousFile() const { return withSuffix(file_, ".prev"); }

PreferenceStore::~PreferenceStore() = default;

// Takes the snapshot and clears dirty_ at once, not after the write: a change made while a
// background write runs sets it again and is not lost. A failure sets it again in takeOutcome().
std::shared_ptr<PreferenceStore::Write> PreferenceStore::beginWrite() {
  auto w = std::make_shared<Write>();
  w->text = fileText();
  w->keepPrevious = fileIsGood_;
  dirty_ = false;  // until the write fails
  return w;
}

// Static, with all it needs passed in, so it can run on the writer thread without reaching the
// store. Results go into `w`, which the store reads only once the write is over.
void PreferenceStore::perform(FileOps& ops, const std::filesystem::path& file, const std::filesystem::path& previous,
                              Write& w) {
  ReplaceSteps steps;
  // The good file becomes the previous generation, the fallback if the new one is ever damaged.
  steps.beforeRename = [&]() -> FileOpResult {
    // Without a good file, the rename would fail on a missing file or put a bad one over a good
    // previous generation.
    if (!w.keepPrevious) return FileOpResult::success();
    if (auto r = ops.rename(file, previous); !r) return r;
    // Recorded right after the rename, so the store learns that the file has moved even if a later
    // step fails.
    w.keptPrevious = true;
    return FileOpResult::success();
  };
  w.done = replaceFile(ops, file, w.text, steps);
}

bool PreferenceStore::takeOutcome(const Write& w) {
  // The good file now has the previous name. If the new one did not take its place, the next write
  // must not try to keep it again.
  if (w.keptPrevious) fileIsGood_ = false;
  const ReplaceResult& done = w.done;
  // Failing to sync the folder comes after the final rename, so it is handled apart below; any
  // other failed step means the new content is not in place.
  if (!done && done.step != "fsync folder") {
    log().error("preferences not saved to " + file_.string() + " (" + done.step + " failed: " + done.result.error +
                "); changes are kept in memory");
    dirty_ = true;
    return false;
  }
  fileIsGood_ = true;
  // The new content is in place; if the folder cannot be synced the rename may
  // not survive a power cut, so report it and stay dirty to retry later.
  if (!done) {
    log().error("preferences written to " + file_.string() + ", but the folder could not be synced (" +
                done.result.error + "): the save may not survive a power cut; will retry");
    dirty_ = true;
    return false;
  }
  return true;
}

bool PreferenceStore::flush() {
  finishBackgroundWrite();  // one write at a time; a failed one leaves the store dirty for this one
  if (!dirty_) return true;
  if (!writable_) {
    // Logged once per store, but the callback runs on every refused flush.
    if (!refusalLogged_)
      log().error("preferences not saved to " + file_.string() + ": the store is read-only this session (see above)");
    refusalLogged_ = true;
    if (onRefused_) onRefused_();
    return false;
  }
  const std::shared_ptr<Write> w = beginWrite();
  perform(*ops_, file_, previousFile(), *w);
  return takeOutcome(*w);
}

void PreferenceStore::startBackgroundWrite() {
  if (!writer_) writer_ = std::make_unique<BackgroundWriter>();
  // From here until the writer is idle, the job alone may touch this Write.
  inFlight_ = beginWrite();
  // The job holds what it writes and where, and nothing of the store.
  writer_->start([w = inFlight_, ops = ops_, file = file_, previous = previousFile()] {
    try {
      perform(*ops, file, previous, *w);
    } catch (...) {
      // Kept for collectBackgroundWrite(), which rethrows it on the thread that collects the
      // outcome.
      w->crashed = std::current_exception();
    }
  });
}

bool PreferenceStore::collectBackgroundWrite() {
  // Never waits: a write still running counts as no failure, and its outcome is taken by a later
  // call.
  if (!inFlight_ || !writer_->idle()) return true;
  // Emptied before anything can throw, so the same outcome is not taken twice.
  const std::shared_ptr<Write> w = std::move(inFlight_);
  inFlight_.reset();
  if (w->crashed) std::rethrow_exception(w->crashed);
  const bool ok = takeOutcome(*w);
  // After repeated failures the wait goes 2, 4, 8, 16, 32 and then 60 seconds, as 64 is cut to the
  // limit. One success brings it back to 1 second.
  retryMicros_ = ok ? kFlushIntervalMicros : std::min(retryMicros_ * 2, kMaxRetryMicros);
  return ok;
}

bool PreferenceStore::finishBackgroundWrite() {
  if (!inFlight_) return true;
  // The writer is idle after this, so the collecting below does take the outcome.
  writer_->wait();
  return collectBackgroundWrite();
}

bool PreferenceStore::flushInBackground() {
  if (!background_) return flush();
  const bool earlier = collectBackgroundWrite();
  if (!dirty_) return earlier;
  if (!writable_) return flush() && earlier;  // refused, and said so, as flush() does
  // With a write still under way nothing starts; dirty_ stays set, so a later flush saves the
  // newer values.
  if (!inFlight_) startBackgroundWrite();
  return earlier;
}

bool PreferenceStore::flushIfDue(std::int64_t nowMicros) {
  const bool earlier = collectBackgroundWrite();
  if (!dirty_ || !writable_) return earlier;
  // The first due flush goes ahead at once: before it, lastDueFlush_ is just 0 and means nothing
  // on the caller's clock.
  if (flushedOnce_ && nowMicros - lastDueFlush_ < retryMicros_) return earlier;
  // Returns before lastDueFlush_ is set, so the postponed write can start at the first call after
  // this one ends.
  if (inFlight_) return earlier;  // the one under way first
  flushedOnce_ = true;
  lastDueFlush_ = nowMicros;
  if (background_) {
    startBackgroundWrite();
    return earlier;
  }
  const bool ok = flush();
  retryMicros_ = ok ? kFlushIntervalMicros : std::min(retryMicros_ * 2, kMaxRetryMicros);
  return ok;
}

// Runs before anything is loaded or written, so no temp file of this store is in use. Results are
// ignored: a leftover that cannot be removed does not stop loading.
void PreferenceStore::removeStaleTemps() {
  // Today's hidden temp names, and "<file>.tmp*" as earlier versions named them.
  const std::string oldPrefix = file_.filename().string() + ".tmp";
  for (const std::string& name : ops_->list(folder()))
    if (isTempNameOf(file_, name) || name.rfind(oldPrefix, 0) == 0)
      ops_->remove(folder() / name);  // unlink: a link goes, its target stays
}

// A generation is good only when status is Ok and problem is empty. A file that was read but does
// not parse has status Ok with a problem, so callers must test both.
PreferenceStore::Loaded PreferenceStore::loadFile(const std::filesystem::path& file) const {
  Loaded loaded;
  ReadResult read = ops_->read(file);
  loaded.status = read.status;
  if (read.status == ReadStatus::Missing) return loaded;
  if (read.status != ReadStatus::Ok) {
    loaded.problem = read.error;
    return loaded;
  }
  json doc;
  try {
    doc = parseJsonText(read.data, JsonLimits{kMaxDepth, kMaxReadBytes, false});
  } catch (const JsonFileError& e) {
    loaded.problem = std::string("not valid JSON: ") + e.what();
    return loaded;
  }
  if (auto problem = readDocument(file, doc, loaded.values)) {
    // readDocument() may have filled in some entries before it failed.
    loaded.values.clear();
    loaded.problem = *problem;
  }
  return loaded;
}

// Decides between four cases: folder unusable, file good, file missing, file damaged or
// unreadable. A missing file without a previous generation leaves the store empty and clean, so
// nothing is written until a first change.
void PreferenceStore::load() {
  removeStaleTemps();
  Loaded main = loadFile(file_);
  if (main.status == ReadStatus::FolderUnusable) {
    writable_ = false;
    log().error("preferences: cannot use the data folder " + folder().string() +
                " (a part of its path is not a folder: " + main.problem + "); nothing will be saved this session");
    return;
  }
  if (main.status == ReadStatus::Ok && main.problem.empty()) {
    values_ = std::move(main.values);
    fileIsGood_ = true;
    return;
  }
  if (main.status == ReadStatus::Missing) {
    // A crash between keeping the previous file and putting the new one in place.
    if (ops_->exists(previousFile()))
      restorePrevious("is missing: the game stopped while saving",
                      "only the save that was being written then is lost, nothing that had been saved");
    return;
  }
  // Moved before the previous generation is loaded, so the next flush finds the name free and the
  // damaged content is kept.
  const bool movedAside = moveAside(main.problem);
  restorePrevious(movedAside ? "was damaged" : "is damaged", "the changes saved after it are lost");
  if (!movedAside) {
    writable_ = false;
    // restorePrevious() set it; a store that may not write has nothing to flush until a value
    // changes.
    dirty_ = false;
  }
}

// fileIsGood_ stays false here, so the next flush writes a new main file without renaming anything
// over the generation just restored.
void PreferenceStore::restorePrevious(const std::string& why, const std::string& lost) {
  dirty_ = true;  // the next flush writes a good file, with whatever values we end up with
  if (!ops_->exists(previousFile())) return;
  Loaded prev = loadFile(previousFile());
  if (prev.status != ReadStatus::Ok || !prev.problem.empty()) {
    if (prev.status != ReadStatus::Missing)
      log().error("preferences: the previous generation " + previousFile().string() + " is not usable either (" +
                  prev.problem + ")");
    return;
  }
  values_ = std::move(prev.values);
  restoredPrevious_ = true;
  log().error("preferences: " + file_.string() + " " + why + "; restored the save before it, from " +
              previousFile().string() + savedAt(previousFile()) + "; " + lost);
}

// Returns an error when the whole document is refused; single bad entries are only skipped with a
// warning. The checksum is compared before any entry is taken.
std::optional<std::string> PreferenceStore::readDocument(const std::filesystem::path& file, const json& doc,
                                                         Values& values) const {
  if (!doc.is_object()) return "top level is not an object";
  // Only keys this store writes: a bit flip in a key's name must not pass as an old file.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "version" && it.key() != "ints" && it.key() != "strings" && it.key() != kChecksumKey)
      return "unknown key " + jsonPreview(it.key());
  if (const auto version = doc.find("version"); version != doc.end()) {
    if (!version->is_number_integer() || version->get<long long>() != kFormatVersion) {
      return "unsupported version " + jsonPreview(*version);
    }
  }
  if (const auto mark = doc.find(kChecksumKey); mark != doc.end()) {
    if (!mark->is_string()) return "the checksum is not a text";
    // Works on a copy without the checksum, which prints to the same text that fileText() computed
    // it from.
    json body = doc;
    body.erase(kChecksumKey);
    if (mark->get<std::string>() != checksumText(checkedText(body))) return "wrong checksum (the content was changed)";
  }
  const auto ints = doc.find("ints");
  const auto strings = doc.find("strings");
  if (ints != doc.end() && !ints->is_object()) return "\"ints\" is not an object";
  if (strings != doc.end() && !strings->is_object()) return "\"strings\" is not an object";

  const std::string where = "preferences " + file.string() + ": ";
  if (ints != doc.end()) {
    for (const auto& [key, value] : ints->items()) {
      if (!fitsInt(value)) {
        log().warning(where + "skipped int " + jsonPreview(key) + " holding " + jsonPreview(value));
        continue;
      }
      values.emplace(key, value.get<int>());
    }
  }
  if (strings != doc.end()) {
    for (const auto& [key, value] : strings->items()) {
      if (!value.is_string()) {
        log().warning(where + "skipped string " + jsonPreview(key) + " holding " + jsonPreview(value));
        continue;
      }
      // The ints are already in `values`, so a key found here came from them and the int wins.
      if (values.count(key) != 0) {
        log().warning(where + jsonPreview(key) + " is both int and string; kept the int");
        continue;
      }
      values.emplace(key, value.get<std::string>());
    }
  }
  return std::nullopt;
}

// On failure the caller must make the store read-only, or the next flush would replace the damaged
// file.
bool PreferenceStore::moveAside(const std::string& reason) {
  const std::filesystem::path target = damagedName(*ops_, file_);
  if (auto moved = ops_->rename(file_, target); !moved) {
    log().error("preferences file " + file_.string() + " is damaged (" + reason + ") and could not be moved to " +
                target.string() + " (" + moved.error + "); it is left as it is and nothing will be saved this session");
    return false;
  }
  setAside_ = target;
  log().error("preferences file " + file_.string() + " is damaged (" + reason + "); moved it to " + target.string());
  return true;
}

}  // namespace engine
