// Read timings of files: kept while "REPORTS,FileIO" has the flag "timings", reported at close.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "foundation/file.h"
#include "foundation/profile_map.h"
#include "foundation/range_list.h"
#include "foundation/test_files.h"
#include "messages/test_run.h"
#include "platform/testing/program_folder.h"

namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class FileTimings : public ::testing::Test {
 protected:
  // Starting from an empty report.txt lets an untouched report read back as an empty string. The
  // data file holds ten bytes, so a read of 20 falls short.
  void SetUp() override {
    ASSERT_TRUE(app_.StartLog(folder_.File("log.txt").c_str()));
    std::ofstream(folder_.File("report.txt"));
    WriteBytes(folder_.File("data.bin"), "0123456789");
  }
  void UseSwitch(const char* value) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(folder_.File("profile.ini"), std::ios::trunc) << "[REPORTS]\nFileIO = " << value << "\n";
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(folder_.File("profile.ini").c_str(), FALSE));
    app_.SetProfile(profile);
  }
  std::string Report() const { return messages_testing::ReadBytes(folder_.File("report.txt")); }

  platform::testing::TemporaryProgramFolder folder_;
  FTestRun app_;
};

}  // namespace

TEST_F(FileTimings, EveryReadIsTimedAndReportedAtClose) {
  UseSwitch("timings");
  FFile file(folder_.File("data.bin").c_str());
  char bytes[10];
  ASSERT_TRUE(file.OpenForReading());
  for (int n : {2, 3}) ASSERT_TRUE(file.Read(bytes, n));
  file.Close();
  // Reopening the same object must keep the two timings gathered before the first close.
  ASSERT_TRUE(file.OpenForReading());
  EXPECT_FALSE(file.Read(bytes, 20));  // a short read is timed as well
  file.Close();

  ASSERT_NE(file.GetTimings(), nullptr);
  // Two reads in the first opening and one in the second.
  EXPECT_EQ(file.GetTimings()->GetCount(), 3);
  // Head and tail show the reads kept in call order. The low value is the byte count asked for:
  // 20, although only ten bytes were there.
  EXPECT_EQ(file.GetTimings()->GetHeadValue().GetLow(), 2u);
  EXPECT_EQ(file.GetTimings()->GetTailValue().GetLow(), 20u);
  const std::string report = Report();
  // The second close reports the reads of both openings.
  EXPECT_EQ(Count(report, "File Timings Report"), 4) << report;  // title and end line, twice
  EXPECT_NE(report.find("Path: " + folder_.File("data.bin")), std::string::npos) << report;
}

TEST_F(FileTimings, NothingIsTimedWithTheSwitchOff) {
  UseSwitch("other");
  FFile file(folder_.File("data.bin").c_str());
  char bytes[4];
  ASSERT_TRUE(file.OpenForReading());
  ASSERT_TRUE(file.Read(bytes, 4));
  file.Close();
  // The list is made by the first AddTiming, so null proves that no read got that far.
  EXPECT_EQ(file.GetTimings(), nullptr);
  EXPECT_EQ(Report(), "");
}

TEST(FileTimingsClock, ElapsedTimePassesMidnight) {
  SYSTEMTIME start, end;
  start.wHour = 23, start.wMinute = 59, start.wSecond = 59, start.wMilliseconds = 900;
  end.wHour = 0, end.wMinute = 0, end.wSecond = 0, end.wMilliseconds = 100;
  // 23:59:59.900 is 86399900 ms and 00:00:00.100 is 100 ms; the smaller end gains a day, and
  // 86400100 - 86399900 = 200.
  EXPECT_EQ(FFile::ElapsedMilliseconds(start, end), 200);
  // Equal times must not count as a passed midnight, which would give a whole day.
  EXPECT_EQ(FFile::ElapsedMilliseconds(end, end), 0);
  end.wHour = 1;
  // No wrap here: 86399900 - 3600100.
  EXPECT_EQ(FFile::ElapsedMilliseconds(end, start), 82799800);
}
