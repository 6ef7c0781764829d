// The logbook file through changes that fail part way: an entry moved to another date and a
// merge, each killed at every one of its file writes in turn, or refused by a full disk; two
// programs writing one logbook; a file cut short after its first block. The file read back is
// always the logbook before the change or after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/dword_list.h"
#include "foundation/test_block_files.h"
#include "foundation/test_files.h"
#include "logbook/logbook.h"
#include "logbook/logbook_merge.h"
#include "logbook/logbook_test_support.h"
#include "graphics/test_application.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/temporary_folder.h"
#include "shell/skorvelan_dictionary.h"
#include "storage/test_killed_changes.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// Day n of 2020 as the logbook's date digits (28-day months are enough here).
std::string Date(int n) {
  char text[32];
  std::snprintf(text, sizeof text, "2020%02d%02d", 1 + n / 28, 1 + n % 28);
  return text;
}

// "date type" of every record as the file holds it.
std::vector<std::string> Read(const std::string& path) {
  FLogbook logbook(path.c_str());
  std::vector<std::string> records;
  if (!logbook.Load(StatusBarProgress())) return {"not loaded"};
  for (LONG n = 1; n <= logbook.CountRecords(); ++n) {
    std::unique_ptr<FLogbookEntry> entry(logbook.GetRecordAt(n, FALSE));
    records.push_back((entry->GetDateDigits() + " " + entry->GetGliderType()).GetString());
  }
  return records;
}

class LogbookWholeChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    started_.app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    path_ = dir_.File("pilot.lbk");
    Fill(path_, 0, kEntries, "G");
  }
  // A new logbook of entries for days from to to - 1, glider types prefix and the day.
  static void Fill(const std::string& path, int from, int to, const char* prefix) {
    FLogbook logbook(path.c_str());
    ASSERT_TRUE(logbook.CreateFile());
    FRecordTable::ChangeTogether together(&logbook);
    for (int n = from; n < to; ++n)
      ASSERT_TRUE(logbook.InsertEntry(MakeEntry(Date(n).c_str(), (prefix + std::to_string(n)).c_str())));
    ASSERT_TRUE(together.Finish(TRUE));
  }
  // Killed at every file write in turn, the change leaves the logbook before or after.
  void ExpectWholeAtEveryKill(const std::vector<std::string>& before, const std::vector<std::string>& after,
                              const std::function<bool()>& change) {
    ::ExpectWholeAtEveryKill<std::vector<std::string>>(dir_.Path(), path_, before, after, [this] { return Read(path_); },
                                                       change);
  }

  static constexpr int kEntries = 130;  // three blocks of 58
  StartedApplication started_;
  platform::testing::TemporaryFolder dir_;
  std::string path_;
};

TEST_F(LogbookWholeChanges, AnEntryMovedToAnotherDateKilledAtEveryWriteIsInOnePlaceOnly) {
  const std::vector<std::string> before = Read(path_);
  ASSERT_EQ(before.size(), static_cast<size_t>(kEntries));
  // The first entry moves from the first block to the last.
  std::vector<std::string> after(before.begin() + 1, before.end());
  after.push_back("20201231 G0");
  ExpectWholeAtEveryKill(before, after, [this] {
    FLogbook logbook(path_.c_str());
    return logbook.Load(StatusBarProgress()) && logbook.ReplaceEntryAt(1, MakeEntry("20201231", "G0"));
  });
}

TEST_F(LogbookWholeChanges, AMergeKilledAtEveryWriteIsInTheFileWholeOrNotAtAll) {
  const std::string source = dir_.File("club.lbk");
  Fill(source, 60, 90, "C");
  const std::vector<std::string> before = Read(path_);
  // Each merged flight follows the target's entries of its date.
  std::vector<std::string> after;
  for (int n = 0; n < kEntries; ++n) {
    after.push_back(Date(n) + " G" + std::to_string(n));
    if (n >= 60 && n < 90) after.push_back(Date(n) + " C" + std::to_string(n));
  }
  ExpectWholeAtEveryKill(before, after, [&] {
    FLogbook logbook(path_.c_str());
    if (!logbook.Load(StatusBarProgress())) return false;
    FDWORDList counts;
    FLogbookMerge(&logbook, source.c_str(), nullptr, BoxReportSink(), StatusBarProgress()).DoMerge(counts);
    return logbook.CountRecords() == kEntries + 30;
  });
}

