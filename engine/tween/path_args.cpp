/*
 * Keeps named arguments in a short list. Keys are folded to lower case both when stored and when
 * looked up, and the typed getters pass find()'s result to as(), which yields a value just when
 * the stored type matches.
 */
#include "engine/tween/path_args.h"

#include <cctype>

namespace engine {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

template <class T>
std::optional<T> as(const PathValue* v) {
  if (!v) return std::nullopt;
  // No conversion takes place: the text "2" is not a number, while an int 2 is, since PathValue
  // stored it as a float.
  if (const T* t = std::get_if<T>(&v->value)) return *t;
  return std::nullopt;
}

}  // namespace

PathArgs::PathArgs(std::initializer_list<std::pair<std::string_view, PathValue>> entries) {
  for (const auto& [key, value] : entries) set(key, value);
}

PathArgs& PathArgs::set(std::string_view key, PathValue value) {
  std::string k = lower(key);
  for (auto& [existing, v] : entries_)
    if (existing == k) {
      v = std::move(value);
      return *this;
    }
  entries_.emplace_back(std::move(k), std::move(value));
  return *this;
}

// The pointer leads into the list, so a later set() that adds a key can invalidate it.
const PathValue* PathArgs::find(std::string_view key) const {
  const std::string k = lower(key);
  for (const auto& [existing, v] : entries_)
    if (existing == k) return &v;
  return nullptr;
}

std::optional<float> PathArgs::number(std::string_view key) const { return as<float>(find(key)); }
std::optional<Vec3> PathArgs::vector(std::string_view key) const { return as<Vec3>(find(key)); }
std::optional<std::string> PathArgs::text(std::string_view key) const { return as<std::string>(find(key)); }
std::optional<bool> PathArgs::flag(std::string_view key) const { return as<bool>(find(key)); }

}  // namespace engine
