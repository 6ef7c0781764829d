/*
 * Turns a dialog's list box into a table whose rows are painted through the parent's column
 * headings. Attach takes over the control and records its template geometry, on which SizeToRows
 * and MeasureItem depend, so it comes first. Rows come from the virtual Fill, empty here, or from
 * Load, which adds a single object; Drill steps the level and refills through Fill.
 */
#include "ui/data_table_listbox.h"

#include <algorithm>
#include <memory>

#include "foundation/entity.h"
#include "messages/private_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/owner_draw.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "storage/record_table.h"
#include "ui/dialog.h"
#include "ui/listbox_item.h"
#include "ui/window_helpers.h"

FDataTableListbox::FDataTableListbox(int levelLimit, int level, int minimumRows)
    : FListBox(minimumRows), level_(level), levelLimit_(levelLimit) {}

FDataTableListbox::~FDataTableListbox() { source_ = nullptr; }

BOOL FDataTableListbox::Attach(UINT id, FDialog* dialog, FObject* source, BOOL fill) {
  source_ = source;
  if (!dialog || !SubclassDlgItem(id, dialog)) return FALSE;
  designClient_ = GetClientRectOrUndefined(m_hWnd);
  rowHeight_ = std::max<int>(1, designClient_.bottom - designClient_.top);
  // LB_SETITEMHEIGHT with index 0 sets the height of all rows in a fixed-height box, but of the
  // first entry alone in a variable-height one, so that style is passed over.
  if (!(CWnd::GetStyle() & LBS_OWNERDRAWVARIABLE)) SendMessage(LB_SETITEMHEIGHT, 0, rowHeight_);
  placement_ = dialog->GetItemRect(static_cast<int>(id));
  return fill ? Fill(level_) : TRUE;
}

BOOL FDataTableListbox::AttachAndLoad(UINT id, FDialog* dialog, FObject* source) {
  if (!source) return FALSE;
  return Attach(id, dialog, source, FALSE) && Load(source);
}

BOOL FDataTableListbox::AttachAligned(UINT id, FDialog* dialog, int alignmentCode) {
  // Attach overwrites source_, so the present source is passed back in to keep it.
  if (!Attach(id, dialog, source_, FALSE)) return FALSE;
  alignment_ = FAlignment(alignmentCode, this);
  return TRUE;
}

BOOL FDataTableListbox::Load(FObject* source) {
  if (!source) return FALSE;
  SendMessage(LB_RESETCONTENT);
  auto* entity = dynamic_cast<FEntity*>(source);
  level_ = entity ? entity->GetKind() : 0;
  // The entry holds the bare pointer, which DrawItem casts back when painting, so the object has
  // to outlive the entry.
  return AddItem(entity ? entity->GetDescription() : CString(), reinterpret_cast<DWORD_PTR>(source));
}

BOOL FDataTableListbox::Fill(int) { return FALSE; }

int FDataTableListbox::SizeToRows(const FRect& available) {
  if (!m_hWnd) return 0;
  // Border height: taken off the space given and added back for MoveWindow, so rows are counted on
  // client height alone.
  const int frame = (placement_.bottom - placement_.top) - (designClient_.bottom - designClient_.top);
  // A row height below 1 would divide by zero: it counts as 1.
  const int rowHeight = std::max(1, rowHeight_);
  const int space = available.bottom - available.top - frame;
  const int content = GetContentHeight();
  const int wanted = std::max(content, minimumRows_ * rowHeight);
  int height = space < wanted ? space : wanted;
  const int rows = height / rowHeight;
  // With 20-pixel rows, 95 pixels of space and 200 of content, 95 / 20 gives 4 rows and a height
  // of 80. Space for less than one row still yields one row.
  height = rows <= 1 ? rowHeight : rows * rowHeight;
  int width = placement_.right - placement_.left;
  // Everything fits: the vertical bar is gone and the rows keep their width.
  if (space > content && minimumRows_ <= 0) width -= ::GetSystemMetrics(SM_CXHTHUMB);
  ShowWindow(SW_HIDE);
  MoveWindow(placement_.left, placement_.top, width, height + frame, FALSE);
  ShowWindow(SW_SHOW);
  visibleRows_ = (height + rowHeight / 2) / rowHeight;
  return visibleRows_;
}

void FDataTableListbox::ResetContent() {
  source_ = nullptr;
  if (m_hWnd) SendMessage(LB_RESETCONTENT);
}

void FDataTableListbox::SetSourceAndFill(FObject* source) {
  source_ = source;
  Fill(level_);
}

FColumnHeadingList* FDataTableListbox::GetParentTable() const {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  return parent ? reinterpret_cast<FColumnHeadingList*>(::SendMessage(parent, WM_GET_PARENT_TABLE, 0, 0)) : nullptr;
}

void FDataTableListbox::Drill() {
  if (!m_hWnd) return;
  const int selected = GetCurSel();
  // Without a selection, the top row's text is the one to find again; it is copied before Fill can
  // replace the entries.
  const CString kept = GetText(selected != LB_ERR ? selected : static_cast<int>(SendMessage(LB_GETTOPINDEX)));
  SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
  level_ = level_ == levelLimit_ ? 0 : level_ + 1;
  Fill(level_);
  const LRESULT found = SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kept.GetString()));
  if (found == LB_ERR) return;
  SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(found));
  // A found row near the end of the list may not scroll right to the top, so the caret goes to the
  // row that is really there.
  SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(SendMessage(LB_GETTOPINDEX)), TRUE);
}

void FDataTableListbox::SyncSelection(int row) {
  if (m_hWnd && GetCurSel() != row) SendMessage(LB_SETCURSEL, static_cast<WPARAM>(row));
}

void FDataTableListbox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  item->itemWidth = static_cast<UINT>(designClient_.right - designClient_.left);
  item->itemHeight = static_cast<UINT>(designClient_.bottom - designClient_.top);
}

void FDataTableListbox::DrawRow(LPDRAWITEMSTRUCT item, FObject* rowObject) {
  FListboxItem row(item->rcItem, rowObject, GetParentTable());
  row.Draw(CDC::FromHandle(item->hDC), (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0,
           (item->itemState & ODS_SELECTED) != 0, (item->itemAction & ODA_FOCUS) != 0);
}

void FDataTableListbox::DrawRecordRow(LPDRAWITEMSTRUCT item, FRecordTable* table) {
  // Declared outside the block so that the record outlives the cursor and lasts until DrawRow
  // returns; without a table the row is drawn with a null object.
  std::unique_ptr<FRecord> record;
  if (table) {
    CTableCursor cursor(table, static_cast<LONG>(item->itemData));
    record.reset(cursor.MakeRecord(0));
  }
  DrawRow(item, record.get());
}

void FDataTableListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  // Windows sends item -1 for an empty list box, where there is no item data to draw from.
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  DrawRow(item, reinterpret_cast<FObject*>(item->itemData));
}

LRESULT FDataTableListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) FDialog::UpdateViewsOnHitTest();
  return FListBox::WindowProc(message, wParam, lParam);
}
