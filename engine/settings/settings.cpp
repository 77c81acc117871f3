/*
 * Turns a JSON file into a tree of values and answers typed lookups in it by dotted key. Both
 * load() overloads end in the constructor, so a loaded tree has an object at its root. The typed
 * getters go through require(), which finds the value with value() and checks its type before the
 * getter converts it.
 */
#include "engine/settings/settings.h"

#include "engine/prefs/file_ops.h"
#include "engine/resources/resources.h"
#include "engine/scene/json_file.h"

namespace engine {

Settings::Settings(nlohmann::json values, std::string source) : values_(std::move(values)), source_(std::move(source)) {
  // Tests and reports through the members, because the parameters have already been moved from.
  if (!values_.is_object()) throw SettingsError("settings (" + source_ + "): expected an object of keys");
}

Settings Settings::load(const std::filesystem::path& file) {
  if (const std::string what = whatIsAt(file); !what.empty())
    throw SettingsError("settings file " + printable(file.string()) + ": " + what);
  try {
    return Settings(readJsonFile(file), file.string());
  } catch (const JsonFileError& e) {
    throw SettingsError("settings (" + file.string() + "): " + e.what());
  }
}

Settings Settings::load(const Resources& resources, const std::optional<std::filesystem::path>& overrideFile) {
  // A given override is final: if it cannot be loaded the error goes to the caller, with no
  // fallback to the content folders.
  if (overrideFile) return load(*overrideFile);
  const auto file = resources.locate("settings.json");
  if (!file) {
    std::string dirs;
    for (const auto& d : resources.contentDirs()) dirs += (dirs.empty() ? "" : ", ") + d.string();
    throw SettingsError("no settings.json in the content folders (" + (dirs.empty() ? std::string("none") : dirs) + ")");
  }
  return load(*file);
}

// Walks down one object per key part: "links.privacyPolicy" looks up "links" in the root, then
// "privacyPolicy" in what that gave. Returns a pointer into values_, so it must not outlive this
// object.
const nlohmann::json* Settings::value(std::string_view key) const {
  const nlohmann::json* cur = &values_;
  while (!key.empty()) {
    const std::size_t dot = key.find('.');
    const std::string part(key.substr(0, dot));
    // A key that goes on below a text, number or array counts as absent, not as an error.
    if (!cur->is_object()) return nullptr;
    auto it = cur->find(part);
    if (it == cur->end()) return nullptr;
    cur = &*it;
    key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
  }
  // An empty key never enters the loop and counts as absent; the root is available through all().
  return cur == &values_ ? nullptr : cur;
}

const nlohmann::json& Settings::require(std::string_view key, bool ok(const nlohmann::json&), const char* expected) const {
  const nlohmann::json* v = value(key);
  if (!v) throw SettingsError("settings (" + source_ + "): missing key \"" + std::string(key) + "\"");
  // A key holding JSON null is present, so it fails here as a wrong type, not above as missing.
  if (!ok(*v))
    throw SettingsError("settings (" + source_ + "): \"" + std::string(key) + "\" should be " + expected + ", is " + jsonPreview(*v));
  return *v;
}

std::string Settings::text(std::string_view key) const {
  return require(key, [](const nlohmann::json& v) { return v.is_string(); }, "text").get<std::string>();
}

int Settings::number(std::string_view key) const {
  // A large unsigned value read as a signed one wraps (2^64-1 would pass as -1): compare it unsigned.
  return require(key, [](const nlohmann::json& v) {
    // A number written as 3.0 is stored as floating point and is refused, even though it is whole.
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
    // Both bounds are checked because get<int>() would narrow a wider value without an error.
    return v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
  }, "a whole number").get<int>();
}

double Settings::decimal(std::string_view key) const {
  return require(key, [](const nlohmann::json& v) { return v.is_number(); }, "a number").get<double>();
}

bool Settings::flag(std::string_view key) const {
  return require(key, [](const nlohmann::json& v) { return v.is_boolean(); }, "true or false").get<bool>();
}

std::optional<std::string> Settings::find(std::string_view key) const {
  // Only absence gives nullopt; text() then looks the key up again and throws on another type,
  // null included.
  if (!value(key)) return std::nullopt;
  return text(key);
}

}  // namespace engine
