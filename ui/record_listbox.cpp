/*
 * Shows a window of rows onto a record table, with topRecord_ as the one piece of state that says
 * where the window lies. Paging, line steps, scrolling and keys all go through GoTo, which limits
 * the top record, refills the rows and then sets the scroll bar. Selection works on row numbers
 * within the page and is reported to the parent and to a matching list in an extension dialog.
 * Attach registers the list with the application and WM_DESTROY takes it out again.
 */
#include "ui/record_listbox.h"

#include <algorithm>
#include <memory>

#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/win/control_messages.h"
#include "platform/win/owner_draw.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_scroll_bars.h"
#include "storage/record_table.h"
#include "ui/dialog.h"

namespace {

constexpr int kTypeAheadLimit = 8;

}  // namespace

FRecordListbox::FRecordListbox(int scrollBarId) : FDataTableListbox(0, 0, 100), scrollBarId_(scrollBarId) {}

BOOL FRecordListbox::Attach(UINT id, FDialog* dialog, FRecordTable* table) {
  // Nothing here moves topRecord_ from 0, so a GoTo such as GoToFirst has to follow before the
  // list shows records.
  if (!FDataTableListbox::Attach(id, dialog, table, FALSE)) return FALSE;
  if (FApplication* app = GetApplication()) app->SetRecordListbox(this);
  return TRUE;
}

FRecordTable* FRecordListbox::GetTable() const { return dynamic_cast<FRecordTable*>(source_); }

LONG FRecordListbox::GetFirst() const { return GetTable() ? 1 : 0; }

// With 100 records and 10 rows this is 100 - 10 - 1 + 1 = 90, which makes 91 the last top, showing
// 91 to 100. With 5 records it is -5, raised to 0.
LONG FRecordListbox::GetScrollLimit() const {
  FRecordTable* table = GetTable();
  const LONG count = table ? table->CountRecords() : 0;
  return std::max<LONG>(0, count - visibleRows_ - GetFirst() + 1);
}

LONG FRecordListbox::GetLastTop() const { return GetScrollLimit() + GetFirst(); }

BOOL FRecordListbox::Fill(int) {
  if (!m_hWnd) return FALSE;
  SendMessage(LB_RESETCONTENT);
  FRecordTable* table = GetTable();
  if (!table) return TRUE;
  CTableCursor cursor(table, topRecord_);
  for (int row = 0; row < visibleRows_ && !cursor.IsUnpositioned(); ++row) {
    // A record that cannot be made still gets an empty row, so row numbers and record numbers stay
    // in step.
    std::unique_ptr<FRecord> record(cursor.MakeRecord(0));
    AddItem(record ? record->GetDescription() : CString(), static_cast<DWORD_PTR>(cursor.GetRecordNumber()));
    if (!cursor.Next()) break;
  }
  return TRUE;
}

void FRecordListbox::GoTo(LONG top) {
  // The last top is never below the first, so the two limits cannot conflict. Refresh relies on
  // this to pull the view back after the table has shrunk.
  topRecord_ = std::min(std::max(top, GetFirst()), GetLastTop());
  Fill(level_);
  UpdateScrollBar();
}

// A page moves by one row less than it shows, so one record stays in view: with 10 rows, 50 goes
// to 41. A top below 10 goes straight to the first record.
void FRecordListbox::PageUp() {
  if (topRecord_ < GetFirst() + visibleRows_ - 1) GoToFirst();
  else GoTo(topRecord_ - visibleRows_ + 1);
}

void FRecordListbox::PageDown() {
  if (GetLastTop() - visibleRows_ + 1 < topRecord_) GoToLast();
  else GoTo(topRecord_ + visibleRows_ - 1);
}

void FRecordListbox::ScrollTo(int position) { GoTo(std::min(GetFirst() + position, GetLastTop())); }

void FRecordListbox::SelectRecord(LONG recordNumber) {
  if (recordNumber - topRecord_ < visibleRows_) SelectAndNotify(static_cast<int>(recordNumber - topRecord_));
}

void FRecordListbox::SelectAndNotify(int row) {
  // A row before the first or after the last leaves nothing selected.
  if (row < 0 || row >= GetCount()) row = -1;
  // LB_SETCURSEL makes the list box send no notification of its own, so NotifySelection has to do
  // it.
  SendMessage(LB_SETCURSEL, static_cast<WPARAM>(row));
  NotifySelection();
}

void FRecordListbox::NotifySelection() {
  HWND parent = ::GetParent(m_hWnd);
  const int row = GetCurSel();
  const WORD code = row == LB_ERR ? LBN_SELCANCEL : LBN_SELCHANGE;
  if (parent)
    ::PostMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
  if (FDataTableListbox* extension = GetExtensionListbox()) extension->SyncSelection(row);
}

