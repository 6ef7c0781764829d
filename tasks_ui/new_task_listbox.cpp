/*
 * Keeps the rows of an owner-drawn list in step with the points of a task, row i carrying the
 * entry of point i as its item data. One index marks where the next waypoint goes, and a move of
 * that mark first undoes the old one, so that two rows are not marked at once. Adding and deleting
 * change the task first, then the row, and then renew the item data of the task rows. Painting
 * asks the owner for the waypoint under the pointer, so showing it needs a repaint but no change
 * to the list.
 */
#include "tasks_ui/new_task_listbox.h"

#include "platform/gdi/cdc.h"
#include "platform/win/control_messages.h"
#include "platform/win/owner_draw.h"
#include "platform/win/painting.h"
#include "tasks/task_control.h"

#include <algorithm>
#include <memory>

#include "foundation/reporting.h"
#include "geo/waypoint.h"
#include "tasks/task.h"
#include "tasks/task_entry.h"
#include "tasks_ui/new_task_dialog.h"
#include "ui/dialog.h"
#include "ui/listbox_item.h"

namespace {

// The row is recognised by its zero item data and not by this text, so a point with the same label
// still counts as a task row.
constexpr const char* kInsertRowText = "##Insert##";

// The part of a tall row that stands for the point to be inserted: drawn in the selection
// colours so that it stands apart from the task row below it.
class FInsertpointItem : public FListboxItem {
 public:
  using FListboxItem::FListboxItem;
  // The flag is ignored, so the highlight appears although DrawItem passes FALSE for selected.
  COLORREF GetRowColour(BOOL) const override { return rowSelected_; }
  COLORREF GetTextBackColour(BOOL) const override { return textBackSelected_; }
  COLORREF GetTextColour(BOOL) const override { return textSelected_; }
};

}  // namespace

FNewTaskListbox::FNewTaskListbox(FNewTaskDialog* owner) : FDataTableListbox(0, 0, 6), owner_(owner) {}

// The base attaches without filling, because the rows need the height read from the heading. A
// heading 14 pixels high gives rows of 16.
BOOL FNewTaskListbox::Attach(UINT id, FDialog* dialog, FObject* source, BOOL fill) {
  if (!FDataTableListbox::Attach(id, dialog, source, FALSE)) return FALSE;
  const FRect heading = dialog->GetItemRect(FNewTaskDialog::kColumnFormat);
  if (!heading.IsUndefined()) rowHeight_ = std::max(1, static_cast<int>(heading.bottom - heading.top) + 2);
  return fill ? Fill(level_) : TRUE;
}

FTask* FNewTaskListbox::GetTask() const { return dynamic_cast<FTask*>(source_); }

// Both counts are checked, since task and list differ in length while a point is being added or
// deleted.
BOOL FNewTaskListbox::IsTaskRow(int row) const {
  const FTask* task = GetTask();
  // The "##Insert##" row carries no entry.
  return task && row >= 0 && row < task->GetPointCount() && row < GetCount() && GetItemDataAt(row) != 0;
}

BOOL FNewTaskListbox::Fill(int level) {
  (void)level;
  SendMessage(LB_RESETCONTENT);
  insertion_ = -1;
  if (const FTask* task = GetTask()) {
    for (int i = 0; i < task->GetPointCount(); ++i)
      if (!AddItem(task->GetPointLabel(i), reinterpret_cast<DWORD_PTR>(task->GetEntry(i)))) return FALSE;
  }
  return SetInsertionPoint(-1, FALSE);
}

// The old mark must be gone before this runs, or a second insert row could appear. With three
// points, index 1 marks the second row, while -1 or 3 appends a row at 3.
BOOL FNewTaskListbox::SetInsertionPoint(int index, BOOL doubleHeight) {
  if (index > GetCount()) index = GetCount();
  if (IsTaskRow(index)) {
    insertion_ = index;
    if (doubleHeight) SetItemHeight(index, static_cast<UINT>(2 * rowHeight_));
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
  }
  const int row = InsertString(-1, kInsertRowText);
  if (row < 0) return FALSE;
  SetItemData(row, 0);
  insertion_ = row;
  return TRUE;
}

// A task row stays and only loses its extra height; the insert row is deleted.
void FNewTaskListbox::UndoInsertionRow() {
  if (insertion_ < 0 || insertion_ >= GetCount()) return;
  if (IsTaskRow(insertion_)) {
    SetItemHeight(insertion_, static_cast<UINT>(rowHeight_));
  } else {
    DeleteString(static_cast<UINT>(insertion_));
  }
  insertion_ = -1;
}

