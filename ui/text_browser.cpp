/*
 * Shows the lines of a text file in a table dialog with a single column. The constructor binds the
 * path and sets the layout; OnInitDialog loads the file, lets the base set up, then adds the
 * column and goes to the last record.
 */
#include "ui/text_browser.h"

#include "platform/win/system_metrics.h"
#include "ui/record_listbox.h"

namespace {

constexpr UINT kLogFileTemplate = 10209;
constexpr int kHeadingItem = 351;

}  // namespace

FTextBrowser::FTextBrowser(const CString& path, CWnd* parent)
    : FRecordTableDialog(kLogFileTemplate, nullptr, parent), textTable_(path) {
  rightItemId_ = kVerticalBar;
  buttonBandItemId_ = kVerticalBar;
  bottomItemId_ = kCloseButton;
  placementCode_ = kPlaceTop;
}

BOOL FTextBrowser::OnInitDialog() {
  if (!textTable_.Load()) return CloseDialog();
  table_ = &textTable_;
  buttonBandHeight_ = GetHeightBelowItemTop(kCloseButton) + 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
  // Calls FTableDialog by name, so an override in FRecordTableDialog would be passed over.
  FTableDialog::OnInitDialog();
  columns_.Add(new FColumnHeading(this, kHeadingItem, FIntegerList::FromValues(FTextRecord::kLineField), kListItem));
  if (FRecordListbox* list = GetRecordList()) list->GoToLast();
  return TRUE;
}
