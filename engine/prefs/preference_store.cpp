#include "engine/prefs/preference_store.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

using nlohmann::json;

std::string timestampForFileName() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, std::shared_ptr<FileOps> ops)
    : file_(std::move(file)), ops_(ops ? std::move(ops) : posixFileOps()) {
  load();
}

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

void PreferenceStore::setInt(std::string_view key, int value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (const int* old = std::get_if<int>(&it->second); old && *old == value) {
    return;  // unchanged: no write needed
  } else {
    it->second = value;
  }
  dirty_ = true;
}

void PreferenceStore::setString(std::string_view key, std::string value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) {
    return;
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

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

std::filesystem::path PreferenceStore::folder() const {
  return file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
}

bool PreferenceStore::flush() {
  if (!dirty_) return true;
  json doc = toJson();
  doc["version"] = kFormatVersion;
  const std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";

  if (auto made = ops_->createDirectories(folder()); !made) return failFlush("create folder", made, {});
  const std::filesystem::path temp = withSuffix(file_, ".tmp");
  if (auto r = ops_->writeFile(temp, text); !r) return failFlush("write", r, temp);
  if (auto r = ops_->fsyncFile(temp); !r) return failFlush("fsync", r, temp);
  if (auto r = ops_->rename(temp, file_); !r) return failFlush("rename", r, temp);
  // The new content is in place; if the folder cannot be synced the rename may
  // not survive a power cut, so report it and stay dirty to retry later.
  if (auto r = ops_->fsyncDir(folder()); !r) return failFlush("fsync folder", r, {});
  dirty_ = false;
  return true;
}

bool PreferenceStore::failFlush(const std::string& step, const FileOpResult& result,
                                const std::filesystem::path& temp) {
  if (!temp.empty()) ops_->remove(temp);  // best effort: never leave half-written temp files
  log().error("preferences not saved to " + file_.string() + " (" + step + " failed: " + result.error +
              "); changes are kept in memory");
  return false;
}

void PreferenceStore::load() {
  ReadResult read = ops_->read(file_);
  if (read.status == ReadStatus::Missing) return;
  if (read.status == ReadStatus::Failed) {
    moveAside(read.error);
    return;
  }
  json doc;
  try {
    doc = json::parse(read.data);
  } catch (const json::exception& e) {
    moveAside(std::string("not valid JSON: ") + e.what());
    return;
  }
  if (auto problem = readDocument(doc)) {
    values_.clear();
    moveAside(*problem);
  }
}

std::optional<std::string> PreferenceStore::readDocument(const json& doc) {
  if (!doc.is_object()) return "top level is not an object";
  if (const auto version = doc.find("version"); version != doc.end()) {
    if (!version->is_number_integer() || version->get<long long>() != kFormatVersion) {
      return "unsupported version " + version->dump();
    }
  }
  const auto ints = doc.find("ints");
  const auto strings = doc.find("strings");
  if (ints != doc.end() && !ints->is_object()) return "\"ints\" is not an object";
  if (strings != doc.end() && !strings->is_object()) return "\"strings\" is not an object";

  if (ints != doc.end()) {
    for (const auto& [key, value] : ints->items()) {
      const bool isInt = value.is_number_integer() &&
                         (value.is_number_unsigned()
                              ? value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max())
                              : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                    value.get<long long>() <= std::numeric_limits<int>::max());
      if (!isInt) {
        log().warning("preferences " + file_.string() + ": skipped int \"" + key + "\" holding " + value.dump());
        continue;
      }
      values_.emplace(key, value.get<int>());
    }
  }
  if (strings != doc.end()) {
    for (const auto& [key, value] : strings->items()) {
      if (!value.is_string()) {
        log().warning("preferences " + file_.string() + ": skipped string \"" + key + "\" holding " + value.dump());
        continue;
      }
      if (values_.count(key) != 0) {
        log().warning("preferences " + file_.string() + ": \"" + key + "\" is both int and string; kept the int");
        continue;
      }
      values_.emplace(key, value.get<std::string>());
    }
  }
  return std::nullopt;
}

void PreferenceStore::moveAside(const std::string& reason) {
  const std::string base = ".damaged-" + timestampForFileName();
  std::filesystem::path target = withSuffix(file_, base);
  for (int n = 2; ops_->exists(target); ++n) target = withSuffix(file_, base + "-" + std::to_string(n));

  dirty_ = true;  // the next flush replaces the bad file with a good one
  if (auto moved = ops_->rename(file_, target); !moved) {
    log().error("preferences file " + file_.string() + " is damaged (" + reason + ") and could not be moved to " +
                target.string() + " (" + moved.error + "); starting with empty preferences");
    return;
  }
  setAside_ = target;
  log().error("preferences file " + file_.string() + " is damaged (" + reason + "); moved it to " +
              target.string() + " and started with empty preferences");
}

}  // namespace engine
