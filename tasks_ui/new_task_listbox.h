#pragma once
// FNewTaskListbox: the rows of the task being defined, one per point, and the insertion point:
// a task row (drawn twice as high before it when inserting) or a last "##Insert##" row standing
// for the place after the last point. The row at the insertion point shows the waypoint under
// the pointer.
#include "ui/data_table_listbox.h"

class FNewTaskDialog;
class FTask;
class FWaypoint;

class FNewTaskListbox : public FDataTableListbox {
 public:
  explicit FNewTaskListbox(FNewTaskDialog* owner);

  // Rows one line of the dialog's font high (the column heading's height), not the template's.
  BOOL Attach(UINT id, FDialog* dialog, FObject* source, BOOL fill) override;

  // One row per point of the task, then the insertion point at the end.
  BOOL Fill(int level) override;
  int GetInsertionIndex() const { return insertion_; }
  // A task row becomes the insertion row (twice as high with the flag); any other index
  // appends the "##Insert##" row. False when that row cannot be added.
  BOOL SetInsertionPoint(int index, BOOL doubleHeight);
  BOOL MoveInsertionPoint(int index, BOOL doubleHeight);
  // Puts the waypoint in the task at the insertion point, replacing the point there unless
  // inserting, and takes the insertion point back to the end.
  BOOL InsertWaypoint(const FWaypoint& waypoint, BOOL insertMode);
  void DeleteRow(int row);
  // The row stands for a point of the task (not the "##Insert##" row).
  BOOL IsTaskRow(int row) const;
  FTask* GetTask() const;

  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  void UndoInsertionRow();
  void DrawEntryRow(CDC* dc, const RECT& rect, FObject* entry, const DRAWITEMSTRUCT& item);

  int insertion_ = -1;
  FNewTaskDialog* owner_;
};