BOOL FRecordListbox::UpdateScrollBar() {
  HWND parent = ::GetParent(m_hWnd);
  HWND bar = parent ? ::GetDlgItem(parent, scrollBarId_) : nullptr;
  if (!bar) return FALSE;
  // Bar positions count from 0 and records from 1: top record 91 of 100 stands at 90, the end of
  // the range. The range is set without a redraw because setting the position redraws.
  const LONG limit = GetScrollLimit();
  if (limit <= 0) {
    ::EnableWindow(bar, FALSE);
    return TRUE;
  }
  ::EnableWindow(bar, TRUE);
  ::SetScrollRange(bar, SB_CTL, 0, limit, FALSE);
  ::SetScrollPos(bar, SB_CTL, topRecord_ - GetFirst(), TRUE);
  return TRUE;
}

CWnd* FRecordListbox::GetExtensionDialog() const {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  auto* answer = parent ? reinterpret_cast<CWnd*>(::SendMessage(parent, WM_GET_EXTENSION_DIALOG, 0, 0)) : nullptr;
  return answer;
}

FDataTableListbox* FRecordListbox::GetExtensionListbox() const {
  CWnd* extension = GetExtensionDialog();
  if (!extension || !extension->m_hWnd) return nullptr;
  HWND list = ::GetDlgItem(extension->m_hWnd, ::GetDlgCtrlID(m_hWnd));
  // Only a permanent map entry is the object the program made; a temporary wrapper would not have
  // the list's real class for the cast.
  return list ? dynamic_cast<FDataTableListbox*>(CWnd::FromHandlePermanent(list)) : nullptr;
}

void FRecordListbox::OnKeyDown(UINT key) {
  const int selected = GetCurSel();
  const int count = GetCount();
  switch (key) {
    case VK_PRIOR:
      PageUp();
      SelectAndNotify(0);
      return;
    case VK_NEXT:
      PageDown();
      SelectAndNotify(GetCount() - 1);
      return;
    case VK_END:
      GoToLast();
      SelectAndNotify(GetCount() - 1);
      return;
    case VK_HOME:
      GoToFirst();
      SelectAndNotify(0);
      return;
    case VK_LEFT:
    case VK_UP:
      // Row 0 of the first page gives -1, which clears the selection. On a later page the view
      // moves instead, and row 0 is selected again because the refill dropped the selection.
      if (selected != 0 || IsAtFirstPage()) {
        SelectAndNotify(selected - 1);
      } else {
        LineUp();
        SelectAndNotify(0);
      }
      return;
    case VK_RIGHT:
    case VK_DOWN:
      if (selected != count - 1 || IsAtLastPage()) {
        SelectAndNotify(selected + 1);
      } else {
        LineDown();
        // The count is read again because the refill may have changed it.
        SelectAndNotify(GetCount() - 1);
      }
      return;
    default:
      TypeAhead(key);
  }
}

CString FRecordListbox::AppendTypeAhead(char c) {
  if (typeAhead_.GetLength() < kTypeAheadLimit) typeAhead_ += c;
  if (!typeAheadTimer_) typeAheadTimer_ = static_cast<UINT>(::SetTimer(m_hWnd, kTypeAheadTimer, kTypeAheadInterval, nullptr));
  return typeAhead_;
}

void FRecordListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  DrawRecordRow(item, GetTable());
  if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED)) {
    if (FDataTableListbox* extension = GetExtensionListbox()) extension->SyncSelection(static_cast<int>(item->itemID));
  }
}

LRESULT FRecordListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Keys end here without reaching the base, so the list box's own key handling does not move
    // the selection a second time.
    case WM_KEYDOWN:
    case WM_CAPTURED_KEY:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_TIMER:
      if (typeAheadTimer_ && wParam == typeAheadTimer_) {
        // The search ends at the first tick that finds no growth. After "LA" one tick sees 2
        // against 0 and keeps it; the next sees 2 against 2, empties the text and stops the timer,
        // and the stored length returns to 0.
        if (typeAhead_.GetLength() <= typeAheadLength_) {
          typeAhead_.Empty();
          ::KillTimer(m_hWnd, typeAheadTimer_);
          typeAheadTimer_ = 0;
        }
        typeAheadLength_ = typeAhead_.GetLength();
        return 0;
      }
      break;
    case WM_DESTROY: {
      const LRESULT result = FDataTableListbox::WindowProc(message, wParam, lParam);
      if (FApplication* app = GetApplication()) app->SetRecordListbox(nullptr);
      return result;
    }
  }
  return FDataTableListbox::WindowProc(message, wParam, lParam);
}
