// The logbook summary over a real logbook file: each record counted once in its seat role up to
// the limit, type summaries like entries, and the total as the sum of the rows; the merge outcome
// with its file, its counts (0 where the list ends) and its log.
#include <string>
#include <vector>

#include "logbook_ui/logbook_dialog_test_support.h"
#include "logbook_ui/logbook_summary_dialog.h"
#include "logbook/logbook_test_support.h"
#include "logbook_ui/merge_complete_dialog.h"
#include "logbook/type_experience_summary.h"
#include "graphics/application.h"
#include "platform/win/control_styles.h"
#include "ui/ui_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// Runs the real dialog and compares what its controls show. The helpers fill the logbook, open the
// summary for a limit and read the rows back while the dialog is up.
class LogbookSummaryDialogTest : public LogbookDialogTest {
 protected:
  // Flights, "hours:minutes" and metres of each row as the dialog shows them.
  struct Row {
    std::string flights, time;
    double metres;
    bool operator==(const Row&) const = default;
  };
  // Must run while the dialog is open, since it reads the live controls through the window handle.
  static std::vector<Row> ShownRows(HWND dialog) {
    auto* self = dynamic_cast<FLogbookSummaryDialog*>(CWnd::FromHandlePermanent(dialog));
    std::vector<Row> rows;
    for (int row = 0; row < FLogbookSummaryDialog::kRows; ++row) {
      CDecimalWnd* distance = DecimalFieldOf(dialog, FLogbookSummaryDialog::kDistanceIds[row]);
      // A distance field that is missing gives -1.0, which matches none of the expected rows, so
      // the comparison fails without a null pointer being followed.
      rows.push_back({ItemText(dialog, FLogbookSummaryDialog::kCountIds[row]).str(), TimeText(self->GetTimeField(row)),
                      distance ? distance->GetValue() : -1.0});
    }
    return rows;
  }
  std::vector<Row> RowsUpTo(LONG limit, const char* png = nullptr) {
    std::vector<Row> rows;
    // The callback is registered first because DoModal does not return until the dialog closes;
    // IDCANCEL is what closes it.
    WhenNextDialogStarts([&](HWND dialog) {
      rows = ShownRows(dialog);
      if (png) SavePng(dialog, png);
      return IDCANCEL;
    });
    FLogbookSummaryDialog(limit, nullptr, logbook_.get()).DoModal();
    return rows;
  }
  void Insert(const char* date, const char* crew, LONG flags, LONG flights, LONG minutes, double km) {
    auto entry = MakeEntry(date, "LS4", flights, minutes, km);
    entry->SetCrewCapacity(crew);
    entry->SetRecordFlags(flags);
    // In a helper, ASSERT_TRUE leaves just the helper and the test runs on. The record count
    // checked in the first test shows up an insert that failed there.
    ASSERT_TRUE(logbook_->InsertEntry(std::move(entry)));
  }
};

TEST_F(LogbookSummaryDialogTest, RecordsAreCountedInTheirSeatRoleUpToTheLimit) {
  // One type summary takes three records, one for each role set here, so with the five flights
  // below the logbook holds 8.
  auto summary = std::make_unique<FTypeExperienceSummary>(0, "ASK 21", logbook_.get());
  summary->SetTotals("P1", 10, 600, 100.0);
  summary->SetTotals("P1I", 4, 120, 0.0);
  summary->SetTotals("P2", 30, 900, 40.5);
  ASSERT_TRUE(logbook_->InsertSummary(std::move(summary)));
  Insert("20260501", "P1", 0, 1, 185, 312.5);  // solo
  Insert("20260502", "P1", 1, 3, 45, 0.0);     // instructing
  Insert("20260503", "P2", 1, 1, 30, 10.0);    // instructing from the back seat: second pilot
  Insert("20260504", "", 0, 2, 20, 0.0);       // no crew capacity: second pilot
  Insert("20260505", "p1", 0, 1, 10, 0.0);     // not exactly "P1": second pilot
  ASSERT_EQ(logbook_->CountRecords(), 8);

  // Solo is 10 + 1 flights and 600 + 185 = 785 minutes, which is 13:05. Second pilot is 30 + 1 + 2
  // + 1 = 34 flights and 900 + 30 + 20 + 10 = 960 minutes, which is 16:00. The total of 1910
  // minutes is 31:50. Distances go in as kilometres and come out as metres.
  const std::vector<Row> all = {{"11", "13:05", 412500.0},
                                {"7", "2:45", 0.0},
                                {"34", "16:00", 50500.0},
                                {"52", "31:50", 463000.0}};
  EXPECT_EQ(RowsUpTo(8, "logbook_summary.png"), all);
  EXPECT_EQ(RowsUpTo(100, nullptr), all) << "a limit past the end counts every record";

  // The type summaries and the solo flight only.
  const std::vector<Row> first4 = {{"11", "13:05", 412500.0},
                                   {"4", "2:00", 0.0},
                                   {"30", "15:00", 40500.0},
                                   {"45", "30:05", 453000.0}};
  // Limit 4 ends after the three summary records and the first flight, so instructing stays at 4
  // flights and 120 minutes.
  EXPECT_EQ(RowsUpTo(4, nullptr), first4);

  const std::vector<Row> none(4, Row{"0", "0:00", 0.0});
  // With limit 0 no record is read, yet the dialog still opens and shows zeros in its fields.
  EXPECT_EQ(RowsUpTo(0, nullptr), none);
}

