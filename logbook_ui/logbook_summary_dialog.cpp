/*
 * Adds up flights, minutes and metres of the logbook's records in one row per seat role and shows
 * them with their total. OnInitDialog does the whole job: it reads the records, sums the rows,
 * then fills the fields. The counts travel as texts through DoDataExchange, while the times and
 * distances are set as their fields are subclassed.
 */
#include "logbook_ui/logbook_summary_dialog.h"

#include <cmath>
#include <memory>

#include "foundation/digit_picture.h"
#include "logbook/logbook.h"
#include "logbook/logbook_cursor.h"
#include "logbook/logbook_entry.h"

namespace {

enum SummaryRow { kSoloRow = 0, kInstructingRow = 1, kSecondPilotRow = 2, kTotalRow = 3 };

struct RoleTotals {
  LONG flights = 0;
  LONG minutes = 0;
  double metres = 0.0;
};

// The crew capacity is tested before the instructing flag, so a "P2" entry flagged as instructing
// still lands in the second pilot row.
SummaryRow RowOfEntry(const FLogbookEntry& entry) {
  if (entry.GetCrewCapacity() != "P1") return kSecondPilotRow;
  return entry.IsInstructing() ? kInstructingRow : kSoloRow;
}

}  // namespace

FLogbookSummaryDialog::FLogbookSummaryDialog(LONG recordLimit, CWnd* parent, FLogbook* logbook)
    : FDialog(kTemplateId, parent),
      recordLimit_(recordLimit),
      logbook_(logbook),
      times_{FLogbookTimeWindow(kElementReadOnly, kElementReadOnly), FLogbookTimeWindow(kElementReadOnly, kElementReadOnly),
             FLogbookTimeWindow(kElementReadOnly, kElementReadOnly), FLogbookTimeWindow(kElementReadOnly, kElementReadOnly)},
      distances_{CDecimalWnd(kElementReadOnly, kElementReadOnly), CDecimalWnd(kElementReadOnly, kElementReadOnly),
                 CDecimalWnd(kElementReadOnly, kElementReadOnly), CDecimalWnd(kElementReadOnly, kElementReadOnly)} {
}

void FLogbookSummaryDialog::DoDataExchange(CDataExchange* dx) {
  for (int row = 0; row < kRows; ++row) DDX_Text(dx, kCountIds[row], countTexts_[row]);
}

BOOL FLogbookSummaryDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  RoleTotals rows[kRows];
  // The test for a positive limit also keeps a negative one from becoming a huge DWORD in the cast
  // below.
  if (logbook_ && recordLimit_ > 0) {
    FLogbookEntryCursor cursor(logbook_, 0);
    // The limit itself is included: 4 counts records 1 to 4.
    while (cursor.NextBefore(static_cast<DWORD>(recordLimit_))) {
      const std::unique_ptr<FLogbookEntry> entry(static_cast<FLogbookEntry*>(logbook_->MakeRecord(&cursor, FALSE)));
      if (!entry) continue;
      RoleTotals& role = rows[RowOfEntry(*entry)];
      role.flights += entry->GetFlightCount();
      role.minutes += entry->GetDuration();
      role.metres += entry->GetDistance() * 1000.0;
    }
  }
  // This relies on the total being the last row.
  for (int row = 0; row < kTotalRow; ++row) {
    rows[kTotalRow].flights += rows[row].flights;
    rows[kTotalRow].minutes += rows[row].minutes;
    rows[kTotalRow].metres += rows[row].metres;
  }
  for (int row = 0; row < kRows; ++row) countTexts_[row] = FormatByPicture(rows[row].flights, kIntegerPicture);
  // The count texts must be formatted by now, because this call copies them into their controls.
  UpdateData(FALSE);
  for (int row = 0; row < kRows; ++row) {
    times_[row].Subclass(static_cast<UINT>(kTimeIds[row]), this, rows[row].minutes);
    distances_[row].SubclassItemWithValue(static_cast<UINT>(kDistanceIds[row]), this, rows[row].metres);
  }
  return TRUE;
}
