/*
 * Runs the modeless dialog in which the document's current task is built or changed. Opening
 * starts the edit in the document; OK accepts the result and Cancel brings back the previous task.
 * Selecting a row and pressing Insert or Replace turns the selection into the insertion point, and
 * AddWaypoint then passes a waypoint to the list, releases the buttons and refreshes length, views
 * and button states. A pending waypoint or a pointed position only previews the length the task
 * would have.
 */
#include "tasks_ui/new_task_dialog.h"

#include "messages/update_hints.h"
#include "platform/win/control_messages.h"
#include "platform/win/painting.h"

#include <new>

#include "foundation/reporting.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/message_box.h"
#include "platform/win/virtual_keys.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"
#include "ui/options_document.h"
#include "tasks_ui/active_task.h"
#include "tasks_ui/finishline_dialog.h"
#include "tasks_ui/new_task_listbox.h"
#include "tasks_ui/piezone_dialog.h"
#include "tasks/task.h"
#include "tasks_ui/task_document.h"
#include "tasks_ui/task_layer.h"
#include "tasks_ui/task_length_window.h"
#include "tasks_ui/toggle_button.h"
#include "waypoints/waypoints.h"

namespace {

constexpr WPARAM kRepaintHint = 18;

// The activity ends while it is still task definition; the document, null without one.
FTaskDocument* EndTaskDefinition(CWnd* dialog) {
  const FShellDocument* shell = GetShellDocument();
  if (FProcessManager* processes = shell ? shell->GetProcessManager() : nullptr)
    processes->EndProcessOfWindow(FNewTaskDialog::kActivity, dialog);
  return GetTaskDocument();
}

void TellViews(LPARAM hint) {
  if (ROroDocument* document = GetActiveMapDocument()) document->UpdateAllViews(nullptr, hint);
}

}  // namespace

FNewTaskDialog::FNewTaskDialog(int mode) : FTableDialog(kTemplateId), mode_(mode) {
  windowKind_ = 0;
  subject_ = -1;
  childKind_ = kActivity;
  // The dialog ends below the length box, not at the buttons.
  bottomItemId_ = kLength;
  rightItemId_ = kLength;
  OnCommandId(kDelete, [this] { OnDelete(); });
  OnCommandId(kZone, [this] { OnZone(); });
  // Both buttons share one handler, and the id is captured by value because the loop variable is
  // gone when the command arrives.
  for (int toggle : {kInsert, kReplace}) OnCommandId(toggle, [this, toggle] { OnToggle(toggle); });
}

FNewTaskDialog::~FNewTaskDialog() = default;

FNewTaskDialog* FNewTaskDialog::Open(CObject* object) {
  // The pointer carries a mode number and not an object, so it must not be dereferenced. Whatever
  // is not kModeModify, null included, opens a new task.
  const int mode = reinterpret_cast<INT_PTR>(object) == kModeModify ? kModeModify : kModeNew;
  auto* dialog = new FNewTaskDialog(mode);
  if (!dialog->CreateModeless(AfxGetMainWnd(), kTemplateId)) {
    delete dialog;
    return nullptr;
  }
  return dialog;
}

FTask* FNewTaskDialog::GetTask() const { return GetCurrentTask(); }

// Null until SubclassListbox has run, which is why the callers check it.
FNewTaskListbox* FNewTaskDialog::GetTaskList() const { return dynamic_cast<FNewTaskListbox*>(listbox_); }

BOOL FNewTaskDialog::IsInsertPressed() const { return insert_ && insert_->IsPressed(); }
BOOL FNewTaskDialog::IsReplacePressed() const { return replace_ && replace_->IsPressed(); }

void FNewTaskDialog::SubclassListbox(int id) {
  auto* list = new (std::nothrow) FNewTaskListbox(this);
  if (!list) {
    ReportSystem("NewTskDlg:SubLbox:E001", CString());
    return;
  }
  listbox_ = list;
  // The list is tied to the task that is current at this moment, so the edit must have begun in
  // the document before.
  list->Attach(static_cast<UINT>(id), this, GetTask(), FALSE);
}

