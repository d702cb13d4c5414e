/*
 * Checks that a data folder has one holder at a time, both between two lock objects in one process
 * and between processes, and that releasing it lets the next one in. A refusal because of another
 * holder and a folder that cannot be used give different messages.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/TempDir.h"
#include "platform/desktop/FlockInstanceLock.h"

namespace chalk::platform {
namespace {

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstReleases) {
  testing::TempDir dir;
  FlockInstanceLock first, second;
  std::string error;
  ASSERT_TRUE(first.Acquire(dir.Path(), error)) << error;
  EXPECT_TRUE(std::filesystem::exists(dir / ".platform/lock"));

  // The refusal must hold between two objects of the same process too, not just between programs.
  EXPECT_FALSE(second.Acquire(dir.Path(), error));
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  EXPECT_NE(error.find(dir.Path().string()), std::string::npos) << error;

  // Another process is refused as well.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code, 0 for the expected refusal, and must not return into
  // the test.
  if (child == 0) {
    FlockInstanceLock other;
    std::string ignored;
    ::_exit(other.Acquire(dir.Path(), ignored) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  first.Release();
  // The object that was refused before can be used again; a failed Acquire does not spoil it.
  EXPECT_TRUE(second.Acquire(dir.Path(), error)) << error;
}

TEST(InstanceLock, UnusableFolderIsAnError) {
  testing::TempDir dir;
  { std::ofstream(dir / "file") << "x"; }
  FlockInstanceLock lock;
  std::string error;
  // A plain file stands where the folder should be, so the lock file cannot be made inside it.
  EXPECT_FALSE(lock.Acquire(dir / "file", error));
  EXPECT_NE(error.find("cannot lock"), std::string::npos) << error;
}

}  // namespace
}  // namespace chalk::platform
