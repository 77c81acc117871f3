// Game state defaults and the stored-progress defaults of a fresh install.
#include <gtest/gtest.h>

#include "game/state/enums.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"
#include "support/test_runtime.h"

namespace {

using namespace game;

// Checks a locally constructed record rather than the shared one, so values another test leaves in
// the singleton cannot change the result.
TEST(GameStateTest, FreshStateHasTheInitialValues) {
  const GameManager fresh;
  EXPECT_TRUE(fresh.SoundOn);
  EXPECT_TRUE(fresh.FreeMode);
  EXPECT_EQ(fresh.ScenetoLoad, "MainMenu");
  EXPECT_FALSE(fresh.SubmitIsTrue);
  EXPECT_EQ(fresh.BgCounter, 0);
  EXPECT_EQ(fresh.PhotoNo, 1);
  EXPECT_EQ(&GameManager::instance(), &GameManager::instance()) << "one process-wide record";
  EXPECT_EQ(fresh.field("ScenetoLoad"), nlohmann::json("MainMenu"));
  // A name with no matching field gives an empty optional, so a lookup by name must be checked
  // before its value is used.
  EXPECT_FALSE(fresh.field("NoSuchField").has_value());
}

TEST(GameStateTest, FreshInstallReadsZeroesAndEmptyText) {
  testing_support::TestRuntime rt("fresh-install");
  auto& prefs = rt->prefs();
  // None of these keys has been stored, since the runtime starts on an emptied data folder; getInt
  // answers 0 for a missing key, so only hasKey can tell "absent" from "stored as 0".
  for (auto key : {keys::TotalCoins, keys::EarnedCoins, keys::LevelPlayed, keys::TotalWins, keys::MultiLevelPlayed,
                   keys::HighSchoolDressScore, keys::MultiplayerUnlocked, keys::PicTrue, keys::PrivacyPolicy})
    EXPECT_EQ(prefs.getInt(key), 0) << key;
  EXPECT_EQ(prefs.getString(keys::Tagname), "");
  EXPECT_FALSE(prefs.hasKey(keys::MyId));
}

TEST(GameStateTest, StateSurvivesSceneChanges) {
  testing_support::TestRuntime rt("state-scenes");
  auto& gm = GameManager::instance();
  // A full copy, because gm refers to the process-wide record and the edits below would otherwise
  // leak into tests that run later in this process.
  const GameManager saved = gm;
  gm.BgCounter = 7;
  gm.ScenetoLoad = "International Celebrity";
  // The builders add nothing, so only the scene change itself could disturb the record; load
  // throws if a scene does not load.
  rt.load("A", [](engine::Scene&, engine::Runtime&) {});
  rt.load("B", [](engine::Scene&, engine::Runtime&) {});
  EXPECT_EQ(GameManager::instance().BgCounter, 7);
  EXPECT_EQ(GameManager::instance().ScenetoLoad, "International Celebrity");
  // Still reached when an EXPECT above fails, as those record the failure and carry on.
  gm = saved;
}

TEST(GameStateTest, EnumerationValueNames) {
  struct Case {
    std::string_view got, want;
  } cases[] = {
      {valueName(Scenes::SplashLoading), "SplashLoading"},       {valueName(Scenes::MainSelection), "MainSelection"},
      {valueName(selection::FreeMode), "FreeMode"},              {valueName(selection::MultiPlayermode), "MultiPlayermode"},
      {valueName(levelState::Levelleaved), "Levelleaved"},       {valueName(levelState::GameExit), "GameExit"},
      {valueName(privacystate::AdsPersonalized), "AdsPersonalized"}, {valueName(privacystate::NonPersonalized), "NonPersonalized"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Pins the numbers apart from the names: an enumerator inserted earlier would shift LevelFailed
  // from 4 to 5 while the name checks still passed.
  EXPECT_EQ(static_cast<int>(levelState::LevelFailed), 4);
  EXPECT_EQ(static_cast<int>(privacystate::VisitWebsite), 2);
}

}  // namespace
