/*
 * Checks the mode of new files and the test for open folders by setting real umasks and folder
 * modes, then comparing what the functions report.
 */
#include "platform/sys/file_ownership.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/temporary_folder.h"

namespace {

TEST(FileOwnership, ANewFilesModeFollowsTheUmask) {
  // The umask belongs to the whole process, so it is put back at the end. Under 027, 0666 becomes
  // 0640 and 0777 becomes 0750.
  const mode_t saved = umask(027);
  EXPECT_EQ(platform::NewFileMode(false), 0640u);
  EXPECT_EQ(platform::NewFileMode(true), 0750u);
  umask(0);
  EXPECT_EQ(platform::NewFileMode(true), 0777u);
  umask(saved);
}

TEST(FileOwnership, AFolderOthersCanWriteIsSeenAndSoIsOneBelowIt) {
  platform::testing::TemporaryFolder dir;
  const std::string mine = dir.File("mine");
  const std::string open = dir.File("open");
  std::filesystem::create_directories(mine + "/inner");
  std::filesystem::create_directories(open + "/inner");
  chmod(mine.c_str(), 0755);
  chmod(open.c_str(), 0777);
  // The walk with parentsToo also passes through this folder, so it must be closed to others for
  // the sticky case below to come out false.
  chmod(dir.Path().c_str(), 0755);
  EXPECT_FALSE(platform::IsFolderWritableByOthers(mine.c_str(), false));
  EXPECT_TRUE(platform::IsFolderWritableByOthers(open.c_str(), false));
  EXPECT_FALSE(platform::IsFolderWritableByOthers((open + "/inner").c_str(), false));
  EXPECT_TRUE(platform::IsFolderWritableByOthers((open + "/inner").c_str(), true)) << "the parent can be renamed away";
  chmod(open.c_str(), 01777);
  EXPECT_FALSE(platform::IsFolderWritableByOthers((open + "/inner/").c_str(), true)) << "sticky, as /tmp";
  EXPECT_TRUE(platform::IsFolderWritableByOthers(open.c_str(), true)) << "others may still add files";
  EXPECT_EQ(platform::RunsAsAdministrator(), geteuid() == 0);
}

}  // namespace
