#pragma once
// "${...}" substitution in templates and repeats. An expression is built from
// names (template params, repeat vars), integer and decimal literals, + - * / %
// and parentheses. Integers stay integers (7/2 == 3); any decimal operand makes the
// result decimal. A bare name yields its value as it is (text, number, list, ...).
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ExpressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Names visible to expressions. Inner scopes (a repeat inside a template) see
// their parents' names; a template body sees only its own params.
class Scope {
 public:
  Scope() = default;
  explicit Scope(const Scope* parent) : parent_(parent) {}
  void set(const std::string& name, nlohmann::json value);
  const nlohmann::json* find(std::string_view name) const;
  std::vector<std::string> names() const;  // for error messages
  bool empty() const { return vars_.empty() && (!parent_ || parent_->empty()); }

 private:
  const Scope* parent_ = nullptr;
  std::vector<std::pair<std::string, nlohmann::json>> vars_;  // a handful at most
};

// Evaluates the text between "${" and "}". Throws ExpressionError.
nlohmann::json evaluateExpression(std::string_view expression, const Scope& scope);

// A string that is exactly "${expr}" becomes the expression's value; "${expr}"
// inside a longer string is replaced by the value's text. "$${" is a literal "${".
// Strings without '$' come back unchanged. Throws ExpressionError.
nlohmann::json substituteString(const std::string& text, const Scope& scope);

}  // namespace engine