// Looks at the window styles themselves: read-only for counts, hours and the integer part of
// distances, and no tab stop on the hours.
TEST_F(LogbookSummaryDialogTest, ItsFieldsOnlyDisplay) {
  Insert("20260501", "P1", 0, 1, 60, 1.0);
  WhenNextDialogStarts([](HWND dialog) -> int {
    auto* self = dynamic_cast<FLogbookSummaryDialog*>(CWnd::FromHandlePermanent(dialog));
    for (int row = 0; row < FLogbookSummaryDialog::kRows; ++row) {
      const HWND count = GetDlgItem(dialog, FLogbookSummaryDialog::kCountIds[row]);
      EXPECT_TRUE((GetWindowLong(count, GWL_STYLE) & ES_READONLY) != 0);
      const HWND hours = self->GetTimeField(row).GetHoursElement().m_hWnd;
      EXPECT_TRUE((GetWindowLong(hours, GWL_STYLE) & ES_READONLY) != 0);
      EXPECT_TRUE((GetWindowLong(hours, GWL_STYLE) & WS_TABSTOP) == 0);
      CDecimalWnd* distance = DecimalFieldOf(dialog, FLogbookSummaryDialog::kDistanceIds[row]);
      EXPECT_NE(distance, nullptr);
      // EXPECT_NE lets the code run on, and the fatal ASSERT forms do not compile in a lambda that
      // returns int, so a null field has to end the callback here.
      if (!distance) return IDCANCEL;
      EXPECT_TRUE((GetWindowLong(distance->GetIntegerElement().m_hWnd, GWL_STYLE) & ES_READONLY) != 0);
    }
    return IDCANCEL;
  });
  EXPECT_EQ(FLogbookSummaryDialog(1, nullptr, logbook_.get()).DoModal(), IDCANCEL);
}

TEST_F(LogbookSummaryDialogTest, TheMergeOutcomeShowsItsFileCountsAndLog) {
  const std::string log = dir_.File("log.txt");
  started_.app.StartLog(log.c_str());
  FDWORDList counts;
  // Four values for seven places: the last three must show 0.
  for (DWORD value : {3u, 1u, 2u, 120u}) counts.AddValue(value);
  bool logShown = false;
  // Both callbacks are registered before the merge dialog opens. The first serves that dialog and
  // the second the log that its button brings up.
  WhenNextDialogStarts([](HWND dialog) {
    SavePng(dialog, "logbook_merge_completed.png");
    EXPECT_EQ(ItemText(dialog, FLbkMergeCompleteDialog::kFileId).str(), "/data/old logbook.csv");
    std::vector<std::string> shown;
    for (int id : FLbkMergeCompleteDialog::kCountIds) shown.push_back(ItemText(dialog, id).str());
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "1", "2", "120", "0", "0", "0"}));
    Click(dialog, FLbkMergeCompleteDialog::kViewLogId);
    return IDOK;
  });
  WhenNextDialogStarts([&](HWND dialog) {
    logShown = true;
    char caption[64] = {};
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Log File");
    return IDCANCEL;
  });
  EXPECT_EQ(FLbkMergeCompleteDialog("/data/old logbook.csv", counts).DoModal(), IDOK);
  // Without this flag the test would pass even if the button opened nothing, as the caption check
  // sits inside the second callback.
  EXPECT_TRUE(logShown);
}

}  // namespace
