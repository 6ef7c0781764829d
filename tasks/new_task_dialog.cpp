/*
 * Runs task definition as a modeless dialog around the document's task. OnInitDialog starts an
 * edit or a new task on the document, and OnOK or OnCancel first ends the activity and then has
 * the document accept the new task or restore the previous one. Meanwhile other windows can ask by
 * message which point is being edited.
 */
#include "tasks/new_task_dialog.h"

#include "app/skorvelan_doc.h"
#include "app/tool_manager.h"
#include "platform/mfc/win_app.h"
#include "tasks/task.h"

namespace {

// The activity ends while it is still task definition; the document, null without one.
FSkorvelanDoc* EndTaskDefinition(CWnd* dialog) {
  FSkorvelanDoc* document = GetSkorvelanDoc();
  if (FProcessManager* processes = document ? document->GetProcessManager() : nullptr)
    processes->EndProcessOfWindow(FNewTaskDialog::kActivity, dialog);
  return document;
}

}  // namespace

FNewTaskDialog::FNewTaskDialog(int mode) : FModelessDialog(kTemplateId, 0, -1), mode_(mode) {
  childKind_ = kActivity;
}

FNewTaskDialog* FNewTaskDialog::Open(CObject* object) {
  // The pointer carries a mode number and is never dereferenced; any value but kModeModify, null
  // included, means a new task.
  const int mode = reinterpret_cast<INT_PTR>(object) == kModeModify ? kModeModify : kModeNew;
  auto* dialog = new FNewTaskDialog(mode);
  if (!dialog->CreateModeless(AfxGetMainWnd(), kTemplateId)) {
    delete dialog;
    return nullptr;
  }
  return dialog;
}

BOOL FNewTaskDialog::OnInitDialog() {
  if (FSkorvelanDoc* document = GetSkorvelanDoc()) {
    if (mode_ == kModeModify) {
      document->BeginTaskEdit();
    } else {
      document->BeginNewTask();
    }
  }
  const BOOL result = FModelessDialog::OnInitDialog();
  // The static holds the list's column format, not a text to show.
  if (CWnd* heading = GetDlgItem(kColumnFormat)) heading->ShowWindow(SW_HIDE);
  return result;
}

void FNewTaskDialog::OnOK() {
  if (FSkorvelanDoc* document = EndTaskDefinition(this)) document->AcceptNewTask();
  FModelessDialog::OnOK();
}

void FNewTaskDialog::OnCancel() {
  if (FSkorvelanDoc* document = EndTaskDefinition(this)) document->RestorePreviousTask();
  FModelessDialog::OnCancel();
}

int FNewTaskDialog::GetEditIndex(int which) const {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  const FTask* task = document ? document->GetCurrentTask() : nullptr;
  const int count = task ? task->GetPointCount() : 0;
  // An index the task no longer has counts as no edit point.
  const int current = editPoint_ >= 0 && editPoint_ < count ? editPoint_ : -1;
  switch (which) {
    case kEditCurrent:
      return current;
    case kEditPrevious:
      // With 5 points and none being edited, previous is 4, the last point, and next is -1.
      // Editing point 2 gives 1 and 3; editing point 0 gives -1 for previous.
      return current < 0 ? count - 1 : current - 1;
    case kEditNext:
      return current < 0 || current + 1 >= count ? -1 : current + 1;
    default:
      return -1;
  }
}

BOOL FNewTaskDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_QUERY_TASK_EDIT_POINT) {
    // The message counts as handled even when the caller passes no place for the result.
    if (result) *result = GetEditIndex(static_cast<int>(wParam));
    return TRUE;
  }
  return FModelessDialog::OnWndMsg(message, wParam, lParam, result);
}
