// The reader of logbook files, fed mutated logbooks by the fuzz driver: each is loaded and every
// record read with its texts, or refused with a coded report, within its budget.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "logbook/logbook.h"
#include "logbook/logbook_entry.h"
#include "logbook/logbook_test_support.h"
#include "logbook/type_experience_summary.h"
#include "messages/test_fuzz.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"
#include "storage/test_block_files.h"
#include "storage/test_files.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;

TEST(LogbookReadersFuzz, LogbookFiles) {
  StartedApplication started;
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("pilot.lbk");
  {
    FLogbook logbook(path.c_str());
    ASSERT_TRUE(logbook.CreateFile());
    auto summary = std::make_unique<FTypeExperienceSummary>(0, "Ka8", &logbook);
    summary->SetTotals("P1", 10, 600, 100.0);
    summary->SetTotals("P2", 2, 120, 0.0);
    ASSERT_TRUE(logbook.InsertSummary(std::move(summary)));
    auto first = MakeEntry("20170704", "LS4", 1, 185, 303.5);
    first->SetFlightFile("/flights/2017-07-04.igc");
    first->SetNotes("ridge run\r\nand back");
    ASSERT_TRUE(logbook.InsertEntry(std::move(first)));
    ASSERT_TRUE(logbook.InsertEntry(MakeEntry("20170601", "Ka8", 3, 20)));
    auto notes = MakeEntry("20170704", "Duo Discus", 1, 62);
    notes->SetNotes("second flight that day");
    ASSERT_TRUE(logbook.InsertEntry(std::move(notes)));
  }
  const std::string written = ReadAll(path);
  ASSERT_FALSE(written.empty());
  const auto result = FuzzReader({written}, [&](const std::string& input) {
    platform::testing::WriteBytes(path, input);
    FLogbook logbook(path.c_str());
    if (!logbook.Load()) return FuzzVerdict::kRefused;
    for (LONG n = 1; n <= logbook.CountRecords(); ++n) {
      std::unique_ptr<FLogbookEntry> entry(logbook.GetRecordAt(n, TRUE));
      if (!entry) continue;
      entry->GetFlightFile();
      entry->GetNotes();
    }
    logbook.GetGliderTypes();
    return FuzzVerdict::kRead;
  }, 800);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.refused, 100);
  EXPECT_GT(result.read, 100);
}

}  // namespace
