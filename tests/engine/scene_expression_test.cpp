// "${...}" expressions, substitution in strings and generated list elements.
#include <gtest/gtest.h>

#include "engine/scene/substitution.h"

using engine::ExpressionError;
using engine::Scope;
using nlohmann::json;

namespace {

// The order of the set calls matters: the unknown-name error lists the names as "known: n, half,
// name, list".
Scope sampleScope() {
  Scope s;
  s.set("n", 3);
  s.set("half", 0.5);
  s.set("name", "Gown");
  s.set("list", json::array({1, 2}));
  return s;
}

// The expected value is JSON, not text, so its type is compared too.
struct Good {
  const char* text;
  json expected;
};

TEST(SceneExpression, EvaluatesAndKeepsIntegersInteger) {
  // Two integers divide toward zero: 7/2 is 3 and -7/2 is -3, while 7/2.0 is 3.5. A string that is
  // one whole expression takes the value's own type, so "${list}" stays an array; with text around
  // it the result is a string. "$${" gives a literal "${".
  const Good cases[] = {
      {"${(n-1)*160}", 320},
      {"${2+3*4}", 14},
      {"${(2+3)*4}", 20},
      {"${7/2}", 3},
      {"${-7/2}", -3},
      {"${7%3}", 1},
      {"${-n+1}", -2},
      {"${7/2.0}", 3.5},
      {"${n*half}", 1.5},
      {"${ n }", 3},
      {"${name}", "Gown"},
      {"${list}", json::array({1, 2})},
      {"Items/Item${n}/Glow", "Items/Item3/Glow"},
      {"${name} #${n+1}", "Gown #4"},
      {"cost ${n*half}", "cost 1.5"},
      {"$${n} stays", "${n} stays"},
      {"no dollar", "no dollar"},
  };
  const Scope scope = sampleScope();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const json got = engine::substituteString(c.text, scope);
    EXPECT_EQ(got, c.expected);
    // The JSON library treats 3 and 3.0 as equal, so the comparison above would let an integer
    // turned into a float pass.
    EXPECT_EQ(got.is_number_integer(), c.expected.is_number_integer());
  }
}

// The message is a part of the error text, not all of it. In the substitution test below, text
// holds a JSON document instead of one string.
struct Bad {
  const char* text;
  const char* message;
};

TEST(SceneExpression, ReportsWhatIsWrong) {
  // 9223372036854775807 is the largest 64-bit integer, so adding 1 must be reported rather than
  // wrap round to a negative number.
  const Bad cases[] = {
      {"${}", "empty expression"},
      {"${n +}", "ends too early"},
      {"${(n}", "expected ')'"},
      {"${m}", "unknown name 'm' (known: n, half, name, list)"},
      {"${1/0}", "division by zero"},
      {"${n%0}", "division by zero"},
      {"${name*2}", "operator '*' needs numbers"},
      {"x ${n", "unclosed '${'"},
      {"${1..2}", "malformed number"},
      {"${n n}", "unexpected 'n'"},
      {"${9223372036854775807+1}", "integer overflow"},
  };
  const Scope scope = sampleScope();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      engine::substituteString(c.text, scope);
      ADD_FAILURE() << "no error";
    } catch (const ExpressionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SceneExpression, InnerScopesSeeOuterNamesAndShadowThem) {
  Scope outer;
  outer.set("n", 1);
  outer.set("k", 5);
  Scope inner(&outer);
  inner.set("n", 2);
  // n comes from the inner scope and k from the outer one: 2*10+5 = 25.
  EXPECT_EQ(engine::substituteString("${n*10+k}", inner), 25);
  EXPECT_EQ(engine::substituteString("${n}", outer), 1);
}

TEST(SceneSubstitution, ExpandsGeneratedListElementsInPlace) {
  // With n = 3 the first repeat runs k over 1, 2, 3 and gives the args 3, 6, 9. The second counts
  // down from 3 by 2 and gives 3, 1. The third has its end below its start with the default step,
  // so it adds nothing.
  const json value = json::parse(R"([
    "first",
    {"repeat": {"var": "k", "from": 1, "to": "${n}"}, "value": {"target": "Item${k}", "arg": "${k*n}"}},
    {"repeat": {"var": "k", "from": 3, "to": 1, "step": -2}, "value": "${k}"},
    {"repeat": {"var": "k", "from": 1, "to": 0}, "value": "never"}
  ])");
  const json expected = json::parse(R"([
    "first",
    {"target": "Item1", "arg": 3}, {"target": "Item2", "arg": 6}, {"target": "Item3", "arg": 9},
    3, 1
  ])");
  EXPECT_EQ(engine::substitute(value, sampleScope()), expected);
}

TEST(SceneSubstitution, ErrorsSayWhereInTheValue) {
  // The place is built from the outside in: "arg: element 1:" is the key, then the index counted
  // from 0, then the faulty expression.
  const Bad cases[] = {
      {R"([1, {"repeat": {"var": "k", "from": 1, "to": 2, "step": 0}, "value": 1}])", "element 1: repeat 'step' must not be 0"},
      {R"([{"repeat": {"var": "k", "from": 1, "to": "${name}"}, "value": 1}])", "element 0: repeat 'to' must be an integer"},
      {R"([{"repeat": {"from": 1, "to": 2}, "value": 1}])", "repeat needs a 'var'"},
      {R"([{"repeat": {"var": "k", "from": 1, "to": 2, "count": 2}, "value": 1}])", "unknown key 'count'"},
      {R"([{"repeat": {"var": "k", "from": 0, "to": 1000000}, "value": 1}])", "more than"},
      {R"({"arg": ["ok", "${zz}"]})", "arg: element 1: expression \"zz\": unknown name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      engine::substitute(json::parse(c.text), sampleScope());
      ADD_FAILURE() << "no error";
    } catch (const ExpressionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
