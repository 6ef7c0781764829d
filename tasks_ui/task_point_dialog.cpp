/*
 * Runs a modeless window that shows one entry of one task as a single row. The constructor fixes
 * the task and creates the window at once, and the row, title and headings are set up from the
 * entry it kept. After that messages drive it: WM_INSPECT_OBJECT leads to ShowEntry, which swaps
 * the entry in place or closes the window, and WM_POST_UPDATE_HINT refreshes what is drawn.
 */
#include "tasks_ui/task_point_dialog.h"

#include "platform/win/message_pointer.h"
#include "platform/win/painting.h"
#include "platform/win/control_messages.h"
#include "platform/win/command_ids.h"

#include <new>

#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "tasks/task.h"
#include "tasks/task_columns.h"
#include "tasks/task_entry.h"
#include "tasks_ui/active_task.h"
#include "tasks_ui/task_briefing_dialog.h"
#include "tasks_ui/task_document.h"
#include "ui/column_heading.h"

namespace {

constexpr WPARAM kStyleHint = 18;
constexpr WPARAM kRepaintHint = 50;

}  // namespace

// entry_ is declared before task_ and so initialised first, which is why its lookup uses the
// parameter task. An entry of another task becomes null, giving an empty title and no row. The
// fields below are set before CreateModeless because creation already runs OnInitDialog.
FTaskInspectDialog::FTaskInspectDialog(FTask* task, FTaskEntry* entry, DWORD sideCode)
    : FTableDialog(kTemplateId), entry_(task ? task->FindEntry(entry) : nullptr), task_(task) {
  windowKind_ = 1;
  subject_ = kTaskLayerId;
  placementCode_ = sideCode;
  // The dialog ends beside and below its buttons.
  bottomItemId_ = IDCANCEL;
  rightItemId_ = IDCANCEL;
  OnCommandId(kBriefing, [this] { OnBriefing(); });
  CreateModeless(AfxGetMainWnd(), kTemplateId);
}

void FTaskInspectDialog::OnBriefing() {
  if (!task_) return;
  FTaskbriefingDialog briefing(task_, 1, AfxGetMainWnd());
  // The document is told only if the briefing was accepted and this task is still the current one.
  FTaskDocument* document = GetTaskDocument();
  // A new name shows in the document's title.
  if (briefing.DoModal() == IDOK && document && GetCurrentTask() == task_) document->TaskChanged(nullptr);
}

void FTaskInspectDialog::SubclassListbox(int id) {
  // The nothrow form returns null when memory runs out; listbox_ is then not set here, and later
  // users test it first.
  auto* list = new (std::nothrow) FTaskInspectListbox;
  if (!list) {
    ReportSystem("TskInsptDlg:SubLbox:E001", CString());
    return;
  }
  listbox_ = list;
  if (entry_) {
    list->AttachAndLoad(static_cast<UINT>(id), this, entry_);
  } else {
    list->Attach(static_cast<UINT>(id), this, nullptr, FALSE);
  }
}

BOOL FTaskInspectDialog::OnInitDialog() {
  SetWindowText(entry_ ? entry_->GetLegTitle() : CString());
  const BOOL result = FTableDialog::OnInitDialog();
  const struct {
    // Each heading covers two columns, one above the other: heading 1108, for example, has length
    // on top and percentage below.
    int heading, top, bottom;
  } columns[] = {{351, kColumnPreviousLabel, kColumnOwnLabel},
                 {353, kColumnPreviousName, kColumnOwnName},
                 {1108, kColumnLength, kColumnPercent},
                 {361, kColumnTrack, kColumnBisector}};
  for (const auto& c : columns)
    columns_.Add(new FColumnHeading(this, c.heading, FIntegerList::FromValues(c.top, c.bottom), kListItem));
  RefreshHeadingLabels();
  return result;
}

void FTaskInspectDialog::ShowEntry(FTaskEntry* entry) {
  // Membership is checked before the comparison with entry_, so even the entry on show closes the
  // window once it has left the task. OnCancel closes the dialog, so no member is used after it.
  if (!task_ || !entry || !task_->FindEntry(entry)) {
    OnCancel();
    return;
  }
  if (entry == entry_) return;
  entry_ = entry;
  if (listbox_ && listbox_->m_hWnd) listbox_->Load(entry_);
  SetWindowText(entry_->GetLegTitle());
}

BOOL FTaskInspectDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_INSPECT_OBJECT) {
    ShowEntry(platform::PostedPointer<FTaskEntry>(lParam));
    if (result) *result = 0;
    return TRUE;
  }
  if (message == WM_POST_UPDATE_HINT) {
    if (wParam == kStyleHint || wParam == kRepaintHint) {
      RefreshHeadingLabels();
      if (listbox_ && listbox_->m_hWnd) ::InvalidateRect(listbox_->m_hWnd, nullptr, TRUE);
    }
    if (result) *result = 0;
    // Every hint ends here, including those that refresh nothing; the base class does not see
    // them.
    return TRUE;
  }
  return FTableDialog::OnWndMsg(message, wParam, lParam, result);
}
