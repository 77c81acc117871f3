// Loading scene files: fields of every kind, references set once the tree exists,
// bindings, and errors that name the file, the object and the field.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/file_scene_source.h"
#include "support/scene_fixture.h"

using namespace engine;
using testing_support::SceneContent;
using testing_support::probeOf;
using testing_support::SceneProbe;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SceneLoader, SetsTransformsFieldsAndForwardReferences) {
  SceneContent c("loader-fields");
  c.sprite("ui/star");
  c.sprite("ui/moon");
  // A path such as "Canvas/Later" starts at the scene root, while ".", "./Inner" and "../Later"
  // start at the object that holds the component. Later comes after Panel in the file, so its path
  // cannot be resolved while Panel is being read. A key with a leading underscore, here "_note",
  // is accepted as a remark where another unknown key would be an error.
  c.scene("Main", R"json([
    {"name": "Canvas", "tag": "UI", "children": [
      {"name": "Panel", "position": [10, 20], "rotation": [0, 0, 45], "scale": [2, 3], "size": [300, 200],
       "components": [{"type": "SceneTest.Probe", "flag": true, "count": 7, "speed": 2.5, "label": "hi",
         "offset": [1, 2, 3], "tint": [255, 0, 0, 51], "icon": "ui/star", "clip": "sfx/absent",
         "target": "Canvas/Later", "peer": "./Inner", "items": ["../Later", "Canvas/Panel/Inner", "."],
         "numbers": [1, 2, 3], "icons": ["ui/star", "ui/moon"]}],
       "children": [{"name": "Inner", "components": [{"type": "SceneTest.Probe", "enabled": false, "_note": "ignored"}]}]},
      {"name": "Later", "active": false, "components": [{"type": "SceneTest.Probe"}]}
    ]}
  ])json");
  // buildError returns the error text, and an empty string when the scene was built; built() is
  // then that scene.
  ASSERT_EQ(c.buildError("Main"), "");
  Scene& s = c.built();
  SceneObject* panel = s.root().find("Canvas/Panel");
  SceneObject* inner = s.root().find("Canvas/Panel/Inner");
  SceneObject* later = s.root().find("Canvas/Later");
  // Fatal, because the pointers are used without a check from here on.
  ASSERT_TRUE(panel && inner && later);
  EXPECT_EQ(s.root().find("Canvas")->tag(), "UI");
  // Two numbers leave z at 0 for a position, but at 1 for a scale, where 0 would flatten the
  // object.
  EXPECT_EQ(panel->localPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(panel->localEulerAngles(), (Vec3{0, 0, 45}));
  EXPECT_EQ(panel->localScale(), (Vec3{2, 3, 1}));  // a 2-element scale keeps z = 1
  EXPECT_EQ(panel->size(), (Vec2{300, 200}));
  EXPECT_FALSE(later->activeSelf());

  const SceneProbe* p = &probeOf(panel);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, (Vec3{1, 2, 3}));
  // Colors in a scene file are bytes from 0 to 255, alpha included, so 51 is an alpha of 0.2.
  EXPECT_EQ(p->tint, Color::fromBytes(255, 0, 0, 51));
  ASSERT_NE(p->icon, nullptr);
  EXPECT_EQ(p->icon->path(), "ui/star");
  ASSERT_NE(p->clip, nullptr);  // a missing sound is a silent stand-in, not an error
  EXPECT_TRUE(p->clip->file().empty());
  EXPECT_EQ(p->target.get(), later);  // declared after the field that points to it
  // The path names an object, but the field holds a component: the loader looks up the one of the
  // field's type on that object.
  EXPECT_EQ(p->peer.get(), &probeOf(inner));
  ASSERT_EQ(p->items.size(), 3u);
  // From Panel, "../Later" goes up to Canvas and down to Later; the second path starts at the
  // root; "." is Panel itself. The order of the list is kept.
  EXPECT_EQ(p->items[0].get(), later);
  EXPECT_EQ(p->items[1].get(), inner);
  EXPECT_EQ(p->items[2].get(), panel);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->icons.size(), 2u);
  EXPECT_EQ(p->icons[1]->path(), "ui/moon");
  // "enabled" in a component switches off that component; the object has its own key, "active".
  EXPECT_FALSE(probeOf(inner).enabled());
}

