/*
 * Translates UI enums to and from their names through one table per enum, which both directions
 * share, so a spelling that is written can also be read back. Two templates do the lookups, and
 * the public functions only choose the table.
 */
#include "engine/ui/ui_enum_fields.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<FillMethod, const char*>, 4> kFillNames{{
    {FillMethod::Simple, "Simple"},
    {FillMethod::Horizontal, "Horizontal"},
    {FillMethod::Vertical, "Vertical"},
    {FillMethod::Radial360, "Radial360"},
}};
constexpr std::array<std::pair<TextAlign, const char*>, 3> kAlignNames{{
    {TextAlign::Left, "Left"},
    {TextAlign::Center, "Center"},
    {TextAlign::Right, "Right"},
}};

template <class E, std::size_t N>
E parseName(const std::array<std::pair<E, const char*>, N>& names, const nlohmann::json& j, const char* what) {
  // Checked first because get_ref would throw the JSON library's own error on a non-string.
  if (!j.is_string()) detail::throwFieldType(what, j);
  const std::string& s = j.get_ref<const std::string&>();
  std::string valid;
  for (const auto& [value, name] : names) {
    if (s == name) return value;
    // Collects the names passed over, so a failed search can report "Left|Center|Right" in full.
    valid += valid.empty() ? name : std::string("|") + name;
  }
  throw FieldError("'" + s + "' is not one of " + valid);
}

template <class E, std::size_t N>
const char* nameOf(const std::array<std::pair<E, const char*>, N>& names, E v) {
  for (const auto& [value, name] : names)
    if (value == v) return name;
  // A value outside the table gets the first entry's name, so reordering a table changes this
  // fallback.
  return names[0].second;
}

}  // namespace

const char* fillMethodName(FillMethod m) { return nameOf(kFillNames, m); }
const char* textAlignName(TextAlign a) { return nameOf(kAlignNames, a); }

void FieldTraits<FillMethod>::set(FillMethod& m, const nlohmann::json& j, FieldResolver&) {
  m = parseName(kFillNames, j, "a fill method name");
}

void FieldTraits<TextAlign>::set(TextAlign& m, const nlohmann::json& j, FieldResolver&) {
  m = parseName(kAlignNames, j, "an alignment name");
}

}  // namespace engine
