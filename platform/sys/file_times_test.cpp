// File times at full precision: a file written right after the clock was read is not older
// than the reading, and one set a moment earlier in the same second is.
#include "platform/sys/file_times.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/testing/file_modified_time.h"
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
  ASSERT_TRUE(platform::testing::SetModifiedTimeNanoseconds(path, 1700000000750000000LL));
  EXPECT_EQ(platform::ModifiedTimeNanoseconds(path.c_str()), 1700000000750000000LL);
}
