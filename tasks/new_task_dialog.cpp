#include "tasks/new_task_dialog.h"

#include "app/skorvelan_doc.h"
#include "app/tool_manager.h"
#include "platform/mfc/win_app.h"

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
