/*
 * Edits a pushed copy of the flight's performance. OnInitDialog pushes the copy and fills a list
 * whose row numbers are the indexes SetAdjustment takes; each pick hands it a row and the first
 * selected fix. changed_ decides whether OK is enabled, and pushed_ tells OnCancel whether there
 * is a copy to drop. The flight is fetched from its handle in each handler, because it may leave
 * the document while the dialog is open.
 */
#include "analysis/perform_adjust_dialog.h"

#include <algorithm>
#include <new>
#include <utility>

#include "analysis/performance.h"
#include "flight/flight.h"
#include "flight/track_selection.h"
#include "foundation/reporting.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"
#include "shell/main_frame.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

constexpr UINT kIdsAdjustTurnPoint = 9991;  // "TP%1"
constexpr UINT kIdsAdjustStart = 10051;
constexpr UINT kIdsAdjustFinish = 10052;
constexpr UINT kIdsAdjustLanding = 10053;
constexpr int kAdjustMostRows = 10;
// The document's deferred action that opens the task performance.
constexpr int kActionTaskPerformance = 3;

// Posted, not sent, so the views hear of it after the calling handler has returned.
void PostAdjustHint(WPARAM hint, CObject* object) {
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_POST_UPDATE_HINT, hint, reinterpret_cast<LPARAM>(object));
}

// OnOK, OnCancel and PostNcDestroy each call this, so the activity ends whichever way the window
// goes.
void EndPerformanceAdjustment(CWnd* dialog) {
  const FShellDocument* document = GetShellDocument();
  if (FProcessManager* processes = document ? document->GetProcessManager() : nullptr)
    processes->EndProcessOfWindow(FPerformAdjustDialog::kActivity, dialog);
}

}  // namespace

FPerformAdjustDialog::FPerformAdjustDialog(FFlightHandle flight)
    : FDialog(kTemplateId, nullptr), flight_(std::move(flight)) {
  placementCode_ = kPlaceTopRight;
  childKind_ = kActivity;
}

FPerformAdjustDialog* FPerformAdjustDialog::Open(CObject* object) {
  // An object of another type casts to null and ends in the error below.
  FFlightHandle flight = FlightHandle(dynamic_cast<CFlight*>(object));
  if (!flight) {
    ReportLogic("EvtAdjDlg:Cstr:E001", CString());
    return nullptr;
  }
  auto* dialog = new (std::nothrow) FPerformAdjustDialog(std::move(flight));
  if (dialog && !dialog->CreateModeless(AfxGetMainWnd(), kTemplateId)) {
    delete dialog;
    dialog = nullptr;
  }
  return dialog;
}

BOOL FPerformAdjustDialog::OnInitDialog() {
  const BOOL result = FDialog::OnInitDialog();
  const FTask* task = GetCurrentTask();
  CFlight* flight = GetHeldFlight();
  CWnd* list = GetListbox(kListId);
  // Returning before the copy is made leaves pushed_ FALSE, so Cancel has nothing to drop.
  if (!task || task->GetPointCount() < 2 || !flight || !flight->GetPerformance() || !list) return result;
  flight->CopyPerformance(1);
  pushed_ = TRUE;

  const int points = task->GetPointCount();
  const int rowHeight = static_cast<int>(list->SendMessage(LB_GETITEMHEIGHT, 0, 0)) + 2;
  // One row per task point plus the landing, held at ten: 4 points give 5 rows, and with rows of
  // 18 pixels a list 5 * 18 + 4 = 94 high.
  const int rows = std::min(points + 1, kAdjustMostRows);
  FRect listRect = GetItemRect(kListId);
  const FRect cancel = GetItemRect(IDCANCEL);
  const FRect ok = GetItemRect(IDOK);
  // Measured before the list is resized, so the buttons keep their distance from its new bottom
  // edge.
  const int gap = cancel.top - listRect.bottom;
  listRect.bottom = listRect.top + rows * rowHeight + 4;
  MoveItem(kListId, listRect, FALSE);
  MoveItemTo(IDCANCEL, listRect.left, listRect.bottom + gap, FALSE);
  MoveItemTo(IDOK, listRect.right - (ok.right - ok.left), listRect.bottom + gap, FALSE);
  FitClientToItems(IDOK, IDOK, TRUE, TRUE);

  // The order of adding matters, since the row is used as the index: with 4 points row 0 is the
  // start, 1 and 2 the turn points, 3 the finish and 4 the landing, which SetAdjustment takes as
  // the cut-off. A sorting list box would break this.
  list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StrLoad(kIdsAdjustStart).GetString()));
  for (int i = 1; i <= points - 2; ++i)
    list->SendMessage(LB_ADDSTRING, 0,
                      reinterpret_cast<LPARAM>(FMessage::WithNumber(kIdsAdjustTurnPoint, i).GetText().GetString()));
  list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StrLoad(kIdsAdjustFinish).GetString()));
  list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StrLoad(kIdsAdjustLanding).GetString()));
  UpdateOk();
  return result;
}

