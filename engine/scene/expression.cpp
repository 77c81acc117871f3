/*
 * Evaluates the arithmetic inside "${...}" and splices the results into strings. substituteString
 * finds each expression and hands its text to evaluateExpression, which runs a one-use Parser over
 * it. The parser computes as it reads, with no tree in between: sum calls product, product calls
 * unary, unary calls primary, and primary comes back to sum for parentheses, so the call order is
 * the operator precedence. Names are looked up in the Scope chain, and operators meet in arith. A
 * failure at any level leaves as an ExpressionError, so no partial result is returned.
 */
#include "engine/scene/expression.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/parse_number.h"
#include "engine/scene/json_file.h"

namespace engine {

// Replaces or adds in this scope only; a parent's variable of the same name is hidden, not
// changed. Adding may move the stored values, so a pointer from an earlier find must not be kept
// across this call.
void Scope::set(const std::string& name, nlohmann::json value) {
  for (auto& [n, v] : vars_)
    if (n == name) {
      v = std::move(value);
      return;
    }
  vars_.emplace_back(name, std::move(value));
}

// Walks from this scope outwards, so the innermost definition wins. Parents are held by plain
// pointer and must outlive the scopes below them.
const nlohmann::json* Scope::find(std::string_view name) const {
  for (const Scope* s = this; s; s = s->parent_)
    for (const auto& [n, v] : s->vars_)
      if (n == name) return &v;
  return nullptr;
}

// A name hidden by an inner scope appears once for each scope that defines it.
std::vector<std::string> Scope::names() const {
  std::vector<std::string> out;
  for (const Scope* s = this; s; s = s->parent_)
    for (const auto& [n, v] : s->vars_) out.push_back(n);
  return out;
}

namespace {

bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

// Expressions in content are short; the limits keep a crafted one from
// exhausting the stack of the recursive descent below.
constexpr std::size_t kMaxExpressionLength = 1000;
constexpr int kMaxNesting = 64;  // parentheses and unary signs inside each other

// The start of a text for a message, never the whole of a long one.
std::string shortText(std::string_view text) {
  // 57 characters plus the three dots keep a cut text at 60.
  return text.size() > 60 ? std::string(text.substr(0, 57)) + "..." : std::string(text);
}

// Recursive descent over one expression; values are JSON numbers (or, for a bare
// name, whatever the name holds).
class Parser {
 public:
  Parser(std::string_view text, const Scope& scope) : text_(text), scope_(scope) {}

