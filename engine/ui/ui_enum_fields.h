#pragma once
// Scene data and dumps spell the UI enums as their names ("Radial360", "Center").
#include <nlohmann/json.hpp>

#include "engine/core/type_info.h"
#include "engine/render/draw_list.h"

namespace engine {

const char* fillMethodName(FillMethod m);
const char* textAlignName(TextAlign a);

template <>
struct FieldTraits<FillMethod> {
  static constexpr const char* kind = "string";  // one of Simple, Horizontal, Vertical, Radial360
  static constexpr bool reference = false;
  static void set(FillMethod& m, const nlohmann::json& j, FieldResolver&);
  static nlohmann::json get(const FillMethod& m) { return fillMethodName(m); }
};

template <>
struct FieldTraits<TextAlign> {
  static constexpr const char* kind = "string";  // one of Left, Center, Right
  static constexpr bool reference = false;
  static void set(TextAlign& m, const nlohmann::json& j, FieldResolver&);
  static nlohmann::json get(const TextAlign& m) { return textAlignName(m); }
};

}  // namespace engine
