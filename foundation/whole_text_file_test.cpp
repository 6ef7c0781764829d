#include "foundation/whole_text_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/test_run.h"
#include "foundation/test_files.h"
#include "foundation/text_file.h"
#include "platform/sys/fault_points.h"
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
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no work file left

  EXPECT_TRUE(WriteWholeTextFile(path.c_str(), [](FTextFile& file) -> BOOL {
    EXPECT_FALSE(file.HasWriteFailed()) << "a new file starts clean";
    return file.WriteLine("new", 0);
  }));
  EXPECT_EQ(ReadAll(path), "new\r\n");
}

// An export over a symbolic link (a file kept in a synchronised folder): the link stays, its
// target takes the new text; killed writers' work files beside it (another file's too) and the
// older "~new" go with the next export; a rename that fails names the export and the system's cause.
TEST(WholeTextFile, ALinkStaysStaleWorkFilesGoAndAFailedRenameNamesTheExport) {
  FTestRun run;
  platform::testing::TemporaryFolder dir;
  std::filesystem::create_directory(dir.File("kept"));
  const std::string real = dir.File("kept/club.cup");
  std::ofstream(real, std::ios::binary) << "old\r\n";
  const std::string link = dir.File("club.cup");
  std::filesystem::create_symlink(real, link);
  std::ofstream(real + ".~new") << "left by an older program";
  std::ofstream(dir.File("kept/.club.cup.999999999-1.part")) << "left by a killed one";
  std::ofstream(dir.File("kept/.other.cup.999999999-1.part")) << "another file's";
  ASSERT_TRUE(WriteWholeTextFile(link.c_str(), [](FTextFile& file) { return file.WriteLine("new", 0); }));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "new\r\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("kept"))) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"club.cup"}));

  platform::fault_points::Arm(1, EXDEV, dir.Path().c_str(), platform::fault_points::rename);
  EXPECT_FALSE(WriteWholeTextFile(link.c_str(), [](FTextFile& file) { return file.WriteLine("newer", 0); }));
  platform::fault_points::Disarm();
  EXPECT_EQ(ReadAll(real), "new\r\n");
  EXPECT_EQ(BoxTexts().back(), "E0352  Save error - '" + link +
                                   "' was not replaced by its new version; it stays as it was.\n\nCause: 'Invalid "
                                   "cross-device link'");
}

}  // namespace