  // sum stops at the first character it can't use, so the check for leftover text is what rejects
  // input such as "2 3" or "1e5".
  nlohmann::json parseAll() {
    if (text_.size() > kMaxExpressionLength)
      fail("longer than " + std::to_string(kMaxExpressionLength) + " characters");
    skipSpace();
    if (pos_ == text_.size()) fail("empty expression");
    nlohmann::json v = sum();
    skipSpace();
    if (pos_ != text_.size()) fail(std::string("unexpected '") + text_[pos_] + "'");
    return v;
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw ExpressionError("expression \"" + shortText(text_) + "\": " + why);
  }
  void skipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // Skips spaces even when it returns false, which lets callers try one operator after another.
  bool eat(char c) {
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Folding into left in a loop makes operators group from the left: 7-2-1 is (7-2)-1 = 4, where
  // recursing on the right side would give 6.
  nlohmann::json sum() {
    nlohmann::json left = product();
    for (;;) {
      if (eat('+')) left = arith('+', left, product());
      else if (eat('-')) left = arith('-', left, product());
      else return left;
    }
  }
  nlohmann::json product() {
    nlohmann::json left = unary();
    for (;;) {
      if (eat('*')) left = arith('*', left, unary());
      else if (eat('/')) left = arith('/', left, unary());
      else if (eat('%')) left = arith('%', left, unary());
      else return left;
    }
  }
  // Counts one level of nesting for as long as it lives.
  struct Nested {
    explicit Nested(Parser& p) : parser(p) {
      if (++parser.depth_ > kMaxNesting) parser.fail("nested deeper than " + std::to_string(kMaxNesting) + " levels");
    }
    ~Nested() { --parser.depth_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
    Parser& parser;
  };

  // A sign is computed as 0 - x or 0 + x, so arith's type and overflow checks apply to it too, and
  // even "+name" fails if the name holds text. Each sign recurses, hence the nesting count.
  nlohmann::json unary() {
    if (eat('-')) {
      Nested level(*this);
      return arith('-', nlohmann::json(0), unary());
    }
    if (eat('+')) {
      Nested level(*this);
      return arith('+', nlohmann::json(0), unary());
    }
    return primary();
  }
  nlohmann::json primary() {
    skipSpace();
    if (pos_ == text_.size()) fail("expression ends too early");
    const char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      Nested level(*this);
      nlohmann::json v = sum();
      if (!eat(')')) fail("expected ')'");
      return v;
    }
    if (isDigit(c) || c == '.') return number();
    if (isNameStart(c)) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
      const std::string_view name = text_.substr(start, pos_ - start);
      const nlohmann::json* v = scope_.find(name);
      if (!v) {
        std::string known;
        for (const auto& n : scope_.names()) known += (known.empty() ? "" : ", ") + n;
        fail("unknown name '" + std::string(name) + "'" + (known.empty() ? " (no params here)" : " (known: " + known + ")"));
      }
      // Returned with its own type, list or text included; only an operator insists on numbers.
      return *v;
    }
    fail(std::string("unexpected '") + c + "'");
  }
  nlohmann::json number() {
    const std::size_t start = pos_;
    bool decimal = false;
    while (pos_ < text_.size() && (isDigit(text_[pos_]) || text_[pos_] == '.')) {
      if (text_[pos_] == '.') {
        if (decimal) fail("malformed number");
        decimal = true;
      }
      ++pos_;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (decimal) {
      double d = 0;
      if (!parseDouble(first, last, d)) fail("malformed number");
      return d;
    }
    std::int64_t i = 0;
    // Digits too large for 64 bits end here as an error instead of wrapping.
    auto r = std::from_chars(first, last, i);
    if (r.ec != std::errc() || r.ptr != last) fail("malformed number");
    return i;
  }

  nlohmann::json arith(char op, const nlohmann::json& a, const nlohmann::json& b) const {
    for (const nlohmann::json* v : {&a, &b})
      if (!v->is_number()) {
        fail(std::string("operator '") + op + "' needs numbers, got " + jsonPreview(*v, 40));
      }
    // Two integers stay integers; one decimal operand sends both down the double path, so 7/2 is 3
    // but 7/2.0 is 3.5.
    if (!a.is_number_float() && !b.is_number_float()) {
      const std::int64_t x = a.get<std::int64_t>(), y = b.get<std::int64_t>();
      std::int64_t r = 0;
      bool overflow = false;
      switch (op) {
        case '+': overflow = __builtin_add_overflow(x, y, &r); break;
        case '-': overflow = __builtin_sub_overflow(x, y, &r); break;
        case '*': overflow = __builtin_mul_overflow(x, y, &r); break;
        case '/':
        case '%':
          if (y == 0) fail("division by zero");
          // The one quotient that doesn't fit in 64 bits; evaluating either / or % on it is
          // undefined in C++, so it is caught before the operation. Otherwise division truncates
          // towards zero: -7/2 is -3 and -7%2 is -1.
          if (x == INT64_MIN && y == -1) overflow = true;
          else r = op == '/' ? x / y : x % y;
          break;
        default: break;
      }
      if (overflow) fail("integer overflow");
      return r;
    }
    const double x = a.get<double>(), y = b.get<double>();
    double r = 0;
    switch (op) {
      case '+': r = x + y; break;
      case '-': r = x - y; break;
      case '*': r = x * y; break;
      case '/':
        if (y == 0) fail("division by zero");
        r = x / y;
        break;
      case '%':
        if (y == 0) fail("division by zero");
        r = std::fmod(x, y);
        break;
      default: break;
    }
    // JSON has no infinity or NaN, so neither may leave as a value.
    if (!std::isfinite(r)) fail("the result is out of range");
    return r;
  }

  std::string_view text_;
  const Scope& scope_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

// Strings go in without the quotes dump would add.
std::string textOf(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

nlohmann::json evaluateExpression(std::string_view expression, const Scope& scope) {
  return Parser(expression, scope).parseAll();
}

// "${a}${b}" also starts with "${" and ends with "}", but its first "}" is not its last character,
// so it is joined as text rather than read as one expression. With i = 4, "${i+1}" gives the
// number 5 and "item_${i+1}" the string "item_5". Inserted text is not scanned again.
nlohmann::json substituteString(const std::string& text, const Scope& scope) {
  if (text.find('$') == std::string::npos) return text;
  // The whole string is one expression: keep the value's type.
  if (text.size() >= 3 && text.compare(0, 2, "${") == 0 && text.back() == '}' &&
      text.find('}') == text.size() - 1)
    return evaluateExpression(std::string_view(text).substr(2, text.size() - 3), scope);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Must be tested before "${": otherwise the first '$' would be copied and the rest evaluated
    // as an expression.
    if (text.compare(i, 3, "$${") == 0) {
      out += "${";
      i += 3;
    } else if (text.compare(i, 2, "${") == 0) {
      // The first "}" closes the expression, so one can't contain a brace.
      const std::size_t close = text.find('}', i + 2);
      if (close == std::string::npos) throw ExpressionError("unclosed '${' in \"" + shortText(text) + "\"");
      out += textOf(evaluateExpression(std::string_view(text).substr(i + 2, close - i - 2), scope));
      i = close + 1;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace engine