TEST(SceneLoader, BindingsResolveAndCallTheOperationWithItsArgument) {
  SceneContent c("loader-bindings");
  // Pick takes an integer, so its argument may be the number 4 or the string "12", which is
  // converted. The target "./" is the button's own object. Shop comes after the button, so the
  // bindings also have to wait for the whole tree.
  c.scene("Main", R"json([
    {"name": "Button", "components": [{"type": "SceneTest.Probe", "actions": [
      {"target": "Shop", "behaviour": "SceneTest.Probe", "operation": "Pick", "arg": 4},
      {"target": "Shop", "behaviour": "SceneTest.Probe", "operation": "Pick", "arg": "12"},
      {"target": "./", "behaviour": "SceneTest.Probe", "operation": "Ping"}]}]},
    {"name": "Shop", "components": [{"type": "SceneTest.Probe"}]}
  ])json");
  ASSERT_EQ(c.buildError("Main"), "");
  SceneProbe& button = probeOf(c.built().root().find("Button"));
  SceneProbe& shop = probeOf(c.built().root().find("Shop"));
  // Building the scene resolves the bindings but must not run them.
  EXPECT_TRUE(shop.picks.empty());
  button.fire();
  // One fire() runs the actions in the order of the file, and both reach the other object's probe.
  EXPECT_EQ(shop.picks, (std::vector<int>{4, 12}));
  // Counted on the button, not on the shop, which shows that "./" led back to the object holding
  // the binding.
  EXPECT_EQ(button.pings, 1);
}

// The error text is checked in parts because it also holds a full path that differs from one
// machine to another.
struct BadScene {
  const char* label;
  const char* objects;         // the scene's "objects"; or, with rawFile, the whole file
  std::vector<std::string> parts;  // each must appear in the error text
  bool rawFile = false;
};

TEST(SceneLoader, EachErrorNamesFileObjectAndField) {
  SceneContent c("loader-errors");
  c.sprite("ui/star");
  // A param whose default is null has to be given by whoever uses the template; leaving it out is
  // an error, as the "missing param" case expects.
  c.write("templates/Needs.json", R"({"params": {"n": null}, "object": {"name": "N${n}"}})");
  c.write("templates/Broken.json", "{\"object\": {\n  \"name\": \"X\"\n  \"active\": true}}");
  const std::string probe = R"("type": "SceneTest.Probe")";
  const BadScene cases[] = {
      {"unknown component", R"([{"name": "A", "components": [{"type": "Nope"}]}])",
       {"object \"A\": component \"Nope\": unknown component type"}},
      {"unknown field", R"([{"name": "A", "components": [{"type": "SceneTest.Probe", "colour": 1}]}])",
       {"object \"A\": component \"SceneTest.Probe\" field \"colour\": unknown field (fields: flag, count"}},
      {"wrong type", R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "SceneTest.Probe", "count": "seven"}]}]}])",
       {"object \"A/B\": component \"SceneTest.Probe\" field \"count\": expected an integer, got \"seven\""}},
      {"wrong list element", R"([{"name": "A", "components": [{"type": "SceneTest.Probe", "numbers": [1, "x"]}]}])",
       {"field \"numbers\": element 1: expected an integer"}},
      {"unresolved path", R"([{"name": "A", "components": [{"type": "SceneTest.Probe", "target": "Nowhere/Else"}]}])",
       {"object \"A\": component \"SceneTest.Probe\" field \"target\": no object at \"Nowhere/Else\""}},
      {"unresolved relative path", R"([{"name": "A", "components": [{"type": "SceneTest.Probe", "target": "../Gone"}]}])",
       {"field \"target\": no object at \"../Gone\" (relative to \"A\")"}},
      {"component of the wrong type", R"([{"name": "A", "components": [{"type": "SceneTest.Probe", "peer": "B"}]}, {"name": "B"}])",
       {"field \"peer\": object 'B' has no component of the required type"}},
      {"missing sprite", R"([{"name": "A", "components": [{"type": "SceneTest.Probe", "icon": "ui/none"}]}])",
       {"field \"icon\": missing sprite \"ui/none\""}},
      {"tilde outside a template", R"([{"name": "A", "components": [{"type": "SceneTest.Probe", "target": "~/X"}]}])",
       {"field \"target\": \"~/X\": '~' paths only work on objects of a template instance"}},
      {"binding without operation",
       R"([{"name": "A", "components": [{"type": "SceneTest.Probe", "actions": [{"target": "A", "behaviour": "SceneTest.Probe", "operation": "Foo"}]}]}])",
       {"field \"actions\": element 0: behaviour 'SceneTest.Probe' has no operation 'Foo'"}},
      {"binding with a wrong argument",
       R"([{"name": "A", "components": [{"type": "SceneTest.Probe", "actions": [{"target": "A", "behaviour": "SceneTest.Probe", "operation": "Pick", "arg": "x"}]}]}])",
       {"field \"actions\": element 0: operation 'Pick': expected an integer argument"}},
      {"unknown object key", R"([{"name": "A", "postion": [1, 2]}])", {"object \"A\": unknown key \"postion\""}},
      {"bad vector", R"([{"name": "A", "position": [1]}])", {"object \"A\": \"position\": expected [x, y] or [x, y, z]"}},
      {"object without a name", R"([{"name": "A", "children": [{"active": true}]}])", {"object \"A/#0\": object has no \"name\""}},
      {"bad expression", R"([{"name": "A", "position": ["${(2}", 0]}])", {"object \"A\": \"position\": element 0: expression \"(2\": expected ')'"}},
      {"unknown template", R"([{"name": "Shop", "children": [{"use": "Nope", "name": "Item"}]}])",
       {"object \"Shop/Item\": unknown template \"Nope\""}},
      {"missing param", R"([{"use": "Needs", "name": "A"}])", {"object \"A\": template \"Needs\" needs param \"n\""}},
      {"unknown param", R"([{"use": "Needs", "with": {"n": 1, "m": 2}}])", {"template \"Needs\" has no param \"m\" (params: n)"}},
      {"template syntax error", R"([{"use": "Broken", "name": "B"}])", {"object \"B\": template \"Broken\" (", "Broken.json): line 3, column 10: syntax error"}},
      {"scene syntax error", "{\"scene\": \"Bad\",\n \"objects\": [\n   {\"name\": \"A\",, }]}", {"Bad.json): line 3, column 17: syntax error"}, true},
      {"scene name mismatch", R"({"scene": "Other", "objects": []})", {"file declares \"scene\": \"Other\""}, true},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.label);
    // Most cases give just the list of objects, and the fixture writes the file around it. The raw
    // ones need control of the whole text, for line numbers or for the "scene" key.
    if (bad.rawFile) c.write("scenes/Bad.json", bad.objects);
    else c.scene("Bad", bad.objects);
    // Bad.json is rewritten for each case; the templates are cleared with it, so each case reads
    // them afresh.
    c.templates().clear();
    const std::string error = c.buildError("Bad");
    // Stops the whole test when a bad scene loads without error, as there is no text to check.
    ASSERT_FALSE(error.empty());
    // Whatever the fault, even one inside a template file, the error opens with the scene's name
    // and the path of its file.
    EXPECT_TRUE(contains(error, "scene \"Bad\" (" + (c.content() / "scenes" / "Bad.json").string() + "): ")) << error;
    for (const auto& part : bad.parts) EXPECT_TRUE(contains(error, part)) << "missing: " << part << "\nin: " << error;
  }
}

