// Templates: params, repeats, per-instance "~" paths, overrides, nesting, and the
// parse-once cache.
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "support/scene_fixture.h"

using namespace engine;
using testing_support::SceneContent;
using testing_support::SceneProbe;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Lists direct children only, in child order, so comparing the result checks number, names and
// order at once.
std::vector<std::string> childNames(const SceneObject& o) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < o.childCount(); ++i) out.push_back(o.child(i)->name());
  return out;
}

// SetUp writes two templates that the tests share. Each test then adds a scene and calls
// buildError() before it touches at() or probe(), because both read the objects of c.built().
class SceneTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both sprites have to exist: a name with no sprite behind it fails the build, as the
    // "items/none" case below expects.
    c.sprite("items/default");
    c.sprite("items/special");
    // Uses of Item pass n themselves, while price and icon can fall back to their defaults. The
    // "numbers" list mixes a plain element with a repeat, which expands in place: n = 2 gives 0,
    // 10, 20. Glow starts inactive so that an override switching it on can be seen.
    c.write("templates/Item.json", R"json({
      "template": "Item",
      "params": {"n": null, "price": 100, "icon": "items/default"},
      "object": {
        "name": "Item${n}", "position": ["${(n-1)*160}", 0], "size": [150, 150],
        "components": [{"type": "SceneTest.Probe", "count": "${price*2}", "label": "item ${n}: ${price}",
          "speed": "${n/2}", "offset": ["${n/2.0}", "${n%2}"], "icon": "${icon}",
          "target": "~/Glow", "peer": "~",
          "numbers": [0, {"repeat": {"var": "k", "from": 1, "to": "${n}"}, "value": "${k*10}"}],
          "actions": [{"target": "~", "behaviour": "SceneTest.Probe", "operation": "Pick", "arg": "${n}"}]}],
        "children": [{"name": "Glow", "active": false,
                      "components": [{"type": "SceneTest.Probe", "target": "..", "label": "glow"}]}]
      }})json");
    // A template made of templates, with its own "~" pointing into a generated child.
    c.write("templates/Row.json", R"json({
      "params": {"base": 0},
      "object": {"name": "Row", "components": [{"type": "SceneTest.Probe", "target": "~/Item${base+2}/Glow"}],
        "children": [{"repeat": {"var": "i", "from": 1, "to": 2}, "object": {"use": "Item", "with": {"n": "${base+i}"}}}]}
      })json");
  }
  // Throws instead of returning null, so a wrong path fails the test with the path in the message
  // rather than crashing on a null dereference.
  SceneObject& at(const std::string& path) {
    SceneObject* o = c.built().root().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  SceneProbe& probe(const std::string& path) { return testing_support::probeOf(&at(path)); }

  SceneContent c{"templates"};
};

TEST_F(SceneTemplates, ParamsAndRepeatsExpandAsWritten) {
  // The n in "with" is the scene's repeat variable, and its value becomes the template's own
  // parameter of the same name.
  c.scene("Shop", R"json([{"name": "Shop", "children": [
    {"repeat": {"var": "n", "from": 1, "to": 3}, "object": {"use": "Item", "with": {"n": "${n}"}}}]}])json");
  // An assertion, not an expectation: after a failed build the lookups below would only add
  // misleading errors.
  ASSERT_EQ(c.buildError("Shop"), "");
  EXPECT_EQ(childNames(at("Shop")), (std::vector<std::string>{"Item1", "Item2", "Item3"}));
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const std::string path = "Shop/Item" + std::to_string(n);
    SceneObject& item = at(path);
    SceneProbe& p = probe(path);
    EXPECT_EQ(item.localPosition(), (Vec3{static_cast<float>((n - 1) * 160), 0, 0}));
    EXPECT_EQ(item.size(), (Vec2{150, 150}));
    EXPECT_EQ(p.count, 200);
    EXPECT_EQ(p.label, "item " + std::to_string(n) + ": 100");
    EXPECT_FLOAT_EQ(p.speed, static_cast<float>(n / 2));  // integer division stays integer
    // The template divides by 2.0 here, so the result keeps its fraction. For n = 3, speed is 1,
    // offset.x is 1.5 and offset.y is 1.
    EXPECT_FLOAT_EQ(p.offset.x, static_cast<float>(n) / 2.0f);
    EXPECT_FLOAT_EQ(p.offset.y, static_cast<float>(n % 2));
    EXPECT_EQ(p.icon->path(), "items/default");
    // Mirrors the template's list: the fixed 0, then one entry for each k up to this item's n, so
    // the three items have lists of different lengths.
    std::vector<int> numbers{0};
    for (int k = 1; k <= n; ++k) numbers.push_back(k * 10);
    EXPECT_EQ(p.numbers, numbers);
    // "~" means this instance, wherever it was placed.
    EXPECT_EQ(p.target.get(), &at(path + "/Glow"));
    // The same "~" serves a component field as well: it leads to the instance root, and the field
    // takes the probe on that object.
    EXPECT_EQ(p.peer.get(), &p);
    EXPECT_EQ(probe(path + "/Glow").target.get(), &item);
    // The action's target is "~", so firing must reach this item's probe alone and deliver n as an
    // integer exactly once.
    p.fire();
    EXPECT_EQ(p.picks, (std::vector<int>{n}));
  }
}

