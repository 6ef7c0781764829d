/*
 * Shows the counts of a merge in one of two dialogs, one for a merge that completed and one for a
 * merge that was stopped, the latter with the reason. Both fill their controls once from the merge
 * object as they open, so the merge must have copied its counts by then. A button in either opens
 * the log over the dialog.
 */
#include "waypoints/waypoint_merge_dialogs.h"

#include "foundation/reporting.h"
#include "messages/application.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "ui/text_browser.h"
#include "waypoints/waypoint_merge.h"

namespace {

// Returns when the browser is closed. Without an application the log path is empty.
void ShowLog(CWnd* parent) {
  FApplication* app = GetApplication();
  FTextBrowser browser(app ? app->GetLogPath() : CString(), parent);
  browser.DoModal();
}

// For a control's message the high word holds the notification and the low word the control's id.
BOOL IsClickOn(WPARAM wParam, int id) { return HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == id; }

}  // namespace

// The merge is borrowed, not owned, and must live until the dialog has opened.
CMergeCompDlg::CMergeCompDlg(const FWaypointMerge* merge, CWnd* parent) : FDialog(kTemplate, parent), merge_(merge) {}

BOOL CMergeCompDlg::OnInitDialog() {
  FDialog::OnInitDialog();
  // Without a merge the dialog still opens, its controls left unfilled.
  if (!merge_) return TRUE;
  SetStaticTextFitted(349, merge_->GetNameRef(), FALSE);
  SetStaticNumber(317, static_cast<int>(merge_->GetLinesRead()));
  SetStaticNumber(318, static_cast<int>(merge_->GetInserted()));
  SetStaticNumber(319, static_cast<int>(merge_->GetReplaced()));
  SetStaticNumber(320, static_cast<int>(merge_->GetErrors()));
  SetStaticNumber(321, static_cast<int>(merge_->GetWarnings()));
  return TRUE;
}

BOOL CMergeCompDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!IsClickOn(wParam, kViewLog)) return FDialog::OnCommand(wParam, lParam);
  ShowLog(this);
  return TRUE;
}

CMergeTerminatedDlg::CMergeTerminatedDlg(const FWaypointMerge* merge, CWnd* parent)
    : FDialog(kTemplate, parent), merge_(merge) {}

BOOL CMergeTerminatedDlg::OnInitDialog() {
  FDialog::OnInitDialog();
  if (!merge_) {
    ReportLogic("MgeTrmDlg:nIniDlg:E001", CString());
    // Ends the dialog during its set-up, as there is no reason or count to show.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const LONG code = merge_->GetStopCode();
  // The two limits have texts of their own; any other code is shown as the fatal error.
  const UINT reason = code == FWaypointMerge::kErrorLimit || code == FWaypointMerge::kWarningLimit
                          ? static_cast<UINT>(code)
                          : static_cast<UINT>(FWaypointMerge::kFatal);
  SetStaticTextFitted(1041, StrLoad(reason), FALSE);
  SetStaticTextFitted(10280, merge_->GetNameRef(), FALSE);
  SetStaticNumber(1042, static_cast<int>(merge_->GetLinesRead()));
  SetStaticNumber(1043, static_cast<int>(merge_->GetInserted()));
  SetStaticNumber(1044, static_cast<int>(merge_->GetReplaced()));
  SetStaticNumber(1045, static_cast<int>(merge_->GetErrors()));
  SetStaticNumber(1046, static_cast<int>(merge_->GetWarnings()));
  return TRUE;
}

BOOL CMergeTerminatedDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Other commands go to the base class, which keeps its own buttons working.
  if (!IsClickOn(wParam, kViewLog)) return FDialog::OnCommand(wParam, lParam);
  ShowLog(this);
  return TRUE;
}
