/*
 * Runs the real DressUp controller in a headless runtime, on a scene assembled by hand, so tests
 * can call its methods and inspect sprites, highlights and sounds directly. SetUp registers one
 * build function under several scene names; loading any of them builds the objects, points `level`
 * at the new controller and runs the frame that starts it. A test therefore calls loadLevel() or
 * loadDressingLevel() before it touches `level`. The sprites and sounds handed to the controller
 * belong to the fixture and have to outlive the runtime. The free functions read back what the
 * level left in the scene.
 */
#pragma once
// A minimal dress-up level built in code: a character with every layer and back
// piece, 20 items per category with their highlight buttons, 17 category tabs with
// their scrollers, the panels the level opens and closes, sounds and particles.
// Content folder: tiny PNGs for the hands of tones 1 to 3 and backgrounds 0 to 12.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/headless_device.h"
#include "engine/render/image.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"
#include "game/state/game_manager.h"
#include "support/test_runtime.h"

namespace level_test {

// Items are named from 1 but stored from 0: the sprite "dress/1" is DressesAssign[0] and
// "dress/20" is DressesAssign[19].
inline constexpr int kItems = 20;
inline constexpr int kTabs = 17;
inline constexpr const char* kFreeScene = "International Celebrity";
inline constexpr const char* kMultiScene = "Multi-International Celebrity";

// Colour as bytes, so comparisons read like the colour table.
struct Bytes {
  // The defaulted comparison covers all four channels, so a wrong alpha fails a test just as a
  // wrong red does.
  int r, g, b, a;
  friend bool operator==(const Bytes&, const Bytes&) = default;
};
// Float differences too small to change a byte disappear here and do not fail a comparison.
inline Bytes bytesOf(engine::Color c) {
  return {engine::Color::toByte(c.r), engine::Color::toByte(c.g), engine::Color::toByte(c.b), engine::Color::toByte(c.a)};
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Bytes;
// without it a failed comparison would not print as a readable colour.
inline void PrintTo(const Bytes& b, std::ostream* os) { *os << "(" << b.r << "," << b.g << "," << b.b << "," << b.a << ")"; }

// The target of a reference the fixture always sets; throws if it is gone.
template <class T>
T& must(const engine::Ref<T>& ref) {
  // Throwing turns an empty reference into a failed test with a message, where a plain dereference
  // would crash the whole run.
  T* target = ref.get();
  if (!target) throw std::runtime_error("a scene reference of the level is empty");
  return *target;
}

// A null object counts as not shown, so EXPECT_FALSE(shown(x)) also passes when the reference is
// empty; use must() where the object has to exist.
inline bool shown(const engine::SceneObject* o) { return o && o->activeSelf(); }
inline bool shown(const engine::Ref<engine::SceneObject>& o) { return shown(o.get()); }
// Looks at the active flag of the object that carries the image, not at the image's own enabled(),
// which the highlight helpers read.
inline bool shown(const engine::Ref<engine::UiImage>& i) {
  const engine::UiImage* image = i.get();
  return image && image->object().activeSelf();
}
// Depends on the inner image being child 0, as imageWithInner() builds it; a child inserted before
// it would make every highlight check throw.
inline engine::UiImage& innerImage(const engine::Ref<engine::UiImage>& i) {
  engine::SceneObject* inner = must(i).object().child(0);
  engine::UiImage* image = inner ? inner->get<engine::UiImage>() : nullptr;
  if (!image) throw std::runtime_error("a highlight or tab has no inner image");
  return *image;
}
// The highlight convention: selected = highlight on, its first child's image off.
inline bool highlighted(const engine::Ref<engine::UiImage>& glow) {
  // Not the plain opposite of notHighlighted(): if both images are on, or both off, the two
  // functions return false. A highlight that was switched only halfway thus fails whichever check
  // a test uses.
  return must(glow).enabled() && !innerImage(glow).enabled();
}
inline bool notHighlighted(const engine::Ref<engine::UiImage>& glow) {
  return !must(glow).enabled() && innerImage(glow).enabled();
}
// The Image on the first child of an object (panel backgrounds).
inline engine::UiImage& firstChildImage(const engine::Ref<engine::SceneObject>& o) {
  // Works for SubmittingPanel, whose first child has an image; it throws for the description
  // panels, whose "Content" child has none.
  engine::SceneObject* child = must(o).child(0);
  engine::UiImage* image = child ? child->get<engine::UiImage>() : nullptr;
  if (!image) throw std::runtime_error("no image on the first child");
  return *image;
}
inline std::string spritePath(const engine::Sprite* s) { return s ? s->path() : std::string("<none>"); }

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game state is a singleton that survives from test to test in one process, so it is reset
    // before any level can read it.
    game::GameManager::instance() = game::GameManager{};
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A folder per test name keeps tests from sharing files. The name is cleaned first because a
    // parameterised test is called something like "Name/0", and the slash would otherwise make a
    // nested folder.
    content_ = testing_support::freshDataDir("level-content-" + sanitized(name));
    writeSprite("hands/ch1");
    writeSprite("hands/ch2");
    writeSprite("hands/ch3");
    writeSprite("handleft/ch1");
    writeSprite("handleft/ch2");
    writeSprite("handleft/ch3");
    // Both ends are included, giving 13 files from sprites/bag/0.png to sprites/bag/12.png.
    for (int n = 0; n <= 12; ++n) writeSprite("bag/" + std::to_string(n));

    engine::RuntimeOptions o;
    o.dataDir = testing_support::freshDataDir("level-data-" + sanitized(name));
    o.contentDirs = {content_};
    // Read once, here: a derived fixture that wants another seed has to set seed_ before this
    // SetUp runs, since a change in the test body comes too late for this runtime.
    o.seed = seed_;
    o.logToFile = false;
    rt_ = std::make_unique<engine::Runtime>(o, std::make_unique<engine::HeadlessDevice>());
    engine::installTweens(*rt_);
    audio_ = &engine::installAudio(*rt_);
    // The same objects under each name mean that any difference a test sees between these scenes
    // comes from the level's own logic. The registered lambda holds `this`, so the runtime must
    // not outlive the fixture.
    for (const char* scene : {kFreeScene, kMultiScene, "MultiEvent2", "Event Three"})
      rt_->scenes().add(scene, std::make_shared<engine::FunctionSceneSource>(
                                   [this](engine::Scene& s, engine::Runtime&) { build(s); }));
  }

