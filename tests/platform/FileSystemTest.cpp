/*
 * Exercises the desktop file system on real temporary folders: reading, writing, listing and
 * removing, and what a failed write leaves behind. Results are checked past the class under test,
 * through the file's bytes and its modification time. Failures are produced in three ways: by a
 * test hook at a chosen step, by files and folders standing in each other's place, and by real
 * permissions. After a failed write the old content must still be there, with no extra file beside
 * it.
 */
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/TempDir.h"
#include "platform/desktop/DesktopFileSystem.h"

namespace chalk::platform {
namespace {

using Step = DesktopFileSystem::Step;

// Reads the file without DesktopFileSystem, so a fault shared by its Read and Write cannot hide. A
// file that cannot be opened gives an empty string.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sets a file's modification time far in the past, so that any rewrite shows regardless of clock granularity.
void AgeFile(const std::filesystem::path& file) {
  // The first entry is the access time, the second the modification time; both are set to
  // September 2001.
  timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Whole seconds are enough, because AgeFile puts decades between an old and a new time.
std::int64_t ModifiedSeconds(const std::filesystem::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0);
  return info.st_mtim.tv_sec;
}

TEST(FileSystem, WritesReadsAndResolvesInsideTheDataFolder) {
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  EXPECT_EQ(files.Read("Local/save.json").status, ReadResult::Status::Missing);

  // The folder "Local" does not exist yet; Write has to make it.
  ASSERT_EQ(files.Write("Local/save.json", "{\"coins\":1}").status, WriteResult::Status::Written);
  EXPECT_EQ(Slurp(dir / "Local/save.json"), "{\"coins\":1}");
  // An absolute path inside the data folder must work just as the relative one above.
  const ReadResult read = files.Read(dir / "Local/save.json");
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.data, "{\"coins\":1}");

  // Empty content is a real file, not a missing one.
  ASSERT_TRUE(files.Write("empty", "").Ok());
  EXPECT_EQ(files.Read("empty").status, ReadResult::Status::Ok);
  // Names of the top level alone, without the file inside "Local"; in byte order capitals come
  // before small letters.
  EXPECT_EQ(files.List(""), (std::vector<std::string>{"Local", "empty"}));

  EXPECT_TRUE(files.Remove("Local"));
  EXPECT_FALSE(files.Exists("Local/save.json"));
  // Removing what is not there counts as success, since the wanted state already holds.
  EXPECT_TRUE(files.Remove("never-there"));
}

TEST(FileSystem, UnchangedContentIsNotWrittenAgain) {
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  const auto file = dir / "save.json";
  ASSERT_TRUE(files.Write(file, "one").Ok());
  AgeFile(file);

  EXPECT_EQ(files.Write(file, "one").status, WriteResult::Status::Unchanged);
  // The status alone could be wrong; the old time proves that the file was not touched.
  EXPECT_EQ(ModifiedSeconds(file), 1000000000);

  EXPECT_EQ(files.Write(file, "two").status, WriteResult::Status::Written);
  EXPECT_GT(ModifiedSeconds(file), 1000000000);
  EXPECT_EQ(Slurp(file), "two");
}

// A failure at any step (a full disk at write or flush, a read-only folder at create or rename) is reported,
// keeps the old content and leaves no temporary file behind.
TEST(FileSystem, FailedWriteKeepsTheOldFile) {
  for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    // A new folder for each step, so that nothing left by one failure can affect the next.
    testing::TempDir dir;
    DesktopFileSystem files(dir.Path());
    ASSERT_TRUE(files.Write("save.json", "old").Ok());

    // Armed after the first write, which has to succeed to provide the old content.
    files.FailAtForTesting(step);
    const WriteResult result = files.Write("save.json", "new");
    EXPECT_EQ(result.status, WriteResult::Status::Failed);
    EXPECT_NE(result.error.find("save.json"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);

    EXPECT_EQ(Slurp(dir / "save.json"), "old");
    // A temporary file left behind would show up as a second name.
    EXPECT_EQ(files.List(""), std::vector<std::string>{"save.json"});
  }
}

TEST(FileSystem, RealFailuresAreResultsNotCrashes) {
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  ASSERT_TRUE(files.Write("blocker", "a file where a folder should be").Ok());
  EXPECT_EQ(files.Write("blocker/save.json", "x").status, WriteResult::Status::Failed);
  // A file in the place of a parent folder is a failure and not Missing, so a caller cannot
  // mistake it for a first start.
  EXPECT_EQ(files.Read("blocker/save.json").status, ReadResult::Status::Failed);

  std::filesystem::create_directories(dir / "folder");
  EXPECT_EQ(files.Read("folder").status, ReadResult::Status::Failed);
  EXPECT_EQ(files.Write("folder", "x").status, WriteResult::Status::Failed);
  // The refused write must not have replaced the folder with a file.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

// A real read-only folder. Permissions do not bind root, so as root the write runs in a child that gives its
// rights up first.
TEST(FileSystem, ReadOnlyFolderKeepsTheOldFile) {
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  ASSERT_TRUE(files.Write("Local/save.json", "old").Ok());
  namespace fs = std::filesystem;
  // Others get the right to pass through, because the child may run as another user and must still
  // reach "Local". There, reading is allowed but writing is not, so no file can be created or
  // renamed in it.
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  fs::permissions(dir / "Local", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
  fs::permissions(dir / "Local/save.json", fs::perms::owner_read | fs::perms::others_read);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The order matters: after setuid the process may no longer change its groups, so these go
    // first. Exit code 3 is kept for a failure here, which the parent turns into a skip instead of
    // a failed test.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(3);
    }
    const WriteResult result = DesktopFileSystem(dir.Path()).Write("Local/save.json", "new");
    ::_exit(result.status == WriteResult::Status::Failed && !result.error.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Given back before the checks, so that the folder can be cleaned up even when one of them ends
  // the test.
  fs::permissions(dir / "Local", fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Slurp(dir / "Local/save.json"), "old");
  EXPECT_EQ(files.List("Local"), std::vector<std::string>{"save.json"});
}

}  // namespace
}  // namespace chalk::platform
