/*
 * Keeps a check state and an enable flag for each list row in rows_ and draws them as boxes at the
 * left. WindowProc moves the states along when rows are inserted, deleted or reset, and turns
 * clicks and Space into Toggle, which changes the state through SetCheck and then notifies the
 * parent. Painting arrives in OnChildNotify, which draws the box and hands the remaining part of
 * the row to DrawItem. The accessors reach the states through Rows(), which first fits their
 * number to the list's count.
 */
#include "platform/mfc/check_list_box.h"

#include <algorithm>
#include <cassert>

#include "platform/gdi/gdi.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/owner_draw.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

namespace {

constexpr int kBoxSize = 13;
constexpr int kBoxMargin = 2;  // left of the box and right of it

}  // namespace

// 13 + 2 * 2 = 17 pixels; drawing and the click test both use this width.
int CCheckListBox::GetCheckAreaWidth() { return kBoxSize + 2 * kBoxMargin; }

void CCheckListBox::SetCheckStyle(UINT style) { checkStyle_ = style == BS_AUTO3STATE ? BS_AUTO3STATE : BS_AUTOCHECKBOX; }

// Resizing adds defaults or drops states at the end only, so a change in the middle of the list
// has to be followed in WindowProc.
std::vector<CCheckListBox::RowState>& CCheckListBox::Rows() const {
  // The boxes are drawn with the owner's rows: a plain list box would never show them.
  assert(!m_hWnd || ((GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && (GetStyle() & LBS_HASSTRINGS)));
  // GetCount can answer LB_ERR, a negative value that would become a huge size_t without the
  // clamp. With no window the count is 0, which discards the states.
  const int count = m_hWnd ? std::max(0, GetCount()) : 0;
  rows_.resize(static_cast<size_t>(count));
  return rows_;
}

// Does not notify the parent; CLBN_CHKCHANGE comes from Toggle alone.
void CCheckListBox::SetCheck(int index, int check) {
  auto& rows = Rows();
  if (index < 0 || index >= static_cast<int>(rows.size()) || rows[index].check == check) return;
  rows[index].check = check;
  RedrawRow(index);
}

int CCheckListBox::GetCheck(int index) const {
  const auto& rows = Rows();
  return index >= 0 && index < static_cast<int>(rows.size()) ? rows[index].check : 0;
}

void CCheckListBox::Enable(int index, BOOL enabled) {
  auto& rows = Rows();
  if (index < 0 || index >= static_cast<int>(rows.size()) || rows[index].enabled == (enabled != FALSE)) return;
  rows[index].enabled = enabled != FALSE;
  RedrawRow(index);
}

BOOL CCheckListBox::IsEnabled(int index) const {
  const auto& rows = Rows();
  return index >= 0 && index < static_cast<int>(rows.size()) && rows[index].enabled;
}

void CCheckListBox::Toggle(int index) {
  auto& rows = Rows();
  if (index < 0 || index >= static_cast<int>(rows.size()) || !rows[index].enabled) return;
  const int check = rows[index].check;
  // Three-state steps 0, 1, 2, 0. Two-state swaps 0 and 1, and a 2 set by the program steps to 1.
  const int next = checkStyle_ == BS_AUTO3STATE ? (check + 1) % 3 : (check == 1 ? 0 : 1);
  // The state is stored before the message goes out, so a parent that calls GetCheck in its
  // handler reads the new value.
  SetCheck(index, next);
  ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::RedrawRow(int index) {
  RECT row;
  // No background erase is needed, since drawing a row fills both the box area and the text area.
  if (m_hWnd && GetItemRect(index, &row) != LB_ERR) ::InvalidateRect(m_hWnd, &row, FALSE);
}

void CCheckListBox::DrawCheck(HDC dc, const RECT& row, int check, bool enabled) const {
  const int left = row.left + kBoxMargin;
  // Centres the box: in a row 21 pixels high it starts (21 - 13) / 2 = 4 below the row's top.
  const int top = row.top + (row.bottom - row.top - kBoxSize) / 2;
  RECT box{left, top, left + kBoxSize, top + kBoxSize};
  FillRect(dc, &box, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  HPEN frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
  HGDIOBJ old = SelectObject(dc, frame);
  // FillRect leaves out the right and bottom edges but Polyline draws on its points, hence the -
  // 1. The fifth point closes the frame.
  const POINT edge[] = {{box.left, box.top},
                        {box.right - 1, box.top},
                        {box.right - 1, box.bottom - 1},
                        {box.left, box.bottom - 1},
                        {box.left, box.top}};
  Polyline(dc, edge, 5);
  // The pen has to be out of the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(frame);
  if (check == 2) {
    RECT inner{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
    FillRect(dc, &inner, GetSysColorBrush(COLOR_GRAYTEXT));
  } else if (check == 1) {
    HPEN mark = CreatePen(PS_SOLID, 2, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    old = SelectObject(dc, mark);
    const POINT tick[] = {{box.left + 3, box.top + 6}, {box.left + 5, box.top + 9}, {box.left + 10, box.top + 3}};
    Polyline(dc, tick, 3);
    SelectObject(dc, old);
    DeleteObject(mark);
  }
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  // An owner-drawn list box sends itemID -1 when it has no row to draw.
  if (!item || static_cast<int>(item->itemID) < 0) return;
  const int index = static_cast<int>(item->itemID);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool enabled = IsEnabled(index) && !(item->itemState & ODS_DISABLED);
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  CString text;
  CListBox::GetText(index, text);
  RECT r = item->rcItem;
  // DT_NOPREFIX keeps an '&' in the text from becoming an underline.
  DrawText(item->hDC, text.GetString(), text.GetLength(), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  if (item) item->itemHeight = std::max<UINT>(item->itemHeight, kBoxSize + 2);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM && lParam) {
    auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
    const int index = static_cast<int>(item->itemID);
    if (index >= 0 && index < GetCount()) {
      RECT area = item->rcItem;
      // In a row narrower than the box area, the area ends at the row's right edge.
      area.right = std::min<LONG>(area.right, area.left + GetCheckAreaWidth());
      FillRect(item->hDC, &area, GetSysColorBrush(COLOR_WINDOW));
      DrawCheck(item->hDC, area, GetCheck(index), IsEnabled(index) && !(item->itemState & ODS_DISABLED));
      // The row is narrowed in a copy, so the text, highlight and focus frame start right of the
      // box while the caller's structure keeps its rectangle.
      DRAWITEMSTRUCT rest = *item;
      rest.rcItem.left = area.right;
      DrawItem(&rest);
    } else {
      DrawItem(item);
    }
    if (result) *result = TRUE;
    return TRUE;
  }
  return CListBox::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      // Fits rows_ to the count before the insert; fitted afterwards, the new entry would land at
      // the end and the states would slip against their rows. With three rows, an insert at 0
      // moves the old states to 1 to 3.
      Rows();
      const LRESULT index = CListBox::WindowProc(message, wParam, lParam);
      // Failures are negative and leave rows_ alone; an index equal to the size appends.
      if (index >= 0 && index <= static_cast<LRESULT>(rows_.size()))
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), RowState{});
      return index;
    }
    case LB_DELETESTRING: {
      Rows();
      const LRESULT left = CListBox::WindowProc(message, wParam, lParam);
      // The answer is the number of rows left, so the deleted row's index has to come from wParam.
      const auto index = static_cast<size_t>(wParam);
      if (left != LB_ERR && index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
      return left;
    }
    case LB_RESETCONTENT:
      rows_.clear();
      return CListBox::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click, so it toggles too.
    case WM_LBUTTONDBLCLK: {
      // The list box handles the press first, so the parent hears of the check change after that.
      const LRESULT answer = CListBox::WindowProc(message, wParam, lParam);
      // Coordinates are signed 16-bit values: 0xFFFF has to read as -1, not 65535.
      const POINT at{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                     static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      BOOL outside = TRUE;
      const int index = static_cast<int>(ItemFromPoint(at, outside));
      if (!outside && at.x < GetCheckAreaWidth()) Toggle(index);
      return answer;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        // Toggle ignores an index without a row. Space is not passed on to the list box.
        Toggle(GetCaretIndex());
        return 0;
      }
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
