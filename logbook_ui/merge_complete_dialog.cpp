/*
 * Shows the file and counts of a finished merge from its own copies of both, and opens the import
 * log from a button.
 */
#include "logbook_ui/merge_complete_dialog.h"

#include "import/import_dialogs.h"
#include "platform/win/control_messages.h"

FLbkMergeCompleteDialog::FLbkMergeCompleteDialog(const CString& sourcePath, const FDWORDList& counts, CWnd* parent)
    : FDialog(kTemplateId, parent), sourcePath_(sourcePath), counts_(counts) {
  OnCommandId(kViewLogId, [this] { ShowImportLog(this); });
}

BOOL FLbkMergeCompleteDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  SetStaticTextFitted(kFileId, sourcePath_, FALSE);
  for (int i = 0; i < kCounts; ++i) {
    // Places past the end of the list are written as 0, and values beyond the seventh are ignored.
    const bool present = i < static_cast<int>(counts_.GetCount());
    SetStaticNumber(kCountIds[i], present ? static_cast<int>(counts_.GetValueAt(i)) : 0);
  }
  return TRUE;
}
