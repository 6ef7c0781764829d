/*
 * Shows a flight's thermal results in two dialogs built on one table dialog: a modal list to
 * choose from and a modeless inspector for a single result. RunThermalList looks up the flight's
 * analysis and runs the list; Inspect stores the selection in result_, and after the dialog has
 * closed DoModal turns the map to the thermals and posts the choice to the main window. The
 * inspector swaps its result when a feature message arrives, closes itself when the replay makes
 * the result out of place, and can post a request for the list. Both close at once when no flight
 * can be found.
 */
#include "analysis/thermal_analysis_dialog.h"

#include <new>

#include "analysis/string_ids.h"
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_analysis_listbox.h"
#include "analysis/thermal_feature.h"
#include "analysis/thermal_result.h"
#include "analysis/thermals_document.h"
#include "flight_ui/active_flight_document.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "foundation/integer_list.h"
#include "foundation/time_of_day.h"
#include "map/map_document.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_pointer.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "shell/tool_manager.h"
#include "ui/column_heading.h"
#include "ui/window.h"

namespace {

constexpr int kActionOpenThermalList = 1;
constexpr int kThermalSelectTool = 1;

// Heading frame, upper and lower field of each column.
struct ThermalColumn {
  int frame, upper, lower;
};
// The field ids of the last two columns interleave (1072 and 1074, 1071 and 1073), so a lower
// field's id cannot be had by adding 1 to the upper one's.
constexpr ThermalColumn kThermalColumns[5] = {{364, 1065, 1066}, {1050, 1067, 1068}, {1051, 1069, 1070}, {384, 1072, 1074}, {383, 1071, 1073}};

}  // namespace

// Null for a null flight, a flight without a list, an empty list or a head of another type; the
// callers take null to mean there is nothing to show.
const FThermalAnalysis* FlightThermals(const CFlight* flight) {
  const FThermalAnalysesList* analyses = flight ? flight->GetThermalAnalysesList() : nullptr;
  return analyses ? dynamic_cast<const FThermalAnalysis*>(analyses->GetHeadOrNull()) : nullptr;
}

FThermalAnalysisDialog::FThermalAnalysisDialog(const FThermalAnalysis* analysis, FThermalResult* result, CWnd* parent)
    : FTableDialog(kTemplateId, parent), analysis_(analysis), result_(result) {
  // The template has no item 1: the dialog ends below and right of the buttons under the list.
  bottomItemId_ = IDCANCEL;
  rightItemId_ = kPrintId;
  bottomMargin_ = rightMargin_ = 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
}

CFlight* FThermalAnalysisDialog::GetSubjectFlight() const {
  // The result comes first, so an inspector that is given another result also follows that
  // result's flight.
  if (result_) return result_->GetFlight();
  return analysis_ ? analysis_->GetFlight() : nullptr;
}

FThermalAnalysisListbox* FThermalAnalysisDialog::GetThermalList() const {
  // Null until MakeListbox has run, or when listbox_ is of another type, so each use tests it.
  return dynamic_cast<FThermalAnalysisListbox*>(listbox_);
}

FThermalAnalysisListbox* FThermalAnalysisDialog::MakeListbox(int id, const char* site) {
  auto* list = new (std::nothrow) FThermalAnalysisListbox(analysis_);
  if (!list) {
    if (FApplication* app = GetApplication()) app->ReportSystemError(site, CString());
    return nullptr;
  }
  // Set before Attach, so GetThermalList already finds the list while the window is being
  // attached.
  listbox_ = list;
  list->Attach(static_cast<UINT>(id), this, nullptr, FALSE);
  return list;
}

void FThermalAnalysisDialog::ShowCaption() {
  ShowTitle();
  if (const CFlight* flight = GetSubjectFlight()) AppendToCaption(flight->GetFileName());
}

BOOL FThermalAnalysisDialog::OnInitDialog() {
  if (!GetSubjectFlight()) {
    // The table's own setup is passed over and the dialog closes. The derived OnInitDialog methods
    // therefore test the window and the flight again before they touch the items.
    FDialog::OnInitDialog();
    CloseDialog();
    return TRUE;
  }
  // The buttons keep their distance below the list that the template gives them.
  buttonBandHeight_ = GetHeightBelowItemTop(IDCANCEL) + 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
  const BOOL result = FTableDialog::OnInitDialog();
  ShowCaption();
  for (const ThermalColumn& column : kThermalColumns)
    columns_.Add(new FColumnHeading(this, column.frame, FIntegerList::FromValues(column.upper, column.lower), kListItem));
  return result;
}

BOOL FThermalAnalysisDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_GET_CURRENT_RESULT) {
    *result = reinterpret_cast<LRESULT>(result_);  // read back as a result, as the barograph does
    return TRUE;
  }
  return FTableDialog::OnWndMsg(message, wParam, lParam, result);
}

// The Thermal List.

