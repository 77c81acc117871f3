#include "engine/scene/substitution.h"

namespace engine {
namespace {

std::int64_t integerBound(const nlohmann::json& header, const char* key, const Scope& scope, std::int64_t fallback,
                          bool required) {
  if (!header.contains(key)) {
    if (required) throw ExpressionError(std::string("repeat needs '") + key + "'");
    return fallback;
  }
  const nlohmann::json v = substitute(header[key], scope);
  if (!v.is_number_integer()) throw ExpressionError(std::string("repeat '") + key + "' must be an integer, got " + v.dump());
  return v.get<std::int64_t>();
}

}  // namespace

std::int64_t RepeatRange::count() const {
  if (step > 0) return to < from ? 0 : (to - from) / step + 1;
  return from < to ? 0 : (from - to) / -step + 1;
}

RepeatRange parseRepeat(const nlohmann::json& header, const Scope& scope) {
  if (!header.is_object()) throw ExpressionError("repeat must be {\"var\", \"from\", \"to\"}");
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
  return element.is_object() && element.size() == 2 && element.contains("repeat") && element.contains("value");
}

nlohmann::json substitute(const nlohmann::json& value, const Scope& scope) {
  switch (value.type()) {
    case nlohmann::json::value_t::string: return substituteString(value.get_ref<const std::string&>(), scope);
    case nlohmann::json::value_t::array: {
      nlohmann::json out = nlohmann::json::array();
      for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& e = value[i];
        try {
          if (isValueRepeat(e)) {
            const RepeatRange r = parseRepeat(e["repeat"], scope);
            Scope inner(&scope);
            for (std::int64_t k = 0; k < r.count(); ++k) {
              inner.set(r.var, r.at(k));
              out.push_back(substitute(e["value"], inner));
            }
          } else {
            out.push_back(substitute(e, scope));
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
          out[key.is_string() ? key.get<std::string>() : key.dump()] = substitute(it.value(), scope);
        } catch (const ExpressionError& err) {
          throw ExpressionError(it.key() + ": " + err.what());
        }
      }
      return out;
    }
    default: return value;
  }
}

}  // namespace engine
