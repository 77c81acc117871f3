/*
 * Copies JSON values recursively, replacing strings and object keys through substituteString() and
 * unrolling repeat elements of arrays. For a repeat, parseRepeat() checks the header, RepeatRange
 * works out how many values it yields and what each is, and the body is substituted once per value
 * in an inner Scope. A single RepeatBudget passed by reference is charged through all levels of
 * the recursion. Errors gain an element or key prefix at each level on the way out.
 */
#include "engine/scene/substitution.h"

#include <climits>

#include "engine/scene/json_file.h"

namespace engine {
namespace {

std::int64_t integerBound(const nlohmann::json& header, const char* key, const Scope& scope, std::int64_t fallback,
                          bool required) {
  if (!header.contains(key)) {
    if (required) throw ExpressionError(std::string("repeat needs '") + key + "'");
    return fallback;
  }
  const nlohmann::json v = substitute(header[key], scope);
  // Unsigned values above INT64_MAX are refused because get<std::int64_t>() would wrap them. A
  // float such as 2.0 does not count as an integer here either.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)))
    throw ExpressionError(std::string("repeat '") + key + "' must be an integer, got " + jsonPreview(v));
  return v.get<std::int64_t>();
}

}  // namespace

// Differences and products in unsigned arithmetic: the span of two int64 values
// and the size of the most negative step both fit there, and wrap-around gives
// the exact result whenever the true one is an int64.
std::int64_t RepeatRange::count() const {
  // step must not be 0, which parseRepeat() ensures. Example: from 1, to 10, step 4 gives span 9,
  // stride 4 and 2 steps, so 3 values: 1, 5 and 9.
  if (step > 0 ? to < from : from < to) return 0;
  const std::uint64_t span = step > 0 ? static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from)
                                      : static_cast<std::uint64_t>(from) - static_cast<std::uint64_t>(to);
  const std::uint64_t stride = step > 0 ? static_cast<std::uint64_t>(step) : 0 - static_cast<std::uint64_t>(step);
  const std::uint64_t steps = span / stride;
  // The cap keeps the + 1 and the cast from overflowing on huge spans.
  return steps >= static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(steps) + 1;
}

std::int64_t RepeatRange::at(std::int64_t i) const {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(from) +
                                   static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(step));
}

void RepeatBudget::spend(std::int64_t n) {
  // Checked before subtracting, so left does not drop below 0 and a refused request takes nothing.
  if (n > left) throw ExpressionError("repeats generate more than " + std::to_string(kMaxRepeatCount) + " elements in all");
  left -= n;
}

RepeatRange parseRepeat(const nlohmann::json& header, const Scope& scope) {
  if (!header.is_object()) throw ExpressionError("repeat must be {\"var\", \"from\", \"to\"}");
  // A misspelt "step" would otherwise go unnoticed and the range would run with the default of 1.
  for (auto it = header.begin(); it != header.end(); ++it)
    if (it.key() != "var" && it.key() != "from" && it.key() != "to" && it.key() != "step")
      throw ExpressionError("repeat has unknown key '" + it.key() + "'");
  RepeatRange r;
  if (!header.contains("var") || !header["var"].is_string() || header["var"].get<std::string>().empty())
    throw ExpressionError("repeat needs a 'var' name");
  r.var = header["var"].get<std::string>();
  r.from = integerBound(header, "from", scope, 0, true);
  r.to = integerBound(header, "to", scope, 0, true);
  r.step = integerBound(header, "step", scope, 1, false);
  if (r.step == 0) throw ExpressionError("repeat 'step' must not be 0");
  if (r.count() > kMaxRepeatCount)
    throw ExpressionError("repeat of " + std::to_string(r.count()) + " elements is more than " + std::to_string(kMaxRepeatCount));
  return r;
}

bool isValueRepeat(const nlohmann::json& element) {
  // An object with a third key is plain data and is not expanded.
  return element.is_object() && element.size() == 2 && element.contains("repeat") && element.contains("value");
}

nlohmann::json substitute(const nlohmann::json& value, const Scope& scope) {
  RepeatBudget budget;
  return substitute(value, scope, budget);
}

nlohmann::json substitute(const nlohmann::json& value, const Scope& scope, RepeatBudget& budget) {
  switch (value.type()) {
    case nlohmann::json::value_t::string: return substituteString(value.get_ref<const std::string&>(), scope);
    case nlohmann::json::value_t::array: {
      nlohmann::json out = nlohmann::json::array();
      for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& e = value[i];
        try {
          if (isValueRepeat(e)) {
            const RepeatRange r = parseRepeat(e["repeat"], scope);
            // Charged before anything is generated. With 1000 outer and 1000 inner values the
            // outer range takes 1000, and the 100th inner range finds 0 left and throws.
            budget.spend(r.count());
            Scope inner(&scope);
            for (std::int64_t k = 0; k < r.count(); ++k) {
              inner.set(r.var, r.at(k));
              out.push_back(substitute(e["value"], inner, budget));
            }
          } else {
            out.push_back(substitute(e, scope, budget));
          }
        } catch (const ExpressionError& err) {
          throw ExpressionError("element " + std::to_string(i) + ": " + err.what());
        }
      }
      return out;
    }
    case nlohmann::json::value_t::object: {
      nlohmann::json out = nlohmann::json::object();
      for (auto it = value.begin(); it != value.end(); ++it) {
        try {
          nlohmann::json key = substituteString(it.key(), scope);
          // A key that substitutes to a non-string is written as its JSON text, so 5 becomes "5".
          // Keys that end up equal overwrite one another, the last one winning.
          out[key.is_string() ? key.get<std::string>() : key.dump()] = substitute(it.value(), scope, budget);
        } catch (const ExpressionError& err) {
          throw ExpressionError((it.key().size() > 60 ? it.key().substr(0, 57) + "..." : it.key()) + ": " + err.what());
        }
      }
      return out;
    }
    default: return value;
  }
}

}  // namespace engine