FThermalListDialog::FThermalListDialog(const FThermalAnalysis* analysis, CWnd* parent)
    : FThermalAnalysisDialog(analysis, nullptr, parent) {
  placementCode_ = kPlaceTop;
  OnCommandId(kInspectId, [this] { OnInspect(); });
  OnCommandId(kPrintId, [this] { OnPrint(); });
}

INT_PTR FThermalListDialog::DoModal() {
  // Without an analysis no window appears. After a dialog has run, the return value is 1 whichever
  // button closed it, so it does not tell whether a result was chosen.
  if (!analysis_) return IDCANCEL;
  const INT_PTR code = FThermalAnalysisDialog::DoModal();
  ROroDocument* document = GetActiveMapDocument();
  if (code == kInspectId && result_) {
    if (document) {
      document->SetActiveLayer(kThermalsLayer);
      if (FToolManager* tools = document->GetToolManager()) tools->SelectTool(kThermalSelectTool, 0, TRUE);
    }
    if (CWnd* main = AfxGetMainWnd()) {
      FWindow(main).RedrawNow();
      // Cast to the base before it becomes a number: the receiver has to read it back as the same
      // type, or the address could be wrong. The messages are posted, so the result must still
      // exist when they are handled.
      const LPARAM object = reinterpret_cast<LPARAM>(static_cast<FObject*>(result_));
      main->PostMessage(WM_POST_UPDATE_HINT, kHintOfferObject, object);
      main->PostMessage(WM_POST_UPDATE_HINT, kHintResultChosen, object);
    }
  } else if (document) {
    // Closed without a choice: the views get the same hint with no result.
    document->CallUpdateAllViews(nullptr, kHintResultChosen, nullptr);
  }
  return 1;
}

BOOL FThermalListDialog::OnInitDialog() {
  // Replaces the constructor's IDCANCEL, and must be set before the base lays out the dialog.
  bottomItemId_ = kPrintId;
  const BOOL result = FThermalAnalysisDialog::OnInitDialog();
  if (!m_hWnd || !GetSubjectFlight()) return result;
  // Opens on the climbs, which are what a pilot looks for; Drill goes on to the glides.
  if (FThermalAnalysisListbox* list = GetThermalList()) list->Fill(FThermalAnalysisListbox::kClimbLevel);
  Layout(FALSE);
  // After the layout, which shows the buttons it moves.
  HideItem(kListId);
  UpdateButtons();
  return result;
}

void FThermalListDialog::SubclassListbox(int id) { MakeListbox(id, "ThrmLstDlg:SubLbox:E001"); }

void FThermalListDialog::UpdateButtons() {
  FThermalAnalysisListbox* list = GetThermalList();
  EnableItem(kPrintId, list && list->m_hWnd && list->GetCount() > 0);
  const FThermalResult* selected = list ? list->GetSelectedResult() : nullptr;
  // Only an inspectable result enables Inspect. Otherwise Drill takes over as the default button,
  // so that Enter does not rest on a disabled one.
  if (selected && selected->IsInspectable())
    EnableAndMakeDefault(kInspectId);
  else
    DisableAndSwitchDefault(kInspectId, kDrillButton);
}

void FThermalListDialog::OnInspect() {
  FThermalAnalysisListbox* list = GetThermalList();
  // Taken before EndDialog, as the list window no longer exists when DoModal goes on to use
  // result_.
  result_ = list ? list->GetSelectedResult() : nullptr;
  EndDialog(kInspectId);
}

void FThermalListDialog::OnPrint() {
  FThermalsDocument document(this);
  document.Print();
}

BOOL FThermalListDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (id == kListItem && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
    UpdateButtons();
    return TRUE;
  }
  // The base handles a Drill click first. Updating the buttons before it would judge them by the
  // old level's rows.
  const BOOL handled = FThermalAnalysisDialog::OnCommand(wParam, lParam);
  if (code == BN_CLICKED && id == kDrillButton) UpdateButtons();
  return handled;
}

BOOL FThermalListDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_LIST_DOUBLE_CLICK) {
    // Refreshed first, since the next line goes by the button's state: a double click on a row
    // that cannot be inspected does nothing.
    UpdateButtons();
    if (IsItemEnabled(kInspectId)) OnInspect();
    *result = 0;
    return TRUE;
  }
  return FThermalAnalysisDialog::OnWndMsg(message, wParam, lParam, result);
}

// The Thermal Inspect.

FThermalInspectDialog::FThermalInspectDialog(FThermalResult* result, int side)
    : FThermalAnalysisDialog(FlightThermals(result ? result->GetFlight() : nullptr), result, nullptr) {
  // A null result leaves the analysis null as well, so the dialog has no flight and closes itself
  // in OnInitDialog.
  placementCode_ = static_cast<DWORD>(side);
  windowKind_ = 1;
  subject_ = kThermalsLayer;
  m_nIDHelp = kHelpId;
  rightItemId_ = kListId;
  OnCommandId(kListId, [this] { OnList(); });
}

