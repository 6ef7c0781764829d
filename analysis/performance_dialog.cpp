/*
 * Runs the modal dialog that shows one performance and lets two toggle buttons analyse it again.
 * Set-up reads the template's positions first, then builds the list, headings, figures and button
 * states, and lays everything out. A button click either goes through Reanalyse, which refreshes
 * the same parts from the same performance object, or ends the dialog with a result that DoModal
 * acts on. The remembered top of OK links one layout to the next, so the items below the list can
 * follow it.
 */
#include "analysis/performance_dialog.h"

#include "analysis/analysis_position.h"
#include "analysis/performance.h"
#include "analysis/performance_row.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "foundation/digit_picture.h"
#include "foundation/integer_list.h"
#include "geo/geo_coordinate.h"
#include "geo/geo_point.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"
#include "ui/column_heading.h"
#include "ui/status_bar_progress.h"
#include "ui/toggle_button.h"

namespace {

// Each column: its header button and the heading static, whose id is also the row's column.
constexpr struct {
  int button;
  int field;
} kPerformanceColumns[] = {{1275, 10254},
                {351, static_cast<int>(kPositionLabelColumn)},
                {1261, static_cast<int>(kPositionLegColumn)},
                {1262, static_cast<int>(kPositionTimeColumn)},
                {1263, static_cast<int>(kPositionFixColumn)},
                {1028, static_cast<int>(kPositionAchievementColumn)}};

// Below the list: they follow the OK button down.
constexpr int kItemsFollowingOk[] = {FPerformanceDialog::kOutlandingBox,
                                   1270,
                                   1271,
                                   1272,
                                   1273,
                                   1274,
                                   FPerformanceDialog::kLatitudeItem,
                                   FPerformanceDialog::kLongitudeItem,
                                   FPerformanceDialog::kDistanceItem,
                                   FPerformanceDialog::kTimeItem,
                                   FPerformanceDialog::kSpeedItem,
                                   344};


}  // namespace

FPerformanceListbox::FPerformanceListbox() : FDataTableListbox(0, 0, 1) {}

// Defaulted here and not in the header, which only forward-declares FPerformanceRow: destroying
// the owned rows needs the complete type.
FPerformanceListbox::~FPerformanceListbox() = default;

BOOL FPerformanceListbox::Fill(int level) {
  (void)level;
  // Not ResetContent: that forgets the source too.
  if (m_hWnd) SendMessage(LB_RESETCONTENT);
  // Cleared only after the list box was emptied, because its items carry raw pointers to these
  // rows.
  rows_.clear();
  auto* performance = dynamic_cast<FPerformance*>(source_);
  if (!performance || !m_hWnd) return FALSE;
  for (int i = 0; i < performance->GetPositionCount(); ++i) {
    // The vector may move its unique_ptrs as it grows, but the rows themselves stay put, so the
    // pointer given to the item remains good.
    rows_.push_back(std::make_unique<FPerformanceRow>(performance, i));
    if (!AddItem(FormatByPicture(i, "9999999990"), reinterpret_cast<DWORD_PTR>(rows_.back().get()))) break;
  }
  // A failed AddItem breaks the loop and leaves the count short, which gives FALSE; a performance
  // with no positions gives TRUE.
  return GetCount() == performance->GetPositionCount();
}

FPerformanceDialog::FPerformanceDialog(FPerformance* performance, CWnd* parent)
    : FTableDialog(kTemplateId, parent), performance_(performance) {
  placementCode_ = kPlaceTop;
  OnCommandId(kEngineButton, [this] {
    // Unchecked first, so that Reanalyse reads Adjust as off and passes true as the second
    // argument of Analyse.
    adjust_->Uncheck();
    Reanalyse();
  });
  OnCommandId(kAdjustButton, [this] {
    // Checked means the click has just turned Adjust on, so the dialog ends; turning it off stays
    // in the dialog and analyses afresh.
    if (IsButtonChecked(kAdjustButton)) {
      EndDialog(kAdjustResult);
    } else {
      Reanalyse();
    }
  });
}

CFlight* FPerformanceDialog::GetFlight() const { return performance_ ? performance_->GetFlight() : nullptr; }

// The flight is fetched before the dialog runs. Without an active map document neither the
// adjustment nor the hints follow; with one, both hints go out whatever the result, after the
// adjustment process has been started.
INT_PTR FPerformanceDialog::DoModal() {
  CFlight* flight = GetFlight();
  const INT_PTR result = FTableDialog::DoModal();
  ROroDocument* document = GetActiveMapDocument();
  if (!document) return result;
  if (result == kAdjustResult)
    if (FProcessManager* processes = GetShellDocument() ? GetShellDocument()->GetProcessManager() : nullptr)
      processes->StartProcess(FProcessManager::kProcessPerformanceAdjust, flight);
  document->CallUpdateAllViews(nullptr, kHintPerformanceChanged, flight);
  document->CallUpdateAllViews(nullptr, kHintAnalysisShown, nullptr);
  return result;
}

