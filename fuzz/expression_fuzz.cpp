// The "${...}" expression evaluator and string substitution on any text: only
// ExpressionError may come out.
#include <cstdint>
#include <string>

#include "engine/scene/expression.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Scope scope;
  scope.set("n", 3);
  scope.set("big", INT64_MAX);
  scope.set("half", 0.5);
  scope.set("name", "Ava");
  scope.set("list", nlohmann::json::array({1, 2, 3}));
  try {
    (void)engine::evaluateExpression(text, scope);
  } catch (const engine::ExpressionError&) {
  }
  try {
    (void)engine::substituteString(text, scope);
  } catch (const engine::ExpressionError&) {
  }
  return 0;
}