void FNewTaskDialog::SubclassButton(int id) {
  if (id != kInsert && id != kReplace) {
    FTableDialog::SubclassButton(id);
    return;
  }
  auto* toggle = new FToggleButton;
  (id == kInsert ? insert_ : replace_) = toggle;
  AddTableButton(id, toggle);
}

BOOL FNewTaskDialog::OnInitDialog() {
  // The document begins the edit before the base class sets the dialog up, because the list and
  // the length box take their task from GetTask() when they are made.
  if (FTaskDocument* document = GetTaskDocument()) {
    if (mode_ == kModeModify) {
      document->BeginTaskEdit();
    } else {
      document->BeginNewTask();
    }
  }
  const BOOL result = FTableDialog::OnInitDialog();
  columns_.Add(new FColumnHeading(this, kColumnFormat, FIntegerList::FromValues(kColumnFormat), kListItem));
  // The static holds the list's column format, not a text to show.
  if (CWnd* heading = GetDlgItem(kColumnFormat)) heading->ShowWindow(SW_HIDE);
  if (FNewTaskListbox* list = GetTaskList()) list->Fill(0);
  TellViews(kHintTaskEdited);
  length_ = std::make_unique<FTasklengthWindow>(GetTask());
  length_->SubclassItem(kLength, this, CString());
  length_->ShowTaskLength();
  UpdateButtons();
  return result;
}

void FNewTaskDialog::OnOK() {
  // The activity is ended while the dialog's window still exists, then the document takes the task
  // over, and the base class closes the dialog last.
  if (FTaskDocument* document = EndTaskDefinition(this)) document->AcceptNewTask();
  FTableDialog::OnOK();
}

void FNewTaskDialog::OnCancel() {
  if (FTaskDocument* document = EndTaskDefinition(this)) document->RestorePreviousTask();
  FTableDialog::OnCancel();
}

void FNewTaskDialog::UpdateButtons() {
  const FNewTaskListbox* list = GetTaskList();
  const BOOL selected = list && list->HasSelection();
  const FTask* task = GetTask();
  const BOOL twoPoints = task && task->GetPointCount() >= 2;
  EnableItem(kDelete, selected);
  EnableItem(kZone, selected && twoPoints);
  // Pressing a toggle clears the selection, so a pressed button must stay enabled without one;
  // otherwise it could not be released again.
  EnableItem(kInsert, selected || IsInsertPressed());
  EnableItem(kReplace, selected || IsReplacePressed());
  EnableItem(IDOK, twoPoints);
  // With fewer than two points OK is disabled, so Enter is given to Cancel.
  SetDefaultButton(twoPoints ? IDOK : IDCANCEL);
}

void FNewTaskDialog::TaskEdited() {
  TellViews(kHintTaskEdited);
}

FNewTaskDialog* FNewTaskDialog::FindOpen() { return dynamic_cast<FNewTaskDialog*>(FTaskBuilder::FindOpen()); }

void FNewTaskDialog::AddWaypoint(const FWaypoint& waypoint) {
  FNewTaskListbox* list = GetTaskList();
  if (waypoint.IsUndefined() || !list) return;
  // The state of Insert is read here, before the buttons are released below; afterwards an
  // insertion could not be told from a replacement.
  list->InsertWaypoint(waypoint, IsInsertPressed());
  TaskEdited();
  // The waypoint is now part of the task, so it no longer counts as pending and the box shows the
  // task's own length.
  pending_ = FWaypoint();
  if (length_) length_->ShowTaskLength();
  if (insert_) insert_->Release();
  if (replace_) replace_->Release();
  UpdateButtons();
}

