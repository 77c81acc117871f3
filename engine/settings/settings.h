#pragma once
// Product settings read once at start: names, identifiers, links, ad-unit ids and
// keys, share text. content/settings.json by default, or a file given on the
// command line (--settings FILE). Keys are dotted paths: "links.privacyPolicy".
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Resources;

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  // Throws SettingsError naming the file (missing, unreadable, syntax error with
  // line and column, not an object).
  static Settings load(const std::filesystem::path& file);
  // `overrideFile` when given, else settings.json from the first content folder that has one.
  static Settings load(const Resources& resources, const std::optional<std::filesystem::path>& overrideFile = std::nullopt);
  Settings(nlohmann::json values, std::string source);

  // Typed getters; a missing key or a value of another type throws SettingsError.
  std::string text(std::string_view key) const;
  int number(std::string_view key) const;
  double decimal(std::string_view key) const;  // integers too
  bool flag(std::string_view key) const;
  // nullopt when the key is absent; throws if it holds something other than text.
  std::optional<std::string> find(std::string_view key) const;
  bool has(std::string_view key) const { return value(key) != nullptr; }
  // The raw value (an object for a group such as "links"), nullptr if absent.
  const nlohmann::json* value(std::string_view key) const;
  const std::string& source() const { return source_; }
  const nlohmann::json& all() const { return values_; }

 private:
  const nlohmann::json& require(std::string_view key, bool ok(const nlohmann::json&), const char* expected) const;
  nlohmann::json values_;
  std::string source_;
};

}  // namespace engine
