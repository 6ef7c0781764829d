/*
 * Sets up the fix browser: the layout values first, then the table dialog's own initialisation,
 * then the caption, the column headings and the starting row.
 */
#include "flight_ui/flight_browser.h"

#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "platform/win/system_metrics.h"
#include "ui/column_heading.h"
#include "ui/record_listbox.h"

namespace {

// Each column: its header button and the heading static, whose id is also the fix's field.
constexpr struct {
  int button;
  int field;
} kColumns[] = {{1258, FRecord::kColumnId}, {364, kFixColumnTime}, {1243, kFixColumnPosition}, {1256, kFixColumnAltitude}};

}  // namespace

FFlightBrowser::FFlightBrowser(CFlight* flight, CWnd* parent)
    : FRecordTableDialog(kTemplateId, flight, parent), flight_(flight) {}

BOOL FFlightBrowser::OnInitDialog() {
  // The record table's initialisation is passed over here, as there is no flight for it to list.
  if (!flight_) {
    FDialog::OnInitDialog();
    ReportLogic("FliBrwsDlg:nIniDlg:E001", CString());
    CloseDialog();
    return TRUE;
  }
  // Set before the table's initialisation, so that it finds them in place.
  buttonBandHeight_ = GetHeightBelowItemTop(kCloseButton) + 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
  rightItemId_ = kVerticalBar;
  bottomItemId_ = kCloseButton;
  FRecordTableDialog::OnInitDialog();
  AppendToCaption(flight_->GetFileName());
  for (const auto& column : kColumns)
    columns_.Add(new FColumnHeading(this, column.button, FIntegerList::FromValues(column.field), kListItem));
  if (FRecordListbox* list = GetRecordList()) list->GoToFirst();
  // FALSE tells Windows not to give the default control the focus.
  return FALSE;
}
