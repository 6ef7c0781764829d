#pragma once
// FNewTaskDialog: the modeless "Task" dialog, the window of the task-definition activity. It
// opens on a new empty task (mode 0) or a copy of the current one (mode 1), the task replaced
// kept aside until the dialog ends: OK keeps the defined task, Cancel (and a close by the
// activity's end) puts the previous task back. So far it holds the task's start and end, the
// place where it edits the task (after the last point until the task editor chooses another)
// and the position the task layer's rubber band points at; the editing of its points comes with
// the task editor.
#include "geo/grid_point.h"
#include "ui/dialog.h"

class CObject;

// To the new-task dialog: the index of the point it replaces (wParam 3), of the point before (4)
// or after (5) the place it edits; -1 for none.
constexpr UINT WM_QUERY_TASK_EDIT_POINT = 0x803A;

class FNewTaskDialog : public FModelessDialog {
 public:
  static constexpr UINT kTemplateId = 1075;
  static constexpr int kActivity = 1;
  static constexpr int kColumnFormat = 9164;
  enum { kModeNew = 0, kModeModify = 1 };
  // The wParam of WM_QUERY_TASK_EDIT_POINT.
  enum { kEditCurrent = 3, kEditPrevious = 4, kEditNext = 5 };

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
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The point replaced (-1: the points are appended after the last) and the index the answer
  // of the query names.
  void SetEditPoint(int current) { editPoint_ = current; }
  int GetEditIndex(int which) const;
  // The position the pointer drags a point to; undefined once the drag ended.
  void SetPointedPosition(const FGridPoint& position) { pointed_ = position; }
  const FGridPoint& GetPointedPosition() const { return pointed_; }

 private:
  int mode_;
  int editPoint_ = -1;
  FGridPoint pointed_;
};