TEST_F(SceneTemplates, UseKeysAndOverridesChangeOnlyThatInstance) {
  // Special uses each way to change an instance: keys on the use replace those of the template's
  // root, "components" changes fields of a component found by type, "addComponents" appends, and
  // "overrides" reaches inner objects by their path from the instance root.
  c.scene("Shop", R"json([{"name": "Shop", "children": [
    {"use": "Item", "with": {"n": 1}},
    {"use": "Item", "name": "Special", "tag": "special", "position": [0, -300],
     "with": {"n": 9, "price": 5, "icon": "items/special"},
     "components": {"SceneTest.Probe": {"label": "the special one", "target": "Shop/Item1"}},
     "addComponents": [{"type": "SceneTest.Probe", "label": "extra", "target": "~/Glow/Badge"}],
     "overrides": {
       "Glow": {"active": true, "components": {"SceneTest.Probe": {"label": "special glow", "flag": true}},
                "addChildren": [{"name": "Badge", "components": [{"type": "SceneTest.Probe", "target": "../.."}]}]}}}]}])json");
  ASSERT_EQ(c.buildError("Shop"), "");
  SceneObject& special = at("Shop/Special");
  EXPECT_EQ(special.tag(), "special");
  EXPECT_EQ(special.localPosition(), (Vec3{0, -300, 0}));
  SceneProbe& p = probe("Shop/Special");
  EXPECT_EQ(p.label, "the special one");
  EXPECT_EQ(p.target.get(), &at("Shop/Item1"));  // overridden value, written outside the template
  // Only the label was overridden, so count still comes from the template's expression with the
  // new argument: price 5 gives 10.
  EXPECT_EQ(p.count, 10);
  EXPECT_EQ(p.icon->path(), "items/special");
  // One component from the template plus one added. A third would mean that the "components" entry
  // had created a probe instead of changing the existing one.
  ASSERT_EQ(special.componentCount(), 2u);
  auto* extra = dynamic_cast<SceneProbe*>(special.component(1));
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->label, "extra");
  // Badge is itself added by an override, so "~" paths must be resolved after the overrides are
  // applied.
  EXPECT_EQ(extra->target.get(), &at("Shop/Special/Glow/Badge"));
  EXPECT_TRUE(at("Shop/Special/Glow").activeSelf());
  EXPECT_EQ(probe("Shop/Special/Glow").label, "special glow");
  EXPECT_TRUE(probe("Shop/Special/Glow").flag);
  // Two steps up from Badge: first Glow, then Special.
  EXPECT_EQ(probe("Shop/Special/Glow/Badge").target.get(), &special);

  // The other instance of the same template is untouched.
  EXPECT_FALSE(at("Shop/Item1/Glow").activeSelf());
  EXPECT_EQ(probe("Shop/Item1/Glow").label, "glow");
  EXPECT_EQ(at("Shop/Item1").childCount(), 1u);
  EXPECT_EQ(at("Shop/Item1/Glow").childCount(), 0u);
}

