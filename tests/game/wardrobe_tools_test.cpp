// The wardrobe tools on the game's own levels: undo's depth, surprise me's replay
// and its respect of locks, saved looks as text, the stored keys they add, and the
// model's own transparent picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/render/image.h"
#include "engine/ui/ui_image.h"
#include "game/capture/general_script.h"
#include "game/looks/look_codec.h"
#include "game/looks/saved_looks.h"
#include "game/looks/surprise_me.h"
#include "game/looks/wardrobe_undo.h"
#include "game/state/keys.h"
#include "shipped_level_fixture.h"
#include "support/test_runtime.h"

namespace {

using game::DressUp;
namespace looks = game::looks;

constexpr const char* kLockedEvent = "HighSchoolDressEvent";  // locks dresses 4 and 5, among others

const engine::UiImage& image(const DressUp::ImageRef& ref) {
  if (!ref.get()) throw std::runtime_error("an empty image reference");
  return *ref.get();
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` with the part from `from` up to and including the next `to` replaced.
std::string replacedSpan(const std::string& text, const std::string& from, const std::string& to, const std::string& with) {
  const std::size_t a = text.find(from);
  const std::size_t b = a == std::string::npos ? a : text.find(to, a + from.size());
  if (b == std::string::npos) return text;
  return text.substr(0, a) + with + text.substr(b + to.size());
}

// Every value written as "<key>": "<value>" in `json`.
std::vector<std::string> valuesOf(const std::string& json, const std::string& key) {
  std::vector<std::string> out;
  const std::string opening = "\"" + key + "\": \"";
  for (std::size_t at = json.find(opening); at != std::string::npos; at = json.find(opening, at + 1)) {
    const std::size_t start = at + opening.size(), end = json.find('"', start);
    if (end != std::string::npos) out.push_back(json.substr(start, end - start));
  }
  return out;
}

class WardrobeToolsTest : public shipped_level::ShippedLevelTest {
 protected:
  // A level with its dressing screen up.
  DressUp& dressing(const std::string& scene) {
    DressUp& d = load(scene);
    if (d.isMultiplayer()) d.DescriptionCross();
    seconds(3.2);
    return d;
  }
  template <class T>
  T& behaviour() {
    T* t = object("Level/WardrobeTools").get<T>();
    if (!t) throw std::runtime_error("no such behaviour on Level/WardrobeTools");
    return *t;
  }
};

// Every step back gives exactly the look before that change, at least 50 deep; the
// oldest go beyond the bound.
TEST_F(WardrobeToolsTest, UndoGoesBackFiftyChangesExactlyAndForgetsTheOldestBeyondItsBound) {
  DressUp& d = dressing(shipped_level::kFree);
  game::WardrobeUndo& undo = behaviour<game::WardrobeUndo>();
  std::vector<looks::Look> before;
  const char* ops[] = {"DressChange", "TopChange", "NecklaceChange", "HairChange", "SkinToneChange", "LipsStickChange"};
  for (int i = 0; i < 70; ++i) {
    before.push_back(looks::captureLook(d));
    d.call(ops[i % 6], i % 5 + 1);
  }
  EXPECT_EQ(undo.history().undoSteps(), looks::LookHistory::kMaxSteps);
  for (int i = 69; i >= 70 - 50; --i) {
    undo.Undo();
    ASSERT_EQ(looks::captureLook(d), before[static_cast<std::size_t>(i)]) << "step back to before change " << i;
  }
  for (int i = 0; i < 50; ++i) undo.Redo();
  d.call("DressChange", 7);
  undo.Redo();
  EXPECT_EQ(image(d.Dress).sprite(), d.DressesAssign[6]) << "a new change drops the redo steps";
}

// The same seed draws the same looks; no look carries an item locked in the level,
// and every look is dressed.
TEST_F(WardrobeToolsTest, SurpriseMeReplaysFromItsSeedAndNeverPicksALockedItem) {
  auto draws = [&](std::uint64_t seed) {
    makeRuntime(seed);
    DressUp& d = dressing(kLockedEvent);
    std::vector<std::string> seen;
    for (int i = 0; i < 40; ++i) {
      behaviour<game::SurpriseMe>().Surprise();
      looks::Look look = looks::captureLook(d);
      EXPECT_TRUE(looks::dropLockedItems(d, look).empty()) << "draw " << i << " wears a locked item";
      EXPECT_TRUE(d.DressTrue || d.Toptrue) << "draw " << i;
      seen.push_back(looks::encodeLook(d, looks::captureLook(d)));
    }
    return seen;
  };
  const std::vector<std::string> first = draws(11), again = draws(11), other = draws(12);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST_F(WardrobeToolsTest, ASavedLookReadsBackAsTheSameLookAndDamageIsNamed) {
  DressUp& d = dressing(shipped_level::kFree);
  d.call("FrokChange", 14);
  d.call("CrownChange", 17);
  d.call("SkinToneChange", 4);
  d.call("EyeChange", 2);
  const looks::Look look = looks::captureLook(d);
  const std::string text = looks::encodeLook(d, look);

  d.call("DeleteCROWN");
  d.call("DressChange", 2);
  const looks::DecodedLook back = looks::decodeLook(d, text, looks::captureLook(d));
  ASSERT_TRUE(back.look) << back.problem;
  EXPECT_TRUE(back.missing.empty());
  EXPECT_EQ(back.look->layers, look.layers);
  EXPECT_EQ(back.look->pieces, look.pieces);
  EXPECT_EQ(back.look->highlights, look.highlights);
  EXPECT_EQ(back.look->flags, look.flags);

  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  const Case damaged[] = {
      {"cut short", text.substr(0, text.size() / 2), ""},
      {"a list", "[1, 2]", "not a saved look"},
      {"a later version", R"({"v": 2})", "an unknown version"},
      {"no flags", replacedSpan(text, R"("flags":{)", "},", ""), "no \"flags\""},
      {"a flag of the wrong type", replacedSpan(text, R"("DressTrue":)", ",", R"("DressTrue":1,)"), "DressTrue is not true or false"},
      {"a layer without its sprite", replacedSpan(text, R"("Crown":[)", "]", R"("Crown":[true])"),
       "layer Crown is not [shown, sprite]"},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.text, text);
    const looks::DecodedLook got = looks::decodeLook(d, c.text, looks::captureLook(d));
    EXPECT_FALSE(got.look);
    EXPECT_NE(got.problem.find(c.problem), std::string::npos) << got.problem;
  }
}

// A look from a level whose lists hold other sprites: what this level lacks is left
// off as its removal would leave it, and named.
TEST_F(WardrobeToolsTest, ItemsALevelDoesNotHaveAreLeftOffAndNamed) {
  DressUp& d = dressing(shipped_level::kFree);
  d.call("DressChange", 3);
  d.call("NecklaceChange", 2);
  std::string text = looks::encodeLook(d, looks::captureLook(d));
  for (std::size_t at = text.find("dress/3"); at != std::string::npos; at = text.find("dress/3", at))
    text.replace(at, 7, "dress/elsewhere");
  d.call("DeleteDress");
  const looks::DecodedLook got = looks::decodeLook(d, text, looks::captureLook(d));
  ASSERT_TRUE(got.look) << got.problem;
  EXPECT_EQ(got.missing, std::vector<std::string>{"dress"});
  game::putOnLook(d, *got.look);
  EXPECT_FALSE(image(d.Dress).object().activeSelf());
  EXPECT_TRUE(shown(d.DefaultDress));
  EXPECT_FALSE(d.DressTrue);
  EXPECT_FALSE(shown(d.DBack3));
  EXPECT_TRUE(d.NeclaceCheck);
}

// The keys the tools add collide with no key of the game and no lock's name.
TEST(WardrobeToolsKeys, CollideWithNoStoredKeyAndNoLockName) {
  std::set<std::string> taken = {
      std::string(game::keys::TotalCoins), std::string(game::keys::MultiplayerUnlocked),
      std::string(game::keys::Tagname),    std::string(game::keys::MY_REWARD_KEY)};
  for (const auto& dir : testing_support::shippedContentDirs())
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      const std::string json = fileText(entry.path());
      // lock names, and scene names (the event unlock flags)
      for (const char* field : {"key", "scene"})
        for (const std::string& name : valuesOf(json, field)) taken.insert(name);
    }
  ASSERT_GT(taken.size(), 50u) << "the lock names were not found";
  for (int slot = 1; slot <= game::SavedLooks::kSlots; ++slot)
    EXPECT_EQ(taken.count(game::SavedLooks::slotKey(slot)), 0u) << game::SavedLooks::slotKey(slot);
}

// Beside the screen picture: the character alone at twice the screen's size, clear
// around it, opaque on it, under a name of its own; the screen picture is untouched.
TEST_F(WardrobeToolsTest, TheModelsPictureIsTheCharacterAloneOnTransparencyAtTwiceTheScreen) {
  DressUp& d = dressing(shipped_level::kFree);
  d.call("DressChange", 1);
  d.PicTake();
  frames(3);
  game::GeneralScript* service = game::GeneralScript::_instance.get();
  ASSERT_NE(service, nullptr);
  EXPECT_NE(service->imageFinalPath.find("TempImages"), std::string::npos);
  const std::filesystem::path folder = rt().device().persistentDataPath() / "Palvenor";
  const std::filesystem::path model = folder / ("ModelPicture" + service->fileNameByDate + ".png");
  const std::optional<engine::Image> picture = engine::loadPng(model);
  ASSERT_TRUE(picture) << model;
  const engine::Image screen = *engine::loadPng(service->imageFinalPath);
  EXPECT_EQ(picture->width, 2 * screen.width);
  EXPECT_EQ(picture->height, 2 * screen.height);
  auto alpha = [&](double fx, double fy) {
    const int x = static_cast<int>(fx * picture->width), y = static_cast<int>(fy * picture->height);
    return picture->pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture->width) + static_cast<std::size_t>(x)) * 4 + 3];
  };
  struct Spot {
    const char* what;
    double x, y;  // fractions of the picture; the character stands at the centre, above the middle
    bool opaque;
  };
  const Spot spots[] = {{"top-left corner (the HUD on screen)", 0.02, 0.02, false},
                        {"the background beside the model", 0.1, 0.35, false},
                        {"the item strip", 0.5, 0.86, false},
                        {"the dress on the body", 0.5, 0.40, true}};
  for (const Spot& s : spots) EXPECT_EQ(alpha(s.x, s.y) == 255, s.opaque) << s.what << ": alpha " << int(alpha(s.x, s.y));

  // A second picture in the same second gets a name of its own.
  d.PicTake();
  frames(3);
  EXPECT_TRUE(std::filesystem::exists(folder / ("ModelPicture" + service->fileNameByDate + "-2.png")));
}

}  // namespace