BOOL FNewTaskListbox::MoveInsertionPoint(int index, BOOL doubleHeight) {
  if (index == insertion_) return TRUE;
  UndoInsertionRow();
  return SetInsertionPoint(index, doubleHeight);
}

// With A, B, C and the mark on B, inserting D gives A, D, B, C, and replacing gives A, D, C. At
// the end marker no task point follows, so only the marker row is removed.
BOOL FNewTaskListbox::InsertWaypoint(const FWaypoint& waypoint, BOOL insertMode) {
  FTask* task = GetTask();
  if (!task || insertion_ < 0) return FALSE;
  const int at = insertion_;
  if (!task->InsertPoint(at, waypoint)) return FALSE;
  if (InsertString(at, waypoint.GetLabel()) < 0) return FALSE;
  SetItemData(at, reinterpret_cast<DWORD_PTR>(task->GetEntry(at)));
  SetItemHeight(at, static_cast<UINT>(rowHeight_));
  insertion_ = at + 1;
  if (!insertMode) {
    // The point that stood at the insertion point goes: a replace, or the end marker.
    if (insertion_ < task->GetPointCount()) task->DeletePoint(insertion_);
    DeleteString(static_cast<UINT>(insertion_));
    insertion_ = -1;
  }
  // The rows' entries may have been rebuilt with the task.
  for (int i = 0; i < task->GetPointCount() && i < GetCount(); ++i)
    SetItemData(i, reinterpret_cast<DWORD_PTR>(task->GetEntry(i)));
  // This comes after the item data is renewed, because undoing the mark asks IsTaskRow, which
  // reads it.
  if (insertion_ >= 0) MoveInsertionPoint(-1, FALSE);
  else SetInsertionPoint(-1, FALSE);
  SetTopIndex(insertion_);
  return TRUE;
}

void FNewTaskListbox::DeleteRow(int row) {
  FTask* task = GetTask();
  if (!task || !IsTaskRow(row)) return;
  const BOOL wasInsertion = row == insertion_;
  // The height must be read before the row is deleted, as it goes with the row.
  const BOOL wasTall = wasInsertion && GetItemHeight(row) > rowHeight_;
  task->DeletePoint(row);
  DeleteString(static_cast<UINT>(row));
  for (int i = 0; i < task->GetPointCount() && i < GetCount(); ++i)
    SetItemData(i, reinterpret_cast<DWORD_PTR>(task->GetEntry(i)));
  // The marked row no longer exists, so there is nothing to undo. The row that moved up takes the
  // mark, or a new insert row does if the last point went.
  if (wasInsertion) {
    insertion_ = -1;
    SetInsertionPoint(row, wasTall);
  } else if (row < insertion_) {
    --insertion_;
  }
}

void FNewTaskListbox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  FDataTableListbox::MeasureItem(item);
  item->itemHeight = static_cast<UINT>(rowHeight_);
}

void FNewTaskListbox::DrawEntryRow(CDC* dc, const RECT& rect, FObject* entry, const DRAWITEMSTRUCT& item) {
  FListboxItem row(rect, entry, GetParentTable());
  row.Draw(dc, (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0, (item.itemState & ODS_SELECTED) != 0,
           (item.itemAction & ODA_FOCUS) != 0);
}

void FNewTaskListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) {
    ReportSystem("NewTskLbox:DrwItm:E001", CString());
    return;
  }
  // Windows sends item -1 for an empty list box that has the focus; as an int the unsigned id
  // turns negative.
  if (static_cast<int>(item->itemID) < 0) {
    ReportSystem("NewTskLbox:DrwItm:E002", CString());
    return;
  }
  CDC* dc = CDC::FromHandle(item->hDC);
  auto* rowObject = reinterpret_cast<FObject*>(item->itemData);
  if (static_cast<int>(item->itemID) != insertion_) {
    DrawEntryRow(dc, item->rcItem, rowObject, *item);
    return;
  }
  // A temporary entry that lives only for this paint, so the task itself stays unchanged.
  FTaskEntry pending(GetTask(), owner_ ? owner_->GetPendingWaypoint() : FWaypoint());
  const RECT& r = item->rcItem;
  // With rows of 16 pixels, a tall row of 32 shows the pending waypoint in the upper 16 and its
  // own point in the lower.
  if (r.bottom - r.top > rowHeight_) {
    FInsertpointItem insert(RECT{r.left, r.top, r.right, r.top + rowHeight_}, &pending, GetParentTable());
    insert.Draw(dc, TRUE, FALSE, FALSE);
    DrawEntryRow(dc, RECT{r.left, r.top + rowHeight_, r.right, r.bottom}, rowObject, *item);
    return;
  }
  DrawEntryRow(dc, r, pending.GetWaypoint().IsUndefined() ? rowObject : &pending, *item);
}