TEST(SceneLoader, CollectsEveryErrorOfBothPassesAndCapsTheList) {
  SceneContent c("loader-many");
  // Three faults from two stages: 1.5 is not an integer and "Nope" is no component type, both seen
  // while the objects are made, and "Missing" is a path looked up once the tree exists. The first
  // stage must therefore not stop the second.
  c.scene("Two", R"json([
    {"name": "A", "components": [{"type": "SceneTest.Probe", "count": 1.5, "target": "Missing"}]},
    {"name": "B", "components": [{"type": "Nope"}]}
  ])json");
  const std::string two = c.buildError("Two");
  EXPECT_TRUE(contains(two, "3 errors")) << two;
  EXPECT_TRUE(contains(two, "field \"count\"")) << two;
  EXPECT_TRUE(contains(two, "field \"target\"")) << two;
  EXPECT_TRUE(contains(two, "component \"Nope\"")) << two;

  // The repeat makes X1 to X60 with one error each, more than the list shows.
  c.scene("Many", R"json([{"repeat": {"var": "i", "from": 1, "to": 60},
                            "object": {"name": "X${i}", "components": [{"type": "Nope"}]}}])json");
  const std::string many = c.buildError("Many");
  // The total counts all the errors, while the list stops after 50: X50 is still named, X51 is
  // not, and the last line accounts for the other 10. The closing quote in the pattern keeps "X5"
  // from matching "X50".
  EXPECT_TRUE(contains(many, "60 errors")) << many;
  EXPECT_TRUE(contains(many, "object \"X50\"")) << many;
  EXPECT_FALSE(contains(many, "object \"X51\"")) << many;
  EXPECT_TRUE(contains(many, "... and 10 more")) << many;
}

