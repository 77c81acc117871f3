/*
 * Checks that a data folder can be held by only one holder at a time and that a refusal explains
 * itself in the error text. A lock is held for as long as the object returned by acquire() lives,
 * so the tests take and release it through object lifetime. They work inside a temporary folder
 * that is made before and removed after each test.
 */
#include "engine/platform/data_dir_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataDirLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds the
    // real path.
    std::string pattern = (fs::temp_directory_path() / "lock_test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(DataDirLockTest, SecondHolderIsToldTheGameIsRunning) {
  std::string error;
  auto first = DataDirLock::acquire(dir_ / "data", error);
  ASSERT_TRUE(first) << error;
  auto second = DataDirLock::acquire(dir_ / "data", error);
  EXPECT_FALSE(second);
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  // Both attempts come from this process, so the holder named in the message is our own process
  // id.
  EXPECT_NE(error.find(std::to_string(getpid())), std::string::npos) << error;
  // Another folder is another game.
  EXPECT_TRUE(DataDirLock::acquire(dir_ / "other", error)) << error;
  // Gives up the lock, after which the same folder can be taken again.
  first.reset();
  EXPECT_TRUE(DataDirLock::acquire(dir_ / "data", error)) << error;
}

TEST_F(DataDirLockTest, FolderUnderAFileIsNamedAsSuch) {
  std::ofstream(dir_ / "file") << "x";
  struct Case {
    fs::path dir;
    // In the second row the message must name the ancestor that is a file, not the full path that
    // was asked for.
    std::string says;
  };
  const Case cases[] = {
      {dir_ / "file", "is a file, not a folder"},
      {dir_ / "file" / "sub" / "data", (dir_ / "file").string() + " is a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir.string());
    std::string error;
    EXPECT_FALSE(DataDirLock::acquire(c.dir, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find("damaged"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
