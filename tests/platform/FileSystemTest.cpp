#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/TempDir.h"
#include "platform/desktop/DesktopFileSystem.h"

namespace chalk::platform {
namespace {

using Step = DesktopFileSystem::Step;

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sets a file's modification time far in the past, so that any rewrite shows regardless of clock granularity.
void AgeFile(const std::filesystem::path& file) {
  timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

std::int64_t ModifiedSeconds(const std::filesystem::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0);
  return info.st_mtim.tv_sec;
}

TEST(FileSystem, WritesReadsAndResolvesInsideTheDataFolder) {
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  EXPECT_EQ(files.Read("Local/save.json").status, ReadResult::Status::Missing);

  ASSERT_EQ(files.Write("Local/save.json", "{\"coins\":1}").status, WriteResult::Status::Written);
  EXPECT_EQ(Slurp(dir / "Local/save.json"), "{\"coins\":1}");
  const ReadResult read = files.Read(dir / "Local/save.json");
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.data, "{\"coins\":1}");

  // Empty content is a real file, not a missing one.
  ASSERT_TRUE(files.Write("empty", "").Ok());
  EXPECT_EQ(files.Read("empty").status, ReadResult::Status::Ok);
  EXPECT_EQ(files.List(""), (std::vector<std::string>{"Local", "empty"}));

  EXPECT_TRUE(files.Remove("Local"));
  EXPECT_FALSE(files.Exists("Local/save.json"));
  EXPECT_TRUE(files.Remove("never-there"));
}

TEST(FileSystem, UnchangedContentIsNotWrittenAgain) {
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  const auto file = dir / "save.json";
  ASSERT_TRUE(files.Write(file, "one").Ok());
  AgeFile(file);

  EXPECT_EQ(files.Write(file, "one").status, WriteResult::Status::Unchanged);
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
    testing::TempDir dir;
    DesktopFileSystem files(dir.Path());
    ASSERT_TRUE(files.Write("save.json", "old").Ok());

    files.FailAtForTesting(step);
    const WriteResult result = files.Write("save.json", "new");
    EXPECT_EQ(result.status, WriteResult::Status::Failed);
    EXPECT_NE(result.error.find("save.json"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);

    EXPECT_EQ(Slurp(dir / "save.json"), "old");
    EXPECT_EQ(files.List(""), std::vector<std::string>{"save.json"});
  }
}

TEST(FileSystem, RealFailuresAreResultsNotCrashes) {
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  ASSERT_TRUE(files.Write("blocker", "a file where a folder should be").Ok());
  EXPECT_EQ(files.Write("blocker/save.json", "x").status, WriteResult::Status::Failed);
  EXPECT_EQ(files.Read("blocker/save.json").status, ReadResult::Status::Failed);

  std::filesystem::create_directories(dir / "folder");
  EXPECT_EQ(files.Read("folder").status, ReadResult::Status::Failed);
  EXPECT_EQ(files.Write("folder", "x").status, WriteResult::Status::Failed);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST(FileSystem, ReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  ASSERT_TRUE(files.Write("Local/save.json", "old").Ok());
  std::filesystem::permissions(dir / "Local",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const WriteResult result = files.Write("Local/save.json", "new");
  std::filesystem::permissions(dir / "Local", std::filesystem::perms::owner_all);
  EXPECT_EQ(result.status, WriteResult::Status::Failed);
  EXPECT_EQ(Slurp(dir / "Local/save.json"), "old");
}

}  // namespace
}  // namespace chalk::platform
