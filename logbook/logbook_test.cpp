// The logbook file: made new with one empty record block, loaded back, and the browse position.
#include "logbook/logbook.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/string_list.h"
#include "logbook/logbook_test_support.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/temporary_folder.h"
#include "storage/test_block_files.h"

namespace {

class Logbook : public ::testing::Test {
 protected:
  StartedApplication started_;
  platform::testing::TemporaryFolder dir_;
};

TEST_F(Logbook, ANewFileHoldsOneEmptyBlockAndLoadsBackEmptyWithProgress) {
  const std::string path = dir_.File("pilot.lbk");
  {
    FLogbook created(path.c_str());
    ASSERT_TRUE(created.CreateFile());
    EXPECT_EQ(created.GetBlockCount(), 1);
  }
  // The block's 10-byte header and 58 slots of 142 bytes follow the file header.
  EXPECT_GE(std::filesystem::file_size(path), 10u + 58u * 142u);

  platform::testing::MainWindowStandIn main(&started_.app);
  FLogbook loaded(path.c_str());
  ASSERT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.GetSlots(), 58);
  EXPECT_EQ(loaded.CountRecords(), 0);
  EXPECT_EQ(loaded.GetPathName(), CString(path.c_str()));
  const auto progress = main.Numbers(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0], WM_PROGRESS_BEGIN);
  EXPECT_EQ(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_BEGIN)[0].wParam, 353u);
  EXPECT_EQ(progress[1], WM_PROGRESS_END);
}

TEST_F(Logbook, AMissingOrEmptyPathDoesNotLoad) {
  EXPECT_FALSE(FLogbook(dir_.File("none.lbk").c_str()).Load());
  EXPECT_FALSE(FLogbook(CString()).Load());
}

TEST_F(Logbook, TheBrowsePositionSurvivesOneResetWhenKept) {
  FLogbook logbook(dir_.File("pilot.lbk").c_str());
  logbook.SetBrowsePosition(12, 15, TRUE);
  logbook.ResetInsertCounts();
  EXPECT_EQ(logbook.GetBrowseTop(), 12);
  EXPECT_EQ(logbook.GetBrowseSelection(), 15);
  logbook.ResetInsertCounts();
  EXPECT_EQ(logbook.GetBrowseTop(), 0);
  EXPECT_EQ(logbook.GetBrowseSelection(), 0);
}

TEST_F(Logbook, GliderListsHoldEachValueOnceInByteOrder) {
  struct Case {
    std::vector<GliderRecord> records;
    std::vector<std::string> types;
    std::vector<std::string> numbers;
  };
  const std::vector<Case> cases = {
      {{{"00000000", "Ka8", "", GliderRecord::kSummary},
        {"20170701", "LS4", "D-123", 0},
        {"20170702", "", "G-ABC", 0},
        {"20170703", "LS4", "D-123", 0},
        {"20170704", "ls4", "", 0}},
       {"", "Ka8", "LS4", "ls4"},
       {"", "D-123", "G-ABC"}},
      // Type summaries alone: their types, and no numbers at all.
      {{{"00000000", "Ka8", "", GliderRecord::kSummary}, {"00000000", "Duo", "", GliderRecord::kSummary}},
       {"Duo", "Ka8"},
       {}},
  };
  for (Case c : cases) {
    FLogbook logbook(dir_.File("pilot.lbk").c_str());
    for (GliderRecord& record : c.records) ASSERT_TRUE(logbook.LoadRecord(&record));
    auto texts = [](const FStringList& list) {
      std::vector<std::string> out;
      for (int i = 0; i < static_cast<int>(list.GetCount()); ++i) out.push_back(list.GetAt(i).str());
      return out;
    };
    EXPECT_EQ(texts(logbook.GetGliderTypes()), c.types);
    EXPECT_EQ(texts(logbook.GetGliderNumbers()), c.numbers);
  }
}

}  // namespace
