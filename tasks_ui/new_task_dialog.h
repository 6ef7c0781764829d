#pragma once
// FNewTaskDialog: the modeless "Task" dialog, the window of the task-definition activity. It
// opens on a new empty task (mode 0) or a copy of the current one (mode 1), the task replaced
// kept aside until the dialog ends: OK keeps the defined task, Cancel (and a close by the
// activity's end) puts the previous task back. Points come from the map or the waypoint browser
// and go in at the insertion point: after the last point, or before ("&Ins") or in place of
// ("&Rep") the chosen row. The box below the list shows the task length, or what it would be
// with the waypoint under the pointer.
#include <memory>

#include "geo/grid_point.h"
#include "geo/waypoint.h"
#include "ui/table_dialog.h"
#include "waypoints_ui/task_builder.h"

class CObject;
class FNewTaskListbox;
class FTask;
class FTasklengthWindow;
class FToggleButton;

// To the new-task dialog: the index of the point it replaces (wParam 3), of the point before (4)
// or after (5) the place it edits; -1 for none.
constexpr UINT WM_QUERY_TASK_EDIT_POINT = 0x803A;

class FNewTaskDialog : public FTableDialog, public FTaskBuilder {
 public:
  static constexpr UINT kTemplateId = 1075;
  static constexpr int kActivity = 1;
  static constexpr int kColumnFormat = 9164;
  static constexpr int kDelete = 9002;
  static constexpr int kZone = 1120;
  static constexpr int kInsert = 10121;
  static constexpr int kReplace = 10122;
  static constexpr int kLength = 293;
  enum { kModeNew = 0, kModeModify = 1 };
  // The wParam of WM_QUERY_TASK_EDIT_POINT.
  enum { kEditCurrent = 3, kEditPrevious = 4, kEditNext = 5 };

  explicit FNewTaskDialog(int mode);
  ~FNewTaskDialog() override;
  // The dialog for the activity's object (the mode as its value), created modeless; null when
  // it cannot be made.
  static FNewTaskDialog* Open(CObject* object);
  // The dialog while a task is being defined and its window is open; null otherwise.
  static FNewTaskDialog* FindOpen();

  int GetMode() const { return mode_; }
  BOOL OnInitDialog() override;
  void SubclassListbox(int id) override;
  void SubclassButton(int id) override;
  // The template places the list and the buttons beside it.
  void SizeListbox() override {}
  void PlaceButtons() override {}
  // Ends the activity and keeps the defined task.
  void OnOK() override;
  // Ends the activity while it is still this dialog's, and puts the previous task back.
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Adds the waypoint at the insertion point; an undefined one is ignored.
  void AddWaypoint(const FWaypoint& waypoint) override;
  // The waypoint under the pointer (undefined: none), shown in the list and in the length.
  void SetPendingWaypoint(const FWaypoint& waypoint) override;
  FWaypoint GetPendingWaypoint() const { return pending_; }
  // The length the task would have with a point at this grid position (undefined: the task's).
  void ShowTentativeLength(const FGridPoint& position);
  int GetEditIndex(int which) const;
  // The position the pointer drags a point to; undefined once the drag ended.
  void SetPointedPosition(const FGridPoint& position);
  const FGridPoint& GetPointedPosition() const { return pointed_; }

  FNewTaskListbox* GetTaskList() const;
  FTasklengthWindow* GetLengthWindow() const { return length_.get(); }
  BOOL IsInsertPressed() const;
  BOOL IsReplacePressed() const;
  void UpdateButtons();

 private:
  FTask* GetTask() const;
  void ShowLengthWith(const FWaypoint& waypoint);
  void TaskEdited();
  void OnDelete();
  void OnZone();
  void OnToggle(int id);
  void OnSelectionChange();
  void OnHome();

  int mode_;
  FWaypoint pending_;
  FGridPoint pointed_;
  std::unique_ptr<FTasklengthWindow> length_;
  FToggleButton* insert_ = nullptr;
  FToggleButton* replace_ = nullptr;
};
