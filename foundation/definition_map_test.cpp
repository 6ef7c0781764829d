#include "foundation/definition_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "messages/test_run.h"
#include "platform/core/clock.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/temporary_folder.h"

namespace {

// The work files a save left beside the file.
int WorkFilesBeside(const CString& path) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path.GetString()).parent_path()))
    count += entry.path().extension() == ".part";
  return count;
}

std::string Contents(const CString& path) {
  std::ifstream in(path.GetString(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const CString& path, const std::string& text) {
  std::ofstream(path.GetString(), std::ios::binary) << text;
}

class DefinitionMap : public ::testing::Test {
 protected:
  void SetUp() override {
    std::tm when{};
    when.tm_year = 116;
    when.tm_mon = 4;
    when.tm_mday = 29;
    when.tm_hour = 13;
    when.tm_min = 5;
    platform::SetFixedTimeZone(0);
    platform::SetFixedClock(platform::SecondsFromUtc(when) * 1000);
  }
  void TearDown() override { platform::ResetClock(); }

  CString PathOf(const char* name) const { return CString(folder.File(name).c_str()); }

  FTestRun app;
  platform::testing::TemporaryFolder folder;
};

TEST_F(DefinitionMap, SavedWithHeaderKeepsTitleAndDate) {
  FDefinitionMap map;
  EXPECT_EQ(map.GetDisplayName(), "definition map");
  map.GetItem().SetName("  NOTAM status  ");
  EXPECT_TRUE(map.AddDefinition("A1234/16,open", FALSE));
  EXPECT_TRUE(map.AddDefinition("B0001/16,(x,y),closed", FALSE));
  EXPECT_FALSE(map.AddDefinition("A1234/16,changed", FALSE));
  const CString path = PathOf("status.txt");
  ASSERT_TRUE(map.Save(path, TRUE));
  EXPECT_EQ(Contents(path),
            "<audit title=\"NOTAM status\" timestamp=\"13:05:00 29/05/2016\" />\r\n"
            "A1234/16,open\r\nB0001/16,(x,y),closed\r\n");
  EXPECT_EQ(WorkFilesBeside(path), 0);

  FDefinitionMap back;
  ASSERT_TRUE(back.Load(path, TRUE));
  EXPECT_EQ(back.GetDisplayName(), "NOTAM status");
  EXPECT_EQ(back.GetDate().GetDigits(), "20160529");
  EXPECT_EQ(back.GetPath(), path);
  EXPECT_EQ(back.GetValue("A1234/16"), "A1234/16,open");
  EXPECT_EQ(back.GetValue("B0001/16"), "B0001/16,(x,y),closed");
  EXPECT_EQ(back.GetCount(), 2);
}

TEST_F(DefinitionMap, WithoutHeader) {
  FDefinitionMap map;
  map.AddDefinition("k,1", FALSE);
  const CString path = PathOf("archive.txt");
  ASSERT_TRUE(map.Save(path, FALSE));
  EXPECT_EQ(Contents(path), "\r\nk,1\r\n");
  FDefinitionMap back;
  ASSERT_TRUE(back.Load(path, FALSE));
  EXPECT_EQ(back.GetCount(), 1);
  EXPECT_FALSE(back.GetDate().IsDefined());

  // Loading with a header a file that has none: the first line is a definition; later lines
  // replace earlier ones of the same key, blank lines are skipped.
  WriteText(path, "\r\n  \r\nk,1\r\nj,2\r\n\t\r\nk,3\r\n");
  ASSERT_TRUE(back.Load(path, TRUE));
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetValue("k"), "k,3");
  EXPECT_EQ(back.GetDisplayName(), "definition map");

  // Headers from older files: a doubled quote; a timestamp that is not one keeps no date.
  WriteText(path, "<audit title=\"say \"\"hi\"\"\" timestamp=\"nonsense\" />\r\nk,1\r\n");
  ASSERT_TRUE(back.Load(path, TRUE));
  EXPECT_EQ(back.GetDisplayName(), "say \"hi\"");
  EXPECT_FALSE(back.GetDate().IsDefined());

  WriteText(path, " \r\n");
  EXPECT_FALSE(back.Load(path, TRUE));  // no line at all: emptied
  EXPECT_EQ(back.GetCount(), 0);

  back.AddDefinition("z,9", FALSE);
  EXPECT_FALSE(back.Load(PathOf("missing.txt"), FALSE));
  EXPECT_EQ(back.GetCount(), 1);  // unchanged
  EXPECT_FALSE(back.Save("", FALSE));
}

TEST_F(DefinitionMap, AFailedSaveLeavesTheOldFileWhole) {
  const CString path = PathOf("status.txt");
  FDefinitionMap map;
  map.AddDefinition("old,1", FALSE);
  ASSERT_TRUE(map.Save(path, TRUE));
  const std::string before = Contents(path);

  for (int i = 0; i < 200; ++i) map.AddDefinition(CString("k") + CString(std::to_string(i).c_str()) + ",value", FALSE);
  {
    platform::testing::FileSizeLimit fullDisk(before.size() + 10);
    EXPECT_FALSE(map.Save(path, TRUE));
  }
  EXPECT_EQ(Contents(path), before);
  EXPECT_FALSE(messages_testing::RunBoxes().empty());
  EXPECT_EQ(WorkFilesBeside(path), 0);

  // With room again the save goes through.
  ASSERT_TRUE(map.Save(path, TRUE));
  EXPECT_NE(Contents(path), before);
}

}  // namespace

// Only lines a read takes back whole are written: a title long after escaping, or a definition
// longer than one read, is refused with its coded message and the old file stays as it was.
TEST_F(DefinitionMap, ALineTooLongToReadBackIsRefusedAndTheOldFileStays) {
  const CString path = PathOf("kinds.txt");
  WriteText(path, "old,file\r\n");
  FDefinitionMap titled;
  titled.GetItem().SetName(CString(std::string(2000, '&')));  // 10,000 characters escaped
  titled.AddDefinition("a,b", FALSE);
  FDefinitionMap wide;
  wide.AddDefinition(CString("k," + std::string(8190, 'v')), FALSE);
  for (FDefinitionMap* map : {&titled, &wide}) {
    messages_testing::CurrentTestRun().ForgetBoxes();
    EXPECT_FALSE(map->Save(path, TRUE));
    const auto boxes = messages_testing::RunBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("E0312", 0), 0u) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("longer than the 8191 read back as one line"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(Contents(path), "old,file\r\n");
  }
  // A line of exactly the longest length is written and read back whole.
  FDefinitionMap longest;
  longest.AddDefinition(CString("k," + std::string(8189, 'v')), FALSE);
  ASSERT_TRUE(longest.Save(path, FALSE));
  FDefinitionMap read;
  ASSERT_TRUE(read.Load(path, FALSE));
  ASSERT_EQ(read.GetCount(), 1);
  EXPECT_EQ(read.GetValue("k").GetLength(), 8191);
}