// Until an adjustment has been taken, OK is disabled and Enter falls to Cancel.
void FPerformAdjustDialog::UpdateOk() {
  EnableItem(IDOK, changed_);
  MakeSoleDefaultButton(changed_ ? IDOK : IDCANCEL);
}

void FPerformAdjustDialog::OnPick() {
  CWnd* list = GetListbox(kListId);
  const int row = list ? static_cast<int>(list->SendMessage(LB_GETCURSEL, 0, 0)) : LB_ERR;
  CFlight* flight = GetHeldFlight();
  if (!flight || row == LB_ERR) return;
  // Clearing the selection by message sends no LBN_SELCHANGE, so OnPick is not entered again.
  list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // Stays 0 when no fix is selected; SetAdjustment refuses 0, and the pick ends in a beep.
  DWORD fix = 0;
  if (FTrackSelection* selection = flight->GetTrackSelection(); selection && !selection->IsEmpty()) {
    fix = static_cast<DWORD>(selection->GetHeadValue());
    // The fix is used up even if the adjustment is refused below; the next pick takes the one
    // after it.
    selection->PopHead();
    PostAdjustHint(kHintTrackSelection, nullptr);
  }
  FPerformance* performance = flight->GetPerformance();
  if (performance && performance->SetAdjustment(GetCurrentTask(), row, fix)) {
    if (ROroDocument* document = GetActiveMapDocument()) document->CallUpdateAllViews(nullptr, kHintPerformanceChanged, flight);
    changed_ = 1;
  } else {
    ::MessageBeep(MB_ICONEXCLAMATION);
  }
  UpdateOk();
}

void FPerformAdjustDialog::OnOK() {
  CFlight* flight = GetHeldFlight();
  if (!flight) {
    // With the flight gone there is nothing to confirm, and OnCancel skips its flight steps too.
    OnCancel();
    return;
  }
  EndPerformanceAdjustment(this);
  flight->ConfirmTaskAnalysis(GetCurrentTask(), 0, BoxReportSink(), StatusBarProgress());
  // The performance is now confirmed, so a later OnCancel must not drop it.
  pushed_ = FALSE;
  if (CWnd* main = AfxGetMainWnd())
    main->PostMessage(WM_RUN_DOCUMENT_ACTIONS, kActionTaskPerformance,
                      reinterpret_cast<LPARAM>(flight->GetPerformance()));
  FDialog::OnOK();
}

void FPerformAdjustDialog::OnCancel() {
  EndPerformanceAdjustment(this);
  if (CFlight* flight = GetHeldFlight()) {
    // Without a copy of its own the dialog would be dropping a performance it never pushed.
    if (pushed_) flight->ConfirmPerformance();
    pushed_ = FALSE;
    PostAdjustHint(kHintPerformanceChanged, flight);
  }
  PostAdjustHint(kHintAnalysisShown, nullptr);
  FDialog::OnCancel();
}

void FPerformAdjustDialog::PostNcDestroy() {
  EndPerformanceAdjustment(this);
  // Another window that has become the preferred child meanwhile keeps that place. Both steps need
  // this dialog, so they come before the base call.
  if (FMainFrame* frame = GetMainFrame(); frame && frame->GetPreferredChild() == this) frame->SetPreferredChild(nullptr);
  FDialog::PostNcDestroy();
}

BOOL FPerformAdjustDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_SELCHANGE) {
    OnPick();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}