void FNewTaskDialog::ShowLengthWith(const FWaypoint& waypoint) {
  FTask* task = GetTask();
  const FNewTaskListbox* list = GetTaskList();
  if (!length_ || !task || !list) return;
  const int at = list->GetInsertionIndex();
  // Without Replace pressed the preview is that of an insertion, even when Insert is not pressed
  // either.
  length_->ShowLength(IsReplacePressed() ? task->GetDistanceWithReplace(at, waypoint)
                                         : task->GetDistanceWithInsert(at, waypoint));
}

void FNewTaskDialog::SetPendingWaypoint(const FWaypoint& waypoint) {
  // The same waypoint again changes nothing, which spares the list a repaint. An undefined one
  // ends the preview and puts the task's own length back.
  if (waypoint.Equals(pending_)) return;
  pending_ = waypoint;
  if (!pending_.IsUndefined()) ShowLengthWith(pending_);
  else if (length_) length_->ShowTaskLength();
  if (listbox_ && listbox_->m_hWnd) ::InvalidateRect(listbox_->m_hWnd, nullptr, TRUE);
}

void FNewTaskDialog::ShowTentativeLength(const FGridPoint& position) {
  // A pending waypoint takes precedence over the bare position, which must not overwrite its
  // length.
  if (!pending_.IsUndefined() || !length_) return;
  if (position.IsUndefined()) {
    length_->ShowTaskLength();
    return;
  }
  const FTask* task = GetTask();
  ShowLengthWith(FWaypoint(position, CString(), CString(), task ? task->GetProjectionId() : WORD{1}));
}

void FNewTaskDialog::SetPointedPosition(const FGridPoint& position) {
  pointed_ = position;
  ShowTentativeLength(position);
}

// Answers which point lies at, before or after the place being edited, -1 for none. With three
// points and the insertion point on row 1, current is 1, previous 0 and next 2. Off the task rows
// the place is 3, so current is -1, previous 2 and next -1. In an empty task the place is 0 and
// all three are -1.
int FNewTaskDialog::GetEditIndex(int which) const {
  const FNewTaskListbox* list = GetTaskList();
  if (!list) return -1;
  const FTask* task = GetTask();
  const int last = task ? task->GetPointCount() - 1 : -1;
  const BOOL taskRow = list->IsTaskRow(list->GetInsertionIndex());
  // Off a task row the insertion point is after the last point.
  const int at = taskRow ? list->GetInsertionIndex() : last + 1;
  switch (which) {
    case kEditCurrent:
      return taskRow ? at : -1;
    case kEditPrevious:
      return at - 1;
    case kEditNext:
      // An inserted point goes in front of the row, so the point after it is the row's own: 1
      // instead of 2 for row 1.
      if (IsInsertPressed()) return taskRow ? at : -1;
      return at + 1 <= last ? at + 1 : -1;
    default:
      return -1;
  }
}

void FNewTaskDialog::OnDelete() {
  FNewTaskListbox* list = GetTaskList();
  if (!list || !list->HasSelection()) return;
  list->DeleteRow(list->GetCurSel());
  pending_ = FWaypoint();
  // With the selection gone, UpdateButtons disables Delete and Zone, and a second click cannot
  // remove the next row unasked.
  list->SetCurSel(-1);
  if (length_) length_->ShowTaskLength();
  TaskEdited();
  UpdateButtons();
}

void FNewTaskDialog::OnZone() {
  FNewTaskListbox* list = GetTaskList();
  const FTask* task = GetTask();
  if (!list || !list->HasSelection() || !task || task->GetPointCount() < 2) return;
  const int row = list->GetCurSel();
  int answer = IDCANCEL;
  // Each point but the last has a turn zone dialog, the last the finish dialog: with four points,
  // rows 0 to 2 and row 3. A row below the points opens nothing and keeps the answer at IDCANCEL.
  if (row <= task->GetPointCount() - 2) {
    FTaskzoneDialog zone(row);
    answer = static_cast<int>(zone.DoModal());
  } else if (row == task->GetPointCount() - 1) {
    FTaskfinishDialog finish;
    answer = static_cast<int>(finish.DoModal());
  }
  if (answer == IDOK) TaskEdited();
  list->SetCurSel(-1);
  UpdateButtons();
}