  void TearDown() override {
    // The explicit reset matters: rt_ is declared before sprites_ and sounds_, so by default it
    // would be destroyed after them and its scene would hold dangling pointers. It also ends the
    // runtime before its content folder is deleted.
    rt_.reset();
    std::filesystem::remove_all(content_);
  }

  // Loads a level scene and runs its first frame, in which the controller starts.
  game::DressUp& loadLevel(const std::string& scene = kFreeScene) {
    // build() runs inside this call and sets `level`; the step after it starts the controller. The
    // returned reference belongs to this load, so take a new one after loading again.
    if (!rt_->loadSceneNow(scene)) throw std::runtime_error("scene did not load: " + scene);
    rt_->advanceFixed();
    return *level;
  }
  // A free-mode level whose description has closed itself (tab 0 is selected).
  game::DressUp& loadDressingLevel() {
    loadLevel(kFreeScene);
    // Long enough for the description to open and close by itself. The sounds played up to then
    // are dropped afterwards, so a test counts only those it causes.
    rt_->runSeconds(3.0);
    audio_->clearPlayed();
    return *level;
  }

  // The distinct sounds played whose path starts with `prefix`.
  std::set<std::string> distinctSounds(const std::string& prefix) const {
    // The set removes repeats, which shows how much of a longer list the level draws from: over
    // many clicks, "click/" gives the entries that were ever used.
    std::set<std::string> out;
    for (const auto& r : audio_->played())
      if (r.sound.rfind(prefix, 0) == 0) out.insert(r.sound);
    return out;
  }

