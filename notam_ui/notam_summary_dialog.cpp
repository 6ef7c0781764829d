/*
 * Presents the result of a merge or filter run and offers the way on to the briefing. The
 * constructor binds the log and viewer buttons, and OnInitDialog fills the texts and count rows
 * and picks the default button by whether a visible NOTAM remains. Leaving through the viewer
 * button keeps the briefing open, while cancelling closes it.
 */
#include "notam_ui/notam_summary_dialog.h"

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "foundation/item.h"
#include "import/import_dialogs.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window_messages.h"
#include "shell/frame_settings.h"
#include "shell/main_frame.h"

FNotamSummaryDialog::FNotamSummaryDialog(const FImportStatus* status, const FStringList& heading, CWnd* parent)
    : FDialog(kTemplate, parent), status_(status), heading_(heading) {
  OnCommandId(kViewLog, [this] { ShowImportLog(this); });
  OnCommandId(kOpenViewer, [this] {
    if (FMainFrame* main = GetMainFrame()) main->OpenNotamBriefing();
    // Ends the dialog directly, not through OnCancel, which would close the briefing just opened.
    EndDialog(1);
  });
}

BOOL FNotamSummaryDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace || !status_) return TRUE;
  SetStaticTextFitted(kSource, status_->GetFile(), FALSE);
  SetItemText(kHeading, heading_.JoinWith("\r\n").GetString());
  if (CWnd* counts = GetControl(kCounts, TRUE)) {
    for (POSITION pos = status_->GetCounts().GetHeadPosition(); pos;) {
      const auto* count = static_cast<const FItem*>(status_->GetCounts().GetNext(pos));
      // The number is held as the item's id, giving rows such as "total NOTAMs", a tab and 2.
      const CString row = count->GetName() + "\t" + StrFromInt(static_cast<int>(count->GetId()));
      counts->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.GetString()));
    }
  }
  if (airspace->HasVisibleEntityOfType(airspace_types::kNotam)) {
    EnableAndMakeDefault(kOpenViewer);
    FocusItem(kOpenViewer);
  } else {
    DisableAndSwitchDefault(kOpenViewer, IDCANCEL);
    FocusItem(IDCANCEL);
  }
  // FALSE tells Windows that the focus is already set; TRUE would let it move the focus to its own
  // choice.
  return FALSE;
}

void FNotamSummaryDialog::OnCancel() {
  // The close is posted, not sent, so the briefing handles it later from the message queue and not
  // inside this call.
  if (FMainFrame* main = GetMainFrame())
    if (CWnd* briefing = main->FindFrameOfKind(kFrameNotamBriefing)) briefing->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  FDialog::OnCancel();
}
