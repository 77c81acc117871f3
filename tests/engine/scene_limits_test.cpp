// Hostile content: every loader stops at its limits with its own error, naming the
// file, the object and the field, instead of crashing, hanging or passing on the
// JSON library's bare message.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "engine/resources/resources.h"
#include "engine/scene/file_scene_source.h"
#include "engine/scene/substitution.h"
#include "support/scene_fixture.h"

using namespace engine;
using testing_support::SceneContent;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string repeated(const std::string& part, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += part;
  return s;
}

// `depth` objects, each the only child of the one before.
std::string nestedChildren(int depth) {
  // For a depth of 2 this gives N holding N holding Leaf. Each level adds two levels of JSON
  // nesting, the object and its children array, which decides the limit a given depth reaches
  // first.
  return repeated(R"({"name": "N", "children": [)", depth) + R"({"name": "Leaf"})" + repeated("]}", depth);
}

// The value goes in as raw JSON, so a caller that wants a string must pass the quotes too.
std::string probeWith(const std::string& field, const std::string& value) {
  return R"([{"name": "A", "components": [{"type": "SceneTest.Probe", ")" + field + "\": " + value + "}]}]";
}

// Each case is built to get past the other limits and reach the one it names, so a changed limit
// can make a case stop with a different error.
TEST(SceneLimits, HostileScenesGiveTheLoadersError) {
  SceneContent c("limits");
  // Twenty templates, each using the next twice: 2^20 objects if nothing stopped it.
  for (int i = 0; i < 20; ++i)
    c.write("templates/Fan" + std::to_string(i) + ".json",
            R"({"object": {"name": "F", "children": [{"use": "Fan)" + std::to_string(i + 1) + R"(", "name": "L"},
                                                     {"use": "Fan)" + std::to_string(i + 1) + R"(", "name": "R"}]}})");
  // Ends the chain with an object that has no children. Each template is small and valid by
  // itself, so it takes a count over the whole scene to stop the doubling.
  c.write("templates/Fan20.json", R"({"object": {"name": "F"}})");
  c.write("templates/Huge.json", "{\"object\": {\"name\": \"H\",\n \"position\": [1e400, 0]}}");
  // Each of the parts must appear somewhere in the error text; their order is not checked.
  struct Case {
    const char* label;
    std::string objects;  // or, with rawFile, the whole file
    std::vector<std::string> parts;
    bool rawFile = false;
  };
  // As a repeat's end this is still a valid integer, so that case must fail on the number of
  // elements. One more, 9223372036854775808, fails as not being an integer.
  const std::string big = std::to_string(INT64_MAX);
  // 80 nested children make some 160 levels of JSON, under the 200 of the parser but over the 64
  // for objects. 300 parentheses give about 600 characters, under the 1000 for an expression, so
  // the nesting check answers; 3000 fail on length first. In the nested scene value the outer
  // object is level 1 and the first bracket, in column 11, is level 2, so level 201 falls in
  // column 210. Each factor of the float product fits a double, but their product, near 1e600,
  // does not.
  const Case cases[] = {
      {"children nested 20000 deep", "[" + nestedChildren(20000) + "]", {"nested deeper than 200 levels"}},
      {"children nested 80 deep", "[" + nestedChildren(80) + "]", {"objects nested deeper than 64 levels"}},
      {"3000 nested parentheses", probeWith("count", "\"${" + repeated("(", 3000) + "1" + repeated(")", 3000) + "}\""),
       {"field \"count\"", "longer than 1000 characters"}},
      {"300 nested parentheses", probeWith("count", "\"${" + repeated("(", 300) + "1" + repeated(")", 300) + "}\""),
       {"field \"count\"", "nested deeper than 64 levels"}},
      {"100000 unary minuses", probeWith("count", "\"${" + repeated("-", 100000) + "1}\""),
       {"field \"count\"", "longer than 1000 characters"}},
      {"900 unary minuses", probeWith("count", "\"${" + repeated("-", 900) + "1}\""), {"nested deeper than 64 levels"}},
      {"float overflow", probeWith("speed", "\"${" + std::string(300, '9') + ".0 * " + std::string(300, '9') + ".0}\""),
       {"field \"speed\"", "the result is out of range"}},
      {"component field nested 100000 deep", probeWith("numbers", repeated("[", 100000) + repeated("]", 100000)),
       {"nested deeper than 200 levels"}},
      {"nested scene value", "{\"scene\": " + repeated("[", 100000) + repeated("]", 100000) + ", \"objects\": []}",
       {"line 1, column 210: nested deeper than 200 levels"}, true},
      {"scene value of a long list", "{\"scene\": [" + repeated("1,", 5000) + "1], \"objects\": []}",
       {"file declares \"scene\": an array of 5001 items"}, true},
      {"number out of range in a scene", "{\"scene\": \"Bad\",\n \"objects\": [{\"name\": \"A\", \"position\": [1e400, 0]}]}",
       {"line 2, column 41: number 1e400 is out of range"}, true},
      {"number out of range in a template", R"([{"use": "Huge", "name": "X"}])",
       {"object \"X\": template \"Huge\" (", "Huge.json): line 2, column 15: number 1e400 is out of range"}},
      {"template fan-out", R"([{"use": "Fan0", "name": "Top"}])", {"the scene has more than 50000 objects"}},
      {"repeat over the whole int64 range",
       R"([{"repeat": {"var": "i", "from": )" + std::to_string(INT64_MIN) + R"(, "to": )" + big + R"(}, "object": {"name": "R${i}"}}])",
       {"more than 100000"}},
      {"repeat bound above int64", R"([{"repeat": {"var": "i", "from": 0, "to": 9223372036854775808}, "object": {"name": "R"}}])",
       {"repeat 'to' must be an integer, got 9223372036854775808"}},
      {"nested value repeats", probeWith("numbers", R"([{"repeat": {"var": "i", "from": 1, "to": 100000},
         "value": 1}, {"repeat": {"var": "j", "from": 1, "to": 100000}, "value": 2}])"),
       {"repeats generate more than 100000 elements in all"}},
      {"sprite outside the content folders", probeWith("icon", "\"../../outside\""),
       {"field \"icon\": sprite \"../../outside\": a path with '..' may not leave the content folders"}},
      {"absolute sprite path", probeWith("icons", "[\"/etc/passwd\"]"), {"an absolute path may not leave the content folders"}},
      {"absolute sound path", probeWith("clip", "\"/usr/share/sounds/x\""),
       {"field \"clip\": sound \"/usr/share/sounds/x\": an absolute path may not leave the content folders"}},
  };
  // A real picture just outside the content folder: found today by "../", never again.
  c.sprite("ui/star");
  // Seen from the sprites folder, "../../outside" is exactly this file. As the picture exists, the
  // error has to come from the path check and not from a missing file. Overwriting is allowed
  // because a copy left by an earlier run would otherwise make copy_file throw.
  std::filesystem::copy_file(c.content() / "sprites" / "ui" / "star.png", c.content() / ".." / "outside.png",
                             std::filesystem::copy_options::overwrite_existing);
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.label);
    // A raw case supplies the whole file, for faults outside the "objects" list or where line and
    // column must be known.
    if (bad.rawFile) c.write("scenes/Bad.json", bad.objects);
    else c.scene("Bad", bad.objects);
    // Templates are dropped between cases, so a case cannot depend on what an earlier one loaded.
    c.templates().clear();
    const auto start = std::chrono::steady_clock::now();
    const std::string error = c.buildError("Bad");
    // Not a speed figure: a loader that failed to stop would take minutes or never end.
    // The bound leaves room for the fan-out's 50,000 objects under the sanitizers on a slow host.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // An empty text means the scene was built without error. This is fatal and ends the loop, so
    // the cases after it do not run.
    ASSERT_FALSE(error.empty());
    EXPECT_TRUE(contains(error, "scene \"Bad\" (" + (c.content() / "scenes" / "Bad.json").string() + "): ")) << error;
    // The printed text is cut, so an error that repeats its huge input does not flood the test
    // log.
    for (const auto& part : bad.parts) EXPECT_TRUE(contains(error, part)) << "missing: " << part << "\nin: " << error.substr(0, 2000);
    // The error must not echo its input: a list of 5001 items is described by its count, and
    // 100000 brackets are not quoted.
    EXPECT_LT(error.size(), 2000u);
  }
}