void FNewTaskDialog::OnToggle(int id) {
  FToggleButton* own = id == kInsert ? insert_ : replace_;
  FToggleButton* other = id == kInsert ? replace_ : insert_;
  FNewTaskListbox* list = GetTaskList();
  if (!own || !list || !own->PassFocusRule()) return;
  // The other button's own handler releases it, without its focus rule.
  if (other && other->IsPressed()) {
    // The second argument belongs to the button being released, not to the one clicked: it is true
    // when Replace was clicked and Insert has to come up.
    list->MoveInsertionPoint(-1, id != kInsert);
    other->Release();
  }
  const BOOL doubleHeight = id == kInsert;
  // Pressing needs a selected row, which becomes the insertion point before the selection is
  // cleared. Clicking a pressed button takes the insertion point away again (-1). With neither a
  // selection nor a pressed button nothing changes.
  if (list->HasSelection() && !own->IsPressed()) {
    list->MoveInsertionPoint(list->GetCurSel(), doubleHeight);
    list->SetCurSel(-1);
    own->Press();
  } else if (own->IsPressed()) {
    list->MoveInsertionPoint(-1, doubleHeight);
    own->Release();
  }
  UpdateButtons();
}

void FNewTaskDialog::OnSelectionChange() {
  FNewTaskListbox* list = GetTaskList();
  // Rows that hold no point of the task cannot be selected: the choice is undone with a beep.
  if (list && list->HasSelection() && !list->IsTaskRow(list->GetCurSel())) {
    list->SetCurSel(-1);
    ::MessageBeep(MB_ICONEXCLAMATION);
  }
  UpdateButtons();
}

void FNewTaskDialog::OnHome() {
  const FWaypointDocument* document = GetWaypointDocument();
  FTask* task = GetTask();
  FWaypoints* waypoints = document ? document->GetChartWaypoints() : nullptr;
  if (!task || !waypoints) return;
  // Home adds the first point once more, which closes the course. An empty task starts with the
  // waypoint whose label the chart's "Start" entry gives.
  if (task->GetPointCount() > 0) {
    AddWaypoint(task->GetWaypoint(0));
    return;
  }
  const FOptionsDocument* options = GetOptionsDocument();
  const CString start = options ? options->ReadChartString("Start", CString()) : CString();
  if (!start.IsEmpty()) AddWaypoint(waypoints->GetWaypointByLabel(start));
}

BOOL FNewTaskDialog::PreTranslateMessage(MSG* msg) {
  // The key is caught before the focused control sees it, since a list box would use Home to move
  // its selection. Keys for windows outside the dialog pass through.
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_HOME && m_hWnd &&
      (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    OnHome();
    return TRUE;
  }
  return FTableDialog::PreTranslateMessage(msg);
}

BOOL FNewTaskDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // A cancelled selection counts as a change too, because the button states depend on whether a
  // row is selected.
  if (id == kListItem && (code == LBN_SELCHANGE || code == LBN_SELCANCEL)) {
    OnSelectionChange();
    return TRUE;
  }
  return FTableDialog::OnCommand(wParam, lParam);
}

BOOL FNewTaskDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_QUERY_TASK_EDIT_POINT) {
    // Lets other windows ask for an edit index by message; wParam is one of the kEdit values and
    // the answer is the message's result.
    if (result) *result = GetEditIndex(static_cast<int>(wParam));
    return TRUE;
  }
  if (message == WM_POST_UPDATE_HINT) {
    // Other hints are also answered with 0 and not passed on to the base class.
    if (wParam == kRepaintHint) {
      if (listbox_ && listbox_->m_hWnd) ::InvalidateRect(listbox_->m_hWnd, nullptr, TRUE);
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    if (result) *result = 0;
    return TRUE;
  }
  return FTableDialog::OnWndMsg(message, wParam, lParam, result);
}
