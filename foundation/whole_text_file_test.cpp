#include "foundation/whole_text_file.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/test_files.h"
#include "foundation/text_file.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/temporary_folder.h"

namespace {

// A writer that goes on after a failed line, as the KML tour writer does, never replaces the
// old file with what fitted.
TEST(WholeTextFile, AWriterThatGoesOnAfterAFailedLineKeepsTheOldFile) {
  platform::testing::TemporaryFolder dir;
  const std::string path = dir.File("export.txt");
  std::ofstream(path, std::ios::binary) << "old\r\n";
  {
    const platform::testing::FileSizeLimit full(64);
    EXPECT_FALSE(WriteWholeTextFile(path.c_str(), [](FTextFile& file) -> BOOL {
      EXPECT_FALSE(file.WriteLine(std::string(200, 'x').c_str(), 0));
      EXPECT_TRUE(file.HasWriteFailed());
      return TRUE;
    }));
  }
  EXPECT_EQ(ReadAll(path), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".~new"));

  EXPECT_TRUE(WriteWholeTextFile(path.c_str(), [](FTextFile& file) -> BOOL {
    EXPECT_FALSE(file.HasWriteFailed()) << "a new file starts clean";
    return file.WriteLine("new", 0);
  }));
  EXPECT_EQ(ReadAll(path), "new\r\n");
}

}  // namespace
