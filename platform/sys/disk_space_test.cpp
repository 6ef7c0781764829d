// The free space and mount point of a path's file system, against what coreutils report.
#include "platform/sys/disk_space.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/testing/run_tool.h"
#include "platform/testing/temporary_folder.h"

namespace {

TEST(DiskSpace, AFolderAndAPathNotYetMadeShowTheirFileSystemsMountPoint) {
  platform::testing::TemporaryFolder folder;
  const std::string mount = platform::testing::RunTool("stat -c %m '" + folder.Path() + "' | tr -d '\\n'");
  ASSERT_FALSE(mount.empty());
  for (const std::string& path : {folder.Path(), folder.Path() + "/", folder.File("not/made/yet")}) {
    const platform::DiskSpace space = platform::GetDiskSpace(path.c_str());
    EXPECT_TRUE(space.known) << path;
    EXPECT_EQ(std::string(space.mountPoint.GetString()), mount) << path;
    EXPECT_GT(space.freeBytes, 0u) << path;
  }
  // The root's own file system; the free bytes count the superuser's reserve too, so at least df's available.
  const platform::DiskSpace root = platform::GetDiskSpace("/");
  EXPECT_EQ(std::string(root.mountPoint.GetString()), "/");
  const std::string available = platform::testing::RunTool("df -B1 --output=avail / | tail -1 | tr -d ' \\n'");
  EXPECT_GE(root.freeBytes + (1ull << 24), std::stoull(available)) << "within a moment's writes";
}

}  // namespace