TEST_F(SceneTemplates, NestedTemplatesKeepTheirOwnInstanceRoots) {
  // The override path uses the generated name: with base 2 the second child is Item4, so the path
  // must be matched after names are expanded.
  c.scene("Rows", R"json([
    {"use": "Row", "name": "Top"},
    {"use": "Row", "name": "Bottom", "with": {"base": 2}, "overrides": {"Item4/Glow": {"active": true}}}])json");
  ASSERT_EQ(c.buildError("Rows"), "");
  EXPECT_EQ(childNames(at("Top")), (std::vector<std::string>{"Item1", "Item2"}));
  EXPECT_EQ(childNames(at("Bottom")), (std::vector<std::string>{"Item3", "Item4"}));
  EXPECT_EQ(probe("Top").target.get(), &at("Top/Item2/Glow"));
  EXPECT_EQ(probe("Bottom").target.get(), &at("Bottom/Item4/Glow"));
  // Inside Item3, "~" is Item3 and not the enclosing Row. With the outer root, "~/Glow" would look
  // for Bottom/Glow, which does not exist.
  EXPECT_EQ(probe("Bottom/Item3").target.get(), &at("Bottom/Item3/Glow"));
  EXPECT_TRUE(at("Bottom/Item4/Glow").activeSelf());
  EXPECT_FALSE(at("Bottom/Item3/Glow").activeSelf());
}

TEST_F(SceneTemplates, EachTemplateFileIsParsedOnce) {
  // Twenty rows of two items and one single item use Item 41 times and Row 20 times, yet only two
  // files may be read.
  c.scene("Big", R"json([
    {"repeat": {"var": "r", "from": 1, "to": 20}, "object": {"use": "Row", "name": "Row${r}", "with": {"base": "${r*10}"}}},
    {"use": "Item", "with": {"n": 1}}])json");
  ASSERT_EQ(c.buildError("Big"), "");
  EXPECT_EQ(c.built().root().childCount(), 21u);
  EXPECT_EQ(c.templates().filesRead(), 2u);
  // A second build must take both templates from the cache, so the count stays at 2.
  ASSERT_EQ(c.buildError("Big"), "");
  EXPECT_EQ(c.templates().filesRead(), 2u);
}

TEST_F(SceneTemplates, TemplateMistakesAreReported) {
  c.write("templates/Loop.json", R"({"object": {"name": "L", "children": [{"use": "Loop"}]}})");
  c.write("templates/Missing.json", R"({"object": {"name": "M", "children": [{"use": "Gone"}]}})");
  struct Case {
    const char* label;
    const char* objects;
    std::vector<std::string> parts;
  };
  // A nameless object is reported by its index, as in "L/#0". Missing is used twice but must give
  // "1 error": a mistake inside a template is not repeated for every instance.
  const Case cases[] = {
      {"uses itself", R"([{"use": "Loop"}])", {"object \"L/#0\"", "template \"Loop\" uses itself (Loop -> Loop)"}},
      {"override path", R"([{"use": "Item", "with": {"n": 1}, "overrides": {"Glo": {"active": true}}}])",
       {"object \"Item1\": override \"Glo\": template \"Item\" has no object at that path"}},
      {"override of an absent component",
       R"([{"use": "Item", "with": {"n": 1}, "overrides": {"Glow": {"components": {"Nope": {"x": 1}}}}}])",
       {"object \"Item1/Glow\": override: no component \"Nope\" to change"}},
      {"children on a use", R"([{"use": "Item", "with": {"n": 1}, "children": []}])", {"use \"addChildren\""}},
      {"error inside a template names it and the instance path",
       R"([{"name": "Shop", "children": [{"use": "Item", "with": {"n": 2, "icon": "items/none"}}]}])",
       {"object \"Shop/Item2\" (from template \"Item\" (", "Item.json)): component \"SceneTest.Probe\" field \"icon\": missing sprite \"items/none\""}},
      {"unknown template inside a template", R"([{"use": "Missing"}, {"use": "Missing", "name": "M2"}])",
       {"1 error", "object \"M/#0\" (from template \"Missing\"", "unknown template \"Gone\""}},
      {"bad argument expression", R"([{"use": "Item", "name": "I", "with": {"n": "${q}"}}])",
       {"object \"I\": \"with\" \"n\": expression \"q\": unknown name 'q' (no params here)"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.label);
    // The cases share one scene name, so each build has to pick up the newly written text.
    c.scene("Bad", k.objects);
    const std::string error = c.buildError("Bad");
    // Ends the whole test, not just this case, so later cases do not run if one builds without an
    // error.
    ASSERT_FALSE(error.empty());
    for (const auto& part : k.parts) EXPECT_TRUE(contains(error, part)) << "missing: " << part << "\nin: " << error;
  }
}

}  // namespace
