// Loading a level-sized scene file: ~1,200 objects, most of them from an item-button
// template with images, a button binding and per-instance "~" references.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/binding.h"
#include "engine/core/runtime.h"
#include "engine/render/image.h"
#include "engine/scene/file_scene_source.h"

namespace {

namespace fs = std::filesystem;

// Stand-ins shaped like the UI components a level uses (the bench does not depend on them).
struct BenchImage : engine::Behaviour {
  const engine::Sprite* sprite = nullptr;
  engine::Color color;
  bool raycastTarget = true;
  static void describe(engine::TypeBuilder<BenchImage>& t) {
    t.field("sprite", &BenchImage::sprite).field("color", &BenchImage::color).field("raycastTarget", &BenchImage::raycastTarget);
  }
};
// Both templates point `targetGraphic` at an image and give `onClick` one binding, so each button
// adds references to resolve as well as plain fields.
struct BenchButton : engine::Behaviour {
  bool interactable = true;
  std::vector<engine::Binding> onClick;
  engine::Ref<BenchImage> targetGraphic;
  static void describe(engine::TypeBuilder<BenchButton>& t) {
    t.field("interactable", &BenchButton::interactable).field("onClick", &BenchButton::onClick)
        .field("targetGraphic", &BenchButton::targetGraphic);
  }
};
// Sits on the Canvas as the target of every button's binding; the operation name "Select" must
// match the one written in the templates.
struct BenchShop : engine::Behaviour {
  int selected = 0;
  static void describe(engine::TypeBuilder<BenchShop>& t) { t.op("Select", &BenchShop::select); }
  void select(int n) { selected = n; }
};
// These names are the "type" strings in the JSON below, so a rename has to be made in both places.
const engine::TypeRegistrar<BenchImage> imageRegistrar{"Bench.Image"};
const engine::TypeRegistrar<BenchButton> buttonRegistrar{"Bench.Button"};
const engine::TypeRegistrar<BenchShop> shopRegistrar{"Bench.Shop"};

// 296 items of 4 objects make 1,184; Canvas, Background, Tabs, Items and the ten tabs bring the
// level to 1,198.
constexpr int kItems = 296;  // 4 objects each, plus the canvas, tabs and headers

// A complete content folder in a scratch directory, written by the constructor and deleted by the
// destructor. Runtimes made from it read their files there, so it must outlive them; the
// benchmarks declare it first for that reason.
struct LevelContent {
  fs::path dir;

