/*
 * Fills the two closing dialogs of a merge from the merge object, which they only read and which
 * must outlive them. Both share the helpers that show the log and the five counts; they differ in
 * their control ids and in how they treat a null merge.
 */
#include "waypoints_ui/waypoint_merge_dialogs.h"

#include "foundation/reporting.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "ui/text_browser.h"
#include "waypoints/waypoint_merge.h"

namespace {

void ShowLog(CWnd* parent) {
  FApplication* app = GetApplication();
  // Without an application the browser is given an empty path.
  FTextBrowser browser(app ? app->GetLogPath() : CString(), parent);
  browser.DoModal();
}

// Lines read, inserted, replaced, errors and warnings, in five statics from the first id on.
void ShowCounts(FDialog& dialog, const FWaypointMerge& merge, int firstId) {
  // The array order decides which control gets which number: from 317, lines read go to 317 and
  // warnings to 321; from 1042, to 1042 and 1046.
  const LONG counts[] = {merge.GetLinesRead(), merge.GetInserted(), merge.GetReplaced(), merge.GetErrors(), merge.GetWarnings()};
  for (int i = 0; i < 5; ++i) dialog.SetStaticNumber(firstId + i, static_cast<int>(counts[i]));
}

}  // namespace

CMergeCompDlg::CMergeCompDlg(const FWaypointMerge* merge, CWnd* parent) : FDialog(kTemplate, parent), merge_(merge) {
  OnCommandId(kViewLog, [this] { ShowLog(this); });
}

BOOL CMergeCompDlg::OnInitDialog() {
  FDialog::OnInitDialog();
  // A null merge leaves this dialog open with its fields unfilled, whereas the terminated one
  // reports it and cancels.
  if (!merge_) return TRUE;
  SetStaticTextFitted(349, merge_->GetNameRef(), FALSE);
  ShowCounts(*this, *merge_, 317);
  return TRUE;
}

CMergeTerminatedDlg::CMergeTerminatedDlg(const FWaypointMerge* merge, CWnd* parent)
    : FDialog(kTemplate, parent), merge_(merge) {
  OnCommandId(kViewLog, [this] { ShowLog(this); });
}

BOOL CMergeTerminatedDlg::OnInitDialog() {
  FDialog::OnInitDialog();
  if (!merge_) {
    ReportLogic("MgeTrmDlg:nIniDlg:E001", CString());
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const LONG code = merge_->GetStopCode();
  // The two limit codes double as the ids of their message strings; any other stop code is shown
  // as the fatal one.
  const UINT reason = code == FWaypointMerge::kErrorLimit || code == FWaypointMerge::kWarningLimit
                          ? static_cast<UINT>(code)
                          : static_cast<UINT>(FWaypointMerge::kFatal);
  SetStaticTextFitted(1041, StrLoad(reason), FALSE);
  SetStaticTextFitted(10280, merge_->GetNameRef(), FALSE);
  ShowCounts(*this, *merge_, 1042);
  return TRUE;
}