TEST_F(LogbookWholeChanges, AMergeStoppedByAFullDiskLeavesTheLogbookAsItWas) {
  const std::string source = dir_.File("club.lbk");
  Fill(source, 0, 400, "C");
  const std::vector<std::string> before = Read(path_);
  const std::string bytes = ReadAll(path_);
  FLogbook logbook(path_.c_str());
  ASSERT_TRUE(logbook.Load(StatusBarProgress()));
  FDWORDList counts;
  platform::testing::ResetHarness();
  {
    // Room for some of the new blocks, not all.
    platform::testing::FileSizeLimit full(bytes.size() + 3 * 8246);
    FLogbookMerge(&logbook, source.c_str(), nullptr, BoxReportSink(), StatusBarProgress()).DoMerge(counts);
  }
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].substr(0, 29), "E0312  Error writing to file.");
  EXPECT_NE(boxes.back().find("failed with fatal error"), std::string::npos) << boxes.back();
  // Entries inserted: none stayed.
  ASSERT_EQ(counts.GetCount(), 7);
  EXPECT_EQ(counts.GetValueAt(3), 0u);
  EXPECT_EQ(logbook.CountRecords(), kEntries);
  EXPECT_EQ(ReadAll(path_).substr(0, bytes.size()), bytes);
  EXPECT_EQ(Read(path_), before);

  // With room the same merge goes in whole, once.
  FDWORDList again;
  FLogbookMerge(&logbook, source.c_str(), nullptr, BoxReportSink(), StatusBarProgress()).DoMerge(again);
  EXPECT_EQ(again.GetValueAt(3), 400u);
  EXPECT_EQ(Read(path_).size(), static_cast<size_t>(kEntries + 400));
}

TEST_F(LogbookWholeChanges, ASecondProgramsChangeIsNotWrittenOver) {
  FLogbook first(path_.c_str());
  FLogbook second(path_.c_str());
  ASSERT_TRUE(first.Load(StatusBarProgress()));
  ASSERT_TRUE(second.Load(StatusBarProgress()));
  ASSERT_TRUE(first.InsertEntry(MakeEntry("20201230", "new")));
  platform::testing::ResetHarness();
  EXPECT_FALSE(second.DeleteEntryAt(5));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].find("E0381"), 0u);
  EXPECT_NE(BoxTexts()[0].find(path_), std::string::npos);
  EXPECT_EQ(second.CountRecords(), kEntries);
  // Read again, the second program sees the insert and its delete keeps it.
  ASSERT_TRUE(second.Load(StatusBarProgress()));
  ASSERT_TRUE(second.DeleteEntryAt(5));
  const std::vector<std::string> records = Read(path_);
  ASSERT_EQ(records.size(), static_cast<size_t>(kEntries));
  EXPECT_EQ(records.back(), "20201230 new");
}

TEST_F(LogbookWholeChanges, AFileCutAfterItsFirstBlockKeepsThatBlockReadOnly) {
  const std::vector<std::string> whole = Read(path_);
  int intact = 0;
  {
    FLogbook sound(path_.c_str());
    ASSERT_TRUE(sound.Load(StatusBarProgress()));
    ASSERT_EQ(sound.GetBlockAt(1)->GetPosition(), 42 + 8246);
    intact = sound.GetBlockAt(0)->GetCount();
  }
  // Preamble 8, header 34, blocks of 8246 bytes: cut inside the second.
  WriteBytes(path_, ReadAll(path_).substr(0, 42 + 8246 + 3000));
  platform::testing::ResetHarness();
  FLogbook damaged(path_.c_str());
  ASSERT_TRUE(damaged.Load(StatusBarProgress()));
  EXPECT_EQ(damaged.CountRecords(), intact);
  EXPECT_TRUE(damaged.IsReadOnly());
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().find("W0383  Warning - file '" + path_ + "' is damaged: only its first " +
                              std::to_string(intact) + " records could be read."),
            0u)
      << boxes.back();

  platform::testing::ResetHarness();
  EXPECT_FALSE(damaged.InsertEntry(MakeEntry("20201230", "new")));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].find("E0384  File '" + path_ + "' is damaged and open read-only."), 0u);

  // Merged into a new logbook, what was intact can be changed again.
  const std::string repaired = dir_.File("repaired.lbk");
  FLogbook copy(repaired.c_str());
  ASSERT_TRUE(copy.CreateFile());
  FDWORDList counts;
  FLogbookMerge(&copy, path_.c_str(), nullptr, BoxReportSink(), StatusBarProgress()).DoMerge(counts);
  EXPECT_EQ(Read(repaired), std::vector<std::string>(whole.begin(), whole.begin() + intact));
  EXPECT_TRUE(copy.InsertEntry(MakeEntry("20201230", "new")));
}

}  // namespace