  LevelContent() {
    std::string pattern = (fs::temp_directory_path() / "scene_bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    const engine::Image pixel(4, 4);
    for (const char* s : {"ui/frame", "ui/glow", "ui/lock", "ui/tab"}) sprite(s, pixel);
    // Numbered from 1 to 40 to match the template's "(n-1) % 40 + 1", which wraps item 41 back to
    // sprite 1.
    for (int i = 1; i <= 40; ++i) sprite("items/" + std::to_string(i), pixel);
    write("scenes/build.json", R"(["Level"])");
    // Four columns 250 apart, centred on x = 0: item 6 is in the second column, at 5 % 4 * 250 -
    // 375 = -125. The Glow child is inactive and Lock follows `locked`, false by default, yet both
    // still count as objects.
    write("templates/ItemButton.json", R"json({
      "template": "ItemButton",
      "params": {"n": null, "columns": 4, "locked": false},
      "object": {
        "name": "Item${n}", "position": ["${(n-1) % columns * 250 - 375}", "${0 - (n-1) / columns * 250}"], "size": [230, 230],
        "components": [
          {"type": "Bench.Image", "sprite": "ui/frame", "color": [255, 255, 255, 255]},
          {"type": "Bench.Button", "targetGraphic": "~",
           "onClick": [{"target": "Canvas", "behaviour": "Bench.Shop", "operation": "Select", "arg": "${n}"}]}],
        "children": [
          {"name": "Icon", "size": [200, 200], "components": [{"type": "Bench.Image", "sprite": "items/${(n-1) % 40 + 1}", "raycastTarget": false}]},
          {"name": "Glow", "active": false, "components": [{"type": "Bench.Image", "sprite": "ui/glow", "color": [255, 240, 120, 200]}]},
          {"name": "Lock", "active": "${locked}", "components": [{"type": "Bench.Image", "sprite": "ui/lock"}]}]
      }})json");
    // Tabs run from x = -450 for t = 1 to 450 for t = 10. Their argument is -t, which keeps tab
    // selections apart from the positive item numbers.
    write("templates/Tab.json", R"json({
      "params": {"t": null},
      "object": {"name": "Tab${t}", "position": ["${t*100 - 550}", 850],
        "components": [{"type": "Bench.Image", "sprite": "ui/tab"},
                       {"type": "Bench.Button", "targetGraphic": "~",
                        "onClick": [{"target": "Canvas", "behaviour": "Bench.Shop", "operation": "Select", "arg": "${-t}"}]}]}})json");
    // The raw string is split so that kItems can be spliced in as the upper bound of the item
    // loop.
    write("scenes/Level.json", R"json({"scene": "Level", "objects": [
      {"name": "Canvas", "components": [{"type": "Bench.Shop"}], "children": [
        {"name": "Background", "components": [{"type": "Bench.Image", "sprite": "ui/frame"}]},
        {"name": "Tabs", "children": [{"repeat": {"var": "t", "from": 1, "to": 10}, "object": {"use": "Tab", "with": {"t": "${t}"}}}]},
        {"name": "Items", "children": [
          {"repeat": {"var": "n", "from": 1, "to": )json" + std::to_string(kItems) + R"json(},
           "object": {"use": "ItemButton", "with": {"n": "${n}"}}}]}]}]})json");
  }
  ~LevelContent() { fs::remove_all(dir); }

  void write(const std::string& relative, const std::string& text) const {
    fs::create_directories((dir / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir / relative) << text;
  }
  // `path` has no extension and is the name scenes use: "items/7" is saved as sprites/items/7.png.
  void sprite(const std::string& path, const engine::Image& img) const {
    fs::create_directories((dir / "sprites" / path).parent_path());
    engine::savePng(dir / "sprites" / (path + ".png"), img);
  }
  // Each call gives a new runtime with the build list registered and no scene loaded yet. Its data
  // folder lies inside `dir`, so it is removed along with the content.
  std::unique_ptr<engine::Runtime> runtime() const {
    engine::RuntimeOptions o;
    o.dataDir = dir / "data";
    o.contentDirs = {dir};
    o.logToFile = false;
    auto rt = std::make_unique<engine::Runtime>(o);
    engine::registerBuildList(rt->scenes(), rt->resources());
    return rt;
  }
};

// Needs a loaded scene, since the active scene is dereferenced. The walk visits the root as well,
// hence the subtraction.
std::size_t objectCount(engine::Runtime& rt) {
  std::size_t n = 0;
  engine::forEachInTree(rt.activeScene()->root(), [&](engine::SceneObject&) { ++n; });
  return n - 1;  // not the root
}

// Entering the level again: templates parsed and sprites known from the first load.
void BM_SceneLoadLevelWarm(benchmark::State& state) {
  LevelContent content;
  auto rt = content.runtime();
  // This untimed load does the first-time work, leaving only repeat loads in the loop.
  if (!rt->loadSceneNow("Level")) {
    state.SkipWithError("level did not load");
    return;
  }
  for (auto _ : state) {
    if (!rt->loadSceneNow("Level")) state.SkipWithError("level did not load");
  }
  state.counters["objects"] = static_cast<double>(objectCount(*rt));
}
BENCHMARK(BM_SceneLoadLevelWarm)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// First load in a fresh runtime: template files parsed, sprite headers read.
void BM_SceneLoadLevelCold(benchmark::State& state) {
  LevelContent content;
  std::size_t objects = 0;
  for (auto _ : state) {
    // Creating the runtime and registering the build list are part of the timed work here, unlike
    // in the warm case.
    auto rt = content.runtime();
    if (!rt->loadSceneNow("Level")) state.SkipWithError("level did not load");
    state.PauseTiming();
    objects = objectCount(*rt);
    // Destroyed while the clock is stopped; left to the end of the loop body, the teardown would
    // be timed too.
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_SceneLoadLevelCold)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
