#pragma once
// FNewTaskDialog: the modeless "Task" dialog, the window of the task-definition activity. It
// opens on a new empty task (mode 0) or a copy of the current one (mode 1), the task replaced
// kept aside until the dialog ends: OK keeps the defined task, Cancel (and a close by the
// activity's end) puts the previous task back. So far it holds the task's start and end; the
// editing of its points comes with the task editor.
#include "ui/dialog.h"

class CObject;

class FNewTaskDialog : public FModelessDialog {
 public:
  static constexpr UINT kTemplateId = 1075;
  static constexpr int kActivity = 1;
  static constexpr int kColumnFormat = 9164;
  enum { kModeNew = 0, kModeModify = 1 };

  explicit FNewTaskDialog(int mode);
  // The dialog for the activity's object (the mode as its value), created modeless; null when
  // it cannot be made.
  static FNewTaskDialog* Open(CObject* object);

  int GetMode() const { return mode_; }
  BOOL OnInitDialog() override;
  // Ends the activity and keeps the defined task.
  void OnOK() override;
  // Ends the activity while it is still this dialog's, and puts the previous task back.
  void OnCancel() override;

 private:
  int mode_;
};
