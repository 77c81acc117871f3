#pragma once
// Applies "${...}" substitution to whole values (field values, transforms, template
// arguments) and expands generated list elements:
//   [ {"repeat": {"var": "n", "from": 1, "to": 3}, "value": "items/${n}"} ]
//   -> ["items/1", "items/2", "items/3"]
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/expression.h"

namespace engine {

// {"var": NAME, "from": INT, "to": INT, "step": INT?}; bounds are inclusive and may
// be expressions. A range running the wrong way for its step is empty. Any
// int64 bounds and step work (the arithmetic cannot overflow).
struct RepeatRange {
  std::string var;
  std::int64_t from = 0;
  std::int64_t to = -1;
  std::int64_t step = 1;
  std::int64_t count() const;  // saturates below INT64_MAX
  std::int64_t at(std::int64_t i) const;
};
constexpr std::int64_t kMaxRepeatCount = 100000;  // catches a runaway "to"

// Elements that repeats may still generate. One budget serves a whole scene, so
// repeats inside repeats cannot multiply into a hang.
struct RepeatBudget {
  std::int64_t left = kMaxRepeatCount;
  void spend(std::int64_t n);  // throws ExpressionError when it runs out
};

RepeatRange parseRepeat(const nlohmann::json& header, const Scope& scope);  // throws ExpressionError

// True for {"repeat": {...}, "value": ...}, the generated element of a list field.
bool isValueRepeat(const nlohmann::json& element);

// A copy of `value` with every string substituted and generated list elements
// expanded in place. Throws ExpressionError prefixed with where it happened
// ("element 2: ...", "arg: ...").
nlohmann::json substitute(const nlohmann::json& value, const Scope& scope);  // a budget of kMaxRepeatCount
nlohmann::json substitute(const nlohmann::json& value, const Scope& scope, RepeatBudget& budget);

}  // namespace engine
