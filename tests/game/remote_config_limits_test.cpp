// The remote configuration is outside data too: a hostile file is skipped with a
// short warning, and the defaults stay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/log/log.h"
#include "services/analytics/remote_config.h"

namespace {

namespace fs = std::filesystem;

// Writes a shipped configuration and a hostile override into a temporary folder, loads both
// through RemoteConfig, and checks that the shipped value wins. The engine's shared log then has
// to show one more short warning for each file.
TEST(RemoteConfigLimitsTest, HostileOverridesAreSkippedAndDefaultsStay) {
  const fs::path root = fs::temp_directory_path() / ("dressup-remote-limits-" + std::to_string(::getpid()));
  fs::create_directories(root / "content");
  fs::create_directories(root / "data");
  std::ofstream(root / "content" / services::kRemoteConfigFile) << R"({"GLMisWorld": "0"})";
  // 100,000 nested brackets: a parser that recursed once per level could exhaust the stack. The
  // other text, 1e400, is beyond the range of a double.
  const std::string deep = "{\"GLMisWorld\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (const std::string& text : {deep, std::string(R"({"GLMisWorld": 1e400})")}) {
    std::ofstream(root / "data" / services::kRemoteConfigFile, std::ios::trunc) << text;
    // Taken anew for each text, so the first file's warning cannot satisfy the check for the
    // second.
    const std::size_t from = engine::log().history().size();
    const auto config = services::RemoteConfig::load({root / "content"}, root / "data");
    EXPECT_EQ(config.value("GLMisWorld"), "0");
    const auto& h = engine::log().history();
    ASSERT_GT(h.size(), from);
    EXPECT_EQ(h.back().kind, engine::LogKind::Warning);
    EXPECT_NE(h.back().text.find("ignored"), std::string::npos) << h.back().text;
    // The nested file has over 200,000 characters, so a warning that quoted it whole would fail
    // here.
    EXPECT_LT(h.back().text.size(), 400u);
  }
  fs::remove_all(root);
}

}  // namespace
