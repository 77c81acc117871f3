#pragma once
// Named arguments of a path tween (see path_tween.h for the keys).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A value of a path tween argument: a number, a vector, a string or a flag.
struct PathValue {
  std::variant<float, Vec3, std::string, bool> value;
  PathValue(int v) : value(static_cast<float>(v)) {}  // NOLINT: implicit by design, as are the others
  PathValue(float v) : value(v) {}
  PathValue(double v) : value(static_cast<float>(v)) {}
  PathValue(Vec3 v) : value(v) {}
  PathValue(const char* v) : value(std::string(v)) {}
  PathValue(std::string v) : value(std::move(v)) {}
  PathValue(bool v) : value(v) {}
};

// Named arguments of a path tween; keys are compared without regard to letter case.
class PathArgs {
 public:
  PathArgs() = default;
  PathArgs(std::initializer_list<std::pair<std::string_view, PathValue>> entries);
  PathArgs& set(std::string_view key, PathValue value);  // replaces an earlier value of that key
  const PathValue* find(std::string_view key) const;
  std::optional<float> number(std::string_view key) const;  // nullopt when absent or not a number
  std::optional<Vec3> vector(std::string_view key) const;
  std::optional<std::string> text(std::string_view key) const;
  std::optional<bool> flag(std::string_view key) const;
  const std::vector<std::pair<std::string, PathValue>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, PathValue>> entries_;  // keys in lower case
};

}  // namespace engine