BOOL FPerformanceDialog::OnInitDialog() {
  // The starting point for OnLayoutDone, taken from the template before the base class sets up the
  // list.
  okTop_ = GetItemRect(IDOK).top;
  // Both toggles must exist before UpdateButtons runs, since it uses the pointers without a null
  // check.
  adjust_ = new QToggleButton;
  engine_ = new QToggleButton;
  controls_.AddWindow(adjust_);
  controls_.AddWindow(engine_);
  adjust_->SubclassItem(kAdjustButton, this, 0);
  engine_->SubclassItem(kEngineButton, this, 0);
  buttonBandHeight_ = GetHeightBelowItemTop(kOutlandingBox) + 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
  // The template's left margin on the right and below as well.
  rightMargin_ = bottomMargin_ = GetItemRect(kListItem).left;
  FTableDialog::OnInitDialog();
  if (CFlight* flight = GetFlight()) AppendToCaption(flight->GetFileName());
  for (const auto& column : kPerformanceColumns)
    columns_.Add(new FColumnHeading(this, column.button, FIntegerList::FromValues(column.field), kListItem));
  FillFields();
  UpdateButtons();
  Layout(FALSE);
  return TRUE;
}

// Other ids are passed over; Adjust and Engine get their own toggle wrappers in OnInitDialog.
void FPerformanceDialog::SubclassButton(int id) {
  if (id == IDOK) FTableDialog::SubclassButton(id);
}

void FPerformanceDialog::SubclassListbox(int id) {
  auto* list = new FPerformanceListbox;
  listbox_ = list;
  list->Attach(static_cast<UINT>(id), this, performance_, TRUE);
}

// Shifts the items below the list by as much as OK has moved since the last layout. With okTop_ at
// 200 and OK now at 260, each item present goes down 60 and okTop_ becomes 260, so another layout
// that leaves OK there moves nothing.
void FPerformanceDialog::OnLayoutDone() {
  const FRect ok = GetItemRect(IDOK);
  if (ok.IsUndefined()) return;
  const int moved = ok.top - okTop_;
  okTop_ = ok.top;
  if (moved == 0) return;
  for (int id : kItemsFollowingOk)
    if (HasControl(id)) OffsetItem(id, FPoint(0, moved), FALSE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void FPerformanceDialog::FillFields() {
  const FTask* task = GetCurrentTask();
  CFlight* flight = GetFlight();
  if (!performance_ || !task || !flight) return;
  // All four start empty and are written in every case, so figures from an earlier analysis don't
  // linger. A complete task fills time and speed, an incomplete one the position of its last
  // achieved point, and one with nothing achieved leaves all four blank.
  CString latitude, longitude, time, speed;
  if (performance_->IsComplete()) {
    time = performance_->GetElapsedTime().GetString(CString());
    speed = AverageSpeedText(performance_->GetSpeed());
  } else if (const int last = performance_->GetLastAchievedIndex(); last >= 0) {
    const FGeoPoint where = FFixCursor(flight, static_cast<LONG>(performance_->GetAchievedFix(last))).GetGeoPoint();
    latitude = FGeoCoordinate('N', where.GetLatitude()).Format();
    longitude = FGeoCoordinate('E', where.GetLongitude()).Format();
  }
  SetItemText(kNameItem, task->GetName());
  SetItemText(kLengthItem, task->FormatDistance());
  SetItemText(kDistanceItem, TaskDistanceText(performance_->GetAchievedDistance()));
  SetItemText(kTimeItem, time);
  SetItemText(kSpeedItem, speed);
  SetItemText(kLatitudeItem, latitude);
  SetItemText(kLongitudeItem, longitude);
}

// The toggles take their state from the performance and not from the last click. Engine is shown
// only for a flight with engine noise data.
void FPerformanceDialog::UpdateButtons() {
  if (!performance_) return;
  if (performance_->IsAdjusted()) adjust_->Check();
  else adjust_->Uncheck();
  CFlight* flight = GetFlight();
  if (flight && flight->GetEngineNoise()) {
    ShowItem(kEngineButton);
    if (performance_->IsSplitAtEngineRuns()) engine_->Check();
    else engine_->Uncheck();
  } else {
    HideItem(kEngineButton);
  }
}

void FPerformanceDialog::Reanalyse() {
  if (!performance_) return;
  // Emptied before the analysis changes the positions that the rows refer to. This also drops the
  // list's source, which is why SetSourceAndFill hands the performance over again below.
  if (listbox_) listbox_->ResetContent();
  // The button states are read here, before UpdateButtons sets them from the new result.
  performance_->Analyse(GetCurrentTask(), !IsButtonChecked(kAdjustButton), IsButtonChecked(kEngineButton), StatusBarProgress());
  if (listbox_) listbox_->SetSourceAndFill(performance_);
  Layout(TRUE);
  FillFields();
  UpdateButtons();
  // Posted rather than sent, so this handler finishes before the main window deals with it; the
  // flight must still exist by then.
  if (CWnd* main = AfxGetMainWnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintPerformanceChanged), reinterpret_cast<LPARAM>(GetFlight()));
}