TEST(SceneLoader, SceneWithErrorsDoesNotReplaceTheRunningScene) {
  SceneContent c("loader-keep");
  // The second name has a space and a hyphen, which must work both as a file name and as a name to
  // load by. A scene's index is its place in this list, counted from 0.
  c.write("scenes/build.json", R"(["Good", "Bad Level-2"])");
  c.scene("Good", R"([{"name": "Keeper", "components": [{"type": "SceneTest.Probe"}]}])");
  // The object itself is valid and its one fault is a reference, found after the tree has been
  // made. So there is a half-built scene to throw away, not just a file that was refused.
  c.scene("Bad Level-2", R"([{"name": "Broken", "components": [{"type": "SceneTest.Probe", "target": "Nope"}]}])");
  Runtime& rt = c.runtime();
  registerBuildList(rt.scenes(), rt.resources());
  EXPECT_EQ(rt.scenes().index("Bad Level-2"), 1);
  ASSERT_TRUE(rt.loadSceneNow("Good"));
  // The pointer is kept to show later that this is the same object, not a new one from a reload of
  // Good.
  SceneObject* keeper = rt.find("Keeper");
  ASSERT_NE(keeper, nullptr);

  // Both ways to change scene are tried: the immediate one reports the failure by returning false,
  // the other is asked for first and given a frame to run in.
  EXPECT_FALSE(rt.loadSceneNow("Bad Level-2"));
  rt.scenes().load("Bad Level-2");
  rt.advanceFixed();
  EXPECT_EQ(rt.activeSceneName(), "Good");
  EXPECT_EQ(rt.find("Keeper"), keeper);
  // Finding the object is not enough: its component must still be active, so the running scene was
  // not shut down before the new one turned out to be broken.
  EXPECT_TRUE(probeOf(keeper).isActiveAndEnabled());
  EXPECT_EQ(rt.find("Broken"), nullptr);
}

TEST(SceneLoader, BuildListProblemsAreClearErrors) {
  struct Case {
    const char* label;
    const char* list;  // nullptr: no build list at all
    const char* message;
  };
  const Case cases[] = {
      {"no list", nullptr, "no build list: scenes/build.json is in none of the content folders"},
      {"missing scene file", R"(["Here", "Gone"])", "element 1: scene \"Gone\" has no file scenes/Gone.json"},
      {"listed twice", R"(["Here", "Here"])", "scene \"Here\" is listed twice"},
      {"not a name", R"(["Here", 3])", "element 1: expected a scene name"},
      {"syntax", "[\"Here\",\n]", "line 2, column 1"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.label);
    // New content and a new runtime for each case, so neither a list on disk nor scenes registered
    // by an earlier case can be found.
    SceneContent c("loader-build-list");
    // An empty list of objects is a valid scene, so what fails is the build list and not this
    // file.
    c.scene("Here", "[]");
    if (k.list) c.write("scenes/build.json", k.list);
    try {
      // A wrong list is reported by an exception, not by a return value, so reaching the next line
      // is itself the failure.
      registerBuildList(c.runtime().scenes(), c.runtime().resources());
      ADD_FAILURE() << "no error";
    } catch (const SceneLoadError& e) {
      EXPECT_TRUE(contains(e.what(), k.message)) << e.what();
    }
  }
}

// Every scene the game ships must load without errors.
TEST(SceneLoader, ShippedScenesLoad) {
  RuntimeOptions o;
  // The process id keeps test runs at the same time out of each other's data folder.
  o.dataDir = std::filesystem::temp_directory_path() / ("dressup-shipped-scenes-" + std::to_string(::getpid()));
  o.contentDirs = testing_support::shippedContentDirs();
  o.logToFile = false;
  Runtime rt(o);
  try {
    FileSceneSource source;
    // The outer try is for a build list that cannot be read, which leaves no scenes to go through.
    for (const auto& name : readBuildList(rt.resources())) {
      Scene scene(name, 0, &rt);
      // Caught for each scene, so one broken scene is reported and the rest are still built.
      try {
        source.build(scene, rt);
      } catch (const SceneLoadError& e) {
        ADD_FAILURE() << e.what();
      }
    }
  } catch (const SceneLoadError& e) {
    ADD_FAILURE() << e.what();
  }
  // Load errors are caught and recorded without leaving the test, so the folder is removed after a
  // failed scene too.
  std::filesystem::remove_all(o.dataDir);
}

}  // namespace