FThermalInspectDialog* FThermalInspectDialog::Open(FThermalResult* result, int side) {
  // The caller gets null when either the allocation or the creation of the window fails.
  auto* dialog = new (std::nothrow) FThermalInspectDialog(result, side);
  if (dialog && !dialog->CreateModeless(nullptr)) {
    // Without a window nothing would ever delete it.
    delete dialog;
    dialog = nullptr;
  }
  return dialog;
}

BOOL FThermalInspectDialog::OnInitDialog() {
  const BOOL result = FThermalAnalysisDialog::OnInitDialog();
  if (!m_hWnd || !GetSubjectFlight()) return result;
  HideItem(kDrillButton);
  HideItem(kInspectId);
  HideItem(kPrintId);
  ShowTitle();
  PrefixTitle(kIdsInspectWord);
  ShowCaption();
  if (FThermalAnalysisListbox* list = GetThermalList()) list->ShowResult(result_);
  Layout(FALSE);
  // Hidden a second time because the layout shows the buttons it moves.
  HideItem(kDrillButton);
  HideItem(kInspectId);
  HideItem(kPrintId);
  // Shown without being activated, so the keyboard focus stays where the user was working.
  ShowWindow(SW_SHOWNA);
  return result;
}

void FThermalInspectDialog::SubclassListbox(int id) { MakeListbox(id, "ThrmInspDlg:SubLbox:E001"); }

void FThermalInspectDialog::PlaceButtons() {
  FThermalAnalysisDialog::PlaceButtons();
  const FRect list = GetListRect();
  // With either rectangle undefined the List button stays where the base left it; otherwise it
  // goes to the right of the list, level with its top.
  if (list.IsUndefined() || GetItemRect(kListId).IsUndefined()) return;
  MoveItemTo(kListId, list.right + FDialog::GetFrameMargin(), list.top, FALSE);
  rightItemId_ = kListId;
}

void FThermalInspectDialog::OnShowResult(FThermalResult* result) {
  // Choosing the result already on show closes the dialog, as does choosing nothing.
  if (!result || result == result_) {
    CloseDialog();
    return;
  }
  result_ = result;
  if (FThermalAnalysisListbox* list = GetThermalList()) list->ShowResult(result_);
  ShowCaption();
}

void FThermalInspectDialog::OnUpdateHint(WPARAM hint) {
  // The comparison relies on the replay hints being numbered without other hints between the two.
  if (hint >= kHintReplayBegun && hint <= kHintReplaySteppedBack) {
    const FFlightDocument* document = GetFlightDocument();
    if (!document) return;
    const FTime now = document->GetReplayTime();
    const FTime start = result_ ? result_->GetTime(kResultColumnStartTime) : FTime();
    // A running replay closes the dialog. A halted one does so only before the result begins: for
    // a start at 36000 s, a replay time of 35990 closes it, while 36000 or 36010 leaves it open.
    // An undefined time on either side does not close it.
    if (!result_ || document->IsReplayRunning() || (now.IsDefined() && start.IsDefined() && now.GetSeconds() < start.GetSeconds()))
      CloseDialog();
  } else if (hint == kHintUnitsChanged) {
    // The headings carry units in their labels and are set anew; the rows only need repainting.
    for (int k = 0; k < static_cast<int>(columns_.GetCount()); ++k) columns_.GetHeading(k)->SetLabels(this);
    if (listbox_ && listbox_->m_hWnd) ::InvalidateRect(listbox_->m_hWnd, nullptr, TRUE);
  }
}

void FThermalInspectDialog::OnList() {
  // Posted, not sent, so the list is opened after this handler has returned. The flight is read
  // for the message before CloseDialog.
  if (CWnd* main = AfxGetMainWnd())
    main->PostMessage(WM_RUN_DOCUMENT_ACTIONS, kActionOpenThermalList,
                      reinterpret_cast<LPARAM>(static_cast<CObject*>(GetSubjectFlight())));
  CloseDialog();
}

BOOL FThermalInspectDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_INSPECT_FEATURE: {
      const auto* feature = dynamic_cast<const FThermalFeature*>(platform::PostedPointer<CObject>(lParam));
      // A feature that is not a thermal, or a null pointer, ends up as a null result and closes
      // the dialog.
      OnShowResult(feature ? const_cast<FThermalResult*>(feature->GetResult()) : nullptr);
      *result = 0;
      return TRUE;
    }
    case WM_POST_UPDATE_HINT:
      OnUpdateHint(wParam);
      *result = 0;
      return TRUE;
    default:
      return FThermalAnalysisDialog::OnWndMsg(message, wParam, lParam, result);
  }
}

void RunThermalList(CFlight* flight) {
  FThermalListDialog dialog(FlightThermals(flight));
  dialog.DoModal();
}
