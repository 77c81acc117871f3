// The picture a player chooses on the mode selection (its number "PicNo" counts
// the screen's picture list) is the player's portrait in every challenge level too:
// the versus introduction and the judging take entry "PicNo" - 1 of the level's own
// lists, so those lists must hold the same pictures in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/scene/file_scene_source.h"
#include "game/flow/main_selection.h"
#include "game/flow/profile_panel.h"
#include "shipped_level_fixture.h"

namespace {

std::vector<std::string> paths(const std::vector<const engine::Sprite*>& sprites) {
  std::vector<std::string> out;
  for (const engine::Sprite* s : sprites) out.push_back(s ? s->path() : "<none>");
  return out;
}

using ProfilePicturesOrderTest = shipped_level::ShippedLevelTest;

TEST_F(ProfilePicturesOrderTest, EveryChallengeLevelShowsThePicturesOfTheModeSelectionInItsOrder) {
  ASSERT_TRUE(rt().loadSceneNow("MainSelection"));
  rt().advanceFixed();
  ASSERT_NE(game::MainSelection::Instance(), nullptr);
  const std::vector<std::string> chosen = paths(game::MainSelection::Instance()->Photos);
  ASSERT_GE(chosen.size(), 2u);
  std::vector<game::ProfilePanel*> profiles;
  engine::forEachInTree(rt().activeScene()->root(), [&](engine::SceneObject& o) {
    if (auto* p = o.get<game::ProfilePanel>()) profiles.push_back(p);
  });
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_EQ(paths(profiles[0]->Photos), chosen) << "the profile panel";

  int levels = 0;
  for (const std::string& scene : engine::readBuildList(rt().resources())) {
    if (scene.rfind("Multi-", 0) != 0) continue;  // the challenge levels
    game::DressUp& level = load(scene);
    ++levels;
    EXPECT_EQ(paths(level.MyProfilePhotos), chosen) << scene << ": MyProfilePhotos";
    EXPECT_EQ(paths(level.MyIcon_ArrayRound), chosen) << scene << ": MyIcon_ArrayRound";
  }
  EXPECT_GE(levels, 4);
}

}  // namespace