// Repeats at the ends of the integer range count and step without overflow.
TEST(SceneLimits, RepeatRangesAtTheIntegerLimits) {
  struct Case {
    std::int64_t from, to, step;
    std::vector<std::int64_t> values;
  };
  // INT64_MAX plus INT64_MIN is -1, and a further step would pass the lower end, so that range has
  // two values. Going up from INT64_MIN by INT64_MAX gives -1, then INT64_MAX - 1, and stops
  // there, as a third step would overflow. From 5 to 1 with step 1 is empty, not an error.
  const Case cases[] = {
      {INT64_MAX - 1, INT64_MAX, 1, {INT64_MAX - 1, INT64_MAX}},
      {INT64_MIN, INT64_MIN + 1, 1, {INT64_MIN, INT64_MIN + 1}},
      {0, INT64_MIN, INT64_MIN, {0, INT64_MIN}},
      {INT64_MAX, INT64_MIN, INT64_MIN, {INT64_MAX, -1}},
      {INT64_MIN, INT64_MAX, INT64_MAX, {INT64_MIN, -1, INT64_MAX - 1}},
      {5, 1, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + " step " + std::to_string(c.step));
    const nlohmann::json header = {{"var", "i"}, {"from", c.from}, {"to", c.to}, {"step", c.step}};
    const RepeatRange r = parseRepeat(header, Scope{});
    // Fatal, so at() is not asked for an index outside the range when the count is wrong.
    ASSERT_EQ(r.count(), static_cast<std::int64_t>(c.values.size()));
    for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_EQ(r.at(static_cast<std::int64_t>(k)), c.values[k]);
  }
  // With the default step this is 2^64 elements, a count that does not fit in 64 bits. It must be
  // refused, not wrap to 0 and pass as an empty range.
  const nlohmann::json whole = {{"var", "i"}, {"from", INT64_MIN}, {"to", INT64_MAX}};
  EXPECT_THROW(parseRepeat(whole, Scope{}), ExpressionError);
}

TEST(SceneLimits, BuildListNumberOutOfRangeNamesTheFile) {
  SceneContent c("limits-build");
  c.write("scenes/build.json", "[\n  1e400]");
  try {
    readBuildList(c.runtime().resources());
    ADD_FAILURE() << "no error";
  } catch (const SceneLoadError& e) {
    EXPECT_TRUE(contains(e.what(), "build.json): line 2, column 3: number 1e400 is out of range")) << e.what();
  }
}

}  // namespace
