// File times at full precision: a file written right after the clock was read is not older
// than the reading, and one set a moment earlier in the same second is.
#include "platform/sys/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/testing/temporary_folder.h"

TEST(FileTimes, AFileWrittenAfterTheReadingIsNotOlderThanItEvenInTheSameSecond) {
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("new.igc");
  for (int i = 0; i < 50; ++i) {
    const std::int64_t before = platform::FileSystemTimeNow();
    std::ofstream(path, std::ios::trunc) << i;
    ASSERT_GE(platform::ModifiedTimeNanoseconds(path.c_str()), before) << i;
  }
  EXPECT_EQ(platform::ModifiedTimeNanoseconds(folder.File("missing").c_str()), 0);
  EXPECT_EQ(platform::ModifiedTimeNanoseconds(nullptr), 0);
}

TEST(FileTimes, KeepsTheNanosecondsOfTheModificationTime) {
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("old.igc");
  std::ofstream(path) << "x";
  const timespec times[2] = {{1700000000, 250000000}, {1700000000, 750000000}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(platform::ModifiedTimeNanoseconds(path.c_str()), 1700000000750000000LL);
}
