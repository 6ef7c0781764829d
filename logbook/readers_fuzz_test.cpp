// The reader of logbook files, fed mutated logbooks by the fuzz driver: each is loaded and every
// record read with its texts, or refused with a coded report, within its budget.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/dword_list.h"
#include "foundation/test_block_files.h"
#include "foundation/test_files.h"
#include "logbook/flight_set.h"
#include "logbook/logbook.h"
#include "logbook/logbook_entry.h"
#include "logbook/logbook_merge.h"
#include "logbook/logbook_test_support.h"
#include "logbook/type_experience_summary.h"
#include "messages/test_fuzz.h"
#include "graphics/test_application.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"
#include "shell/skorvelan_dictionary.h"
#include "storage/table_cursor.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;

// One sound logbook, written through the logbook's own calls, is the only seed. Every input
// overwrites the same file and is opened by a new FLogbook, so nothing held in memory passes from
// one input to the next.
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
    // Dated before the entry already stored, and followed by a second one for 20170704, so the
    // seed has an insert out of date order and two entries under one date.
    ASSERT_TRUE(logbook.InsertEntry(MakeEntry("20170601", "Ka8", 3, 20)));
    auto notes = MakeEntry("20170704", "Duo Discus", 1, 62);
    notes->SetNotes("second flight that day");
    ASSERT_TRUE(logbook.InsertEntry(std::move(notes)));
  }
  // Read after the block above has closed, when the logbook that wrote the file is already
  // destroyed.
  const std::string written = ReadAll(path);
  ASSERT_FALSE(written.empty());
  const auto result = FuzzReader({written}, [&](const std::string& input) {
    platform::testing::WriteBytes(path, input);
    FLogbook logbook(path.c_str());
    if (!logbook.Load(StatusBarProgress())) return FuzzVerdict::kRefused;
    for (LONG n = 1; n <= logbook.CountRecords(); ++n) {
      // Records count from 1. The loop owns the entry it gets; a null one is passed over and the
      // input still counts as read.
      std::unique_ptr<FLogbookEntry> entry(logbook.GetRecordAt(n, TRUE));
      if (!entry) continue;
      entry->GetFlightFile();
      entry->GetNotes();
    }
    logbook.GetGliderTypes();
    return FuzzVerdict::kRead;
  }, 800);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // Both floors are needed: with nearly all inputs refused, or nearly all read, one of the two
  // paths would go almost untried.
  EXPECT_GT(result.refused, 100);
  EXPECT_GT(result.read, 100);
}

// The CSV merge as the command runs it, into a fresh logbook each time: every row stored,
// dropped or warned about, summaries held within their limits, within the budget.
TEST(LogbookReadersFuzz, CsvMerges) {
  StartedApplication started;
  started.app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
  platform::testing::TemporaryFolder folder;
  const std::string data = SKORVELAN_SOURCE_DIR "/logbook/testdata/";
  std::vector<std::string> seeds = {messages_testing::ReadBytes(data + "merge_flights.csv"),
                                    messages_testing::ReadBytes(data + "merge_rows.csv")};
  std::string limits = "flags,date,count,duration,capacity,type,number,site,launch,task,pilot notes,distance (km)\r\n";
  // Twenty equal rows for P1 and ASK 21: 20 times 999999 would be 19,999,980 flights, so totals
  // that are added up run far beyond any single row.
  for (int i = 0; i < 20; ++i) limits += "S,,999999,5999999,P1,ASK 21,,,,,,99999999\r\n";
  // The quoted field holds a comma, which must not split it in two.
  seeds.push_back(limits + ",1-Jun-2025,65535,65535,P2,LS4,KEK,Lasham,W,Triangle,\"notes, more\",12.5\r\n");
  for (const std::string& seed : seeds) ASSERT_FALSE(seed.empty());
  const std::string csv = folder.File("rows.csv");
  int run = 0;
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    platform::testing::WriteBytes(csv, input);
    // A new name per run, pilot0.lbk, pilot1.lbk and so on, so a merge never meets records of an
    // earlier one; the CSV file is simply overwritten.
    FLogbook logbook(folder.File("pilot" + std::to_string(run++) + ".lbk").c_str());
    if (!logbook.CreateFile()) return FuzzVerdict::kRefused;
    FDWORDList counts;
    FLogbookMerge(&logbook, csv.c_str(), nullptr, BoxReportSink(), StatusBarProgress()).DoMerge(counts);
    // What was stored loads back sound: no summary beyond what a summary holds.
    FLogbook stored(logbook.GetPathName());
    // Loaded from the file through a second FLogbook, so the check sees what was written, not what
    // the first holds in memory.
    if (!stored.Load(StatusBarProgress())) return FuzzVerdict::kRefused;
    // EXPECT, as ASSERT's bare return does not compile in a lambda that returns a verdict.
    CTableCursor walk(&stored, 0);
    while (walk.Next()) EXPECT_TRUE(FFlightSet::IsPlausibleRecord(walk.GetRecord()));
    return FuzzVerdict::kRead;
  }, 600);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.read, 500);
}

}  // namespace