  std::size_t soundsPlayedFrom(const std::string& prefix) const {
    // Counts repeats too, so it answers how often a sound was played, where distinctSounds()
    // answers which ones. Keep the slash in the prefix, as "item/", to match one group exactly.
    std::size_t n = 0;
    for (const auto& r : audio_->played())
      if (r.sound.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  engine::Runtime& rt() { return *rt_; }

  std::uint64_t seed_ = 1;
  std::unique_ptr<engine::Runtime> rt_;
  engine::AudioSystem* audio_ = nullptr;
  // Null until the first scene is loaded, then pointed at the newest controller by each build().
  game::DressUp* level = nullptr;

 private:
  static std::string sanitized(std::string s) {
    for (char& c : s)
      if (c == '/') c = '_';
    return s;
  }
  void writeSprite(const std::string& path) {
    const auto file = content_ / "sprites" / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    engine::Image pixel(1, 1);
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // test is marked as failed, but SetUp goes on.
    ASSERT_TRUE(engine::savePng(file, pixel));
  }

  // The address handed out stays valid because a deque does not move its elements when it grows at
  // the end; a vector would, leaving earlier list entries dangling. No file stands behind such a
  // sprite, only its path.
  const engine::Sprite* ownSprite(const std::string& path) { return &sprites_.emplace_back(path, "", 1, 1); }
  const engine::Sound* ownSound(const std::string& path) { return &sounds_.emplace_back(path, ""); }

  // `active` sets the flag of the new object; the image component on it is left as created, so
  // shown() reports false for a layer built with false.
  engine::UiImage& image(engine::SceneObject& parent, const std::string& name, bool active = true) {
    engine::SceneObject& o = parent.createChild(name);
    o.setActive(active);
    return o.add<engine::UiImage>();
  }
  // An image whose first child carries an image too (highlights, tabs).
  engine::UiImage& imageWithInner(engine::SceneObject& parent, const std::string& name) {
    // "Inner" is added at once so that it becomes child 0, the place where innerImage() looks.
    engine::UiImage& outer = image(parent, name);
    image(outer.object(), "Inner");
    return outer;
  }
  engine::SceneObject& object(engine::SceneObject& parent, const std::string& name, bool active = true) {
    engine::SceneObject& o = parent.createChild(name);
    o.setActive(active);
    return o;
  }
  void fill(game::DressUp::SpriteList& list, const std::string& prefix) {
    for (int i = 1; i <= kItems; ++i) list.push_back(ownSprite(prefix + "/" + std::to_string(i)));
  }
  // Chosen over the sprite overload by the list's type. The buttons go under a row object of their
  // own, and glows[0] is the one named with 1, so it lines up with the first sprite of the
  // matching list.
  void fill(game::DressUp::ImageList& glows, engine::SceneObject& parent, const std::string& prefix) {
    engine::SceneObject& row = object(parent, prefix);
    for (int i = 1; i <= kItems; ++i) glows.push_back(&imageWithInner(row, prefix + std::to_string(i)));
  }

  // Every reference has to be set in here, because the controller starts in the first frame after
  // the load and may use them from then on. Each load runs this again and appends new sprites and
  // sounds to the fixture's deques.
  void build(engine::Scene& s) {
    using game::DressUp;
    engine::SceneObject& root = s.root();
    engine::SceneObject& host = root.createChild("Level");
    // Kept silent on awake so that this source adds no sound of its own to the played list.
    host.add<engine::AudioSource>().playOnAwake = false;
    DressUp& d = host.add<DressUp>();
    level = &d;

    // character layers: garments and accessories start hidden, defaults shown
    engine::SceneObject& body = root.createChild("character");
    engine::Animator& animator = body.add<engine::Animator>();
    // Each state gets a clip of length 1. The animator is then disabled, so one found enabled in a
    // test was switched on by the level.
    for (const char* state : {"CharFaceZoom", "CharFaceZoomBack", "CharacterZoomOut"}) {
      engine::AnimationClip clip;
      clip.state = state;
      clip.length = 1;
      animator.clips.push_back(clip);
    }
    animator.setEnabled(false);
    d.character = &body;
    d.Char = &image(body, "Char");
    d.DefaultDress = &object(body, "DefaultDress");
    d.JeansShort = &object(body, "JeansShort");
    d.OldHair = &object(body, "OldHair");
    d.eyeShade = &image(body, "eyeShade");
    d.Lips = &image(body, "Lips");
    d.RightHand = &image(body, "RightHand");
    d.LeftHand = &image(body, "LeftHand");
    d.Crownback = &object(body, "Crownback", false);
    // Walks pairs of member pointer and object name. Only the first pair needs its type spelled
    // out; the braces after it convert to that type. All these layers start hidden, so a visible
    // one was put on by the level.
    for (auto [field, name] : {std::pair{&DressUp::Dress, "Dress"}, {&DressUp::Top, "Top"}, {&DressUp::Frok, "Frok"},
                               {&DressUp::Skirt, "Skirt"}, {&DressUp::HairNew, "HairNew"}, {&DressUp::Necklace, "Necklace"},
                               {&DressUp::Earings, "Earings"}, {&DressUp::Braclet, "Braclet"}, {&DressUp::Crown, "Crown"},
                               {&DressUp::Shoes, "Shoes"}, {&DressUp::Bag, "Bag"}, {&DressUp::Bouquet, "Bouquet"},
                               {&DressUp::Gloves, "Gloves"}, {&DressUp::Glasses, "Glasses"}, {&DressUp::Blush, "Blush"}})
      d.*field = &image(body, name, false);
    // A separate loop because these fields refer to plain objects and not to images, and one list
    // of pairs can hold only one member pointer type.
    for (auto [field, name] :
         {std::pair{&DressUp::DBack1, "DBack1"}, {&DressUp::DBack3, "DBack3"}, {&DressUp::DBack7, "DBack7"},
          {&DressUp::DBack9, "DBack9"}, {&DressUp::DBack10, "DBack10"}, {&DressUp::DBack11, "DBack11"},
          {&DressUp::DBack16, "DBack16"}, {&DressUp::DBack17, "DBack17"}, {&DressUp::DBack18, "DBack18"},
          {&DressUp::FrokB13, "FrokB13"}, {&DressUp::FrokB14, "FrokB14"}, {&DressUp::FrokB15, "FrokB15"},
          {&DressUp::ShortDressPart, "ShortDressPart"}, {&DressUp::ShortDressPart4, "ShortDressPart4"},
          {&DressUp::ShortDressPart15, "ShortDressPart15"}})
      d.*field = &object(body, name, false);

    // item lists and their highlight buttons
    engine::SceneObject& buttons = root.createChild("ItemButtons");
    // Fills 17 lists of 20, or 340 sprites. The bag items "bag/1" to "bag/12" have the same names
    // as background files written in SetUp, so compare pointers where a test must tell the two
    // apart.
    for (auto [list, name] :
         {std::pair{&DressUp::DressesAssign, "dress"}, {&DressUp::SkirtsAssign, "skirt"}, {&DressUp::TopAssign, "top"},
          {&DressUp::NeclaceAssign, "necklace"}, {&DressUp::EaringAssign, "earing"}, {&DressUp::BracletAssign, "braclet"},
          {&DressUp::BlushAssign, "blush"}, {&DressUp::LipsAssign, "lips"}, {&DressUp::SkinToneAssign, "skin"},
          {&DressUp::GlovesAssign, "glove"}, {&DressUp::HairsAssign, "hair"}, {&DressUp::EyeshadeAssign, "eye"},
          {&DressUp::ShoesAssign, "shoes"}, {&DressUp::GlassesAssign, "glasses"}, {&DressUp::BagsAssign, "bag"},
          {&DressUp::CrownAssign, "crown"}, {&DressUp::BouquetAssign, "bouquet"}})
      fill(d.*list, name);
    // Neither default is in the numbered lists, so a return to the default look can be told from
    // any chosen item.
    d.DefaultEye = ownSprite("eye/default");
    d.DefaultLips = ownSprite("lips/default");
    for (auto [glows, name] :
         {std::pair{&DressUp::DressGlow, "DressGlow"}, {&DressUp::SkirtGlow, "SkirtGlow"}, {&DressUp::TopGlow, "TopGlow"},
          {&DressUp::HairsGlow, "HairsGlow"}, {&DressUp::NecklaceGlow, "NecklaceGlow"},
          {&DressUp::BracletGlow, "BracletGlow"}, {&DressUp::EaringsGlow, "EaringsGlow"},
          {&DressUp::CrownGlow, "CrownGlow"}, {&DressUp::GloveGlow, "GloveGlow"}, {&DressUp::ShoesGlow, "ShoesGlow"},
          {&DressUp::SkinToneGlow, "SkinToneGlow"}, {&DressUp::BlushGlow, "BlushGlow"}, {&DressUp::LipsGlow, "LipsGlow"},
          {&DressUp::EyeShadeGlow, "EyeShadeGlow"}, {&DressUp::GlassesGlow, "GlassesGlow"},
          {&DressUp::BagsGlow, "BagsGlow"}, {&DressUp::BouquetGlow, "BouquetGlow"}})
      fill(d.*glows, buttons, name);

    // navigation: tabs, scrollers, groups
    engine::SceneObject& grid = object(root, "MainGrid", false);
    d.MainGrid = &grid;
    d.Scroller = &object(root, "Scroller", false);
    // Tab and scroller are added in the same pass, so index t means the same category in both
    // lists. Unlike items, tabs are numbered from 0.
    for (int t = 0; t < kTabs; ++t) {
      d.MainGridGlows.push_back(&imageWithInner(grid, "Tab" + std::to_string(t)));
      d.AllSubScrollers.push_back(&object(*d.Scroller.get(), "Items" + std::to_string(t), false));
    }
    // The groups start in mixed states, two active and the make-up one hidden, so a test should
    // check a group after the level has switched it and not assume that all begin hidden.
    d.DressItem = &object(grid, "DressItem");
    d.MakeUpItems = &object(grid, "MakeUpItems", false);
    d.AccessoriesItem = &object(grid, "AccessoriesItem");
    d.SemiFinalGrid = &object(root, "SemiFinalGrid", false);
    d.Homebtn = &object(root, "Homebtn", false);
    d.CoinsPanel = &object(root, "CoinsPanel", false);
    d.Bg = &image(root, "Bg");

    // panels
    engine::SceneObject& description = object(root, "DescriptionPanel", false);
    // The content starts at scale zero inside a hidden panel, so opening it takes both activating
    // the panel and scaling this child up.
    object(description, "Content").setLocalScale({0, 0, 0});
    d.DescriptionPanel = &description;
    engine::SceneObject& help = object(root, "SimpleDescription", false);
    object(help, "Content").setLocalScale({0, 0, 0});
    d.SimpleDescription = &help;
    engine::SceneObject& submitting = object(root, "SubmittingPanel", false);
    // Added as the first child so that firstChildImage() finds it on the submitting panel.
    image(submitting, "Background");
    d.SubmittingPanel = &submitting;
    // Starts active, as TimerObj does, unlike the hidden panels above; finding either hidden is
    // therefore the level's doing.
    d.PanelForImage = &object(root, "PanelForImage");
    d.TimerObj = &object(root, "TimerObj");
    d.SceneOtherIcon = &image(root, "SceneOtherIcon");

    // texts, identity, sounds, effects
    d.CoinsAre = &root.createChild("CoinsAre").add<engine::Text>();
    d.MyId = &root.createChild("MyId").add<engine::Text>();
    for (int i = 0; i < 20; ++i) d.MyId_Array.push_back("Name" + std::to_string(i));
    // Longer lists than the level draws from, so a test can see which part is used.
    for (int i = 1; i <= 6; ++i) d.SoundsArray.push_back(ownSound("click/" + std::to_string(i)));
    // The "click/", "item/" and "praise/" paths are the prefixes that distinctSounds() and
    // soundsPlayedFrom() can filter by, one for each list.
    for (int i = 1; i <= 7; ++i) d.TaskArray.push_back(ownSound("item/" + std::to_string(i)));
    for (int i = 1; i <= 12; ++i) d.Appreciation.push_back(ownSound("praise/" + std::to_string(i)));
    // None of the four plays by itself, so a running one was started by the level.
    for (int i = 0; i < 4; ++i) {
      auto& p = root.createChild("TaskParticles" + std::to_string(i)).add<engine::ParticleSystem>();
      p.playOnAwake = false;
      d.TaskParticles.push_back(&p);
    }
  }

  std::filesystem::path content_;
  // Owns what the level's lists point to. Entries are only ever added, so pointers from an earlier
  // load stay valid until the fixture is destroyed.
  std::deque<engine::Sprite> sprites_;
  std::deque<engine::Sound> sounds_;
};

}  // namespace level_test
