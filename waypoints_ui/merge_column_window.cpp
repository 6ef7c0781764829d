/*
 * Shows a sample line of a CSV file as a scrolling grid of three rows and records which waypoint
 * column each field is given. Create fixes the cell size, makes the hidden drop-down list and
 * reads the first sample; a click then moves the list over the column's name cell, and the choice
 * comes back as a WM_COMMAND that stores the name. Cells are computed in unscrolled coordinates,
 * so painting shifts the origin, clicks add the scroll position and the list's position subtracts
 * it.
 */
#include "waypoints_ui/merge_column_window.h"

#include <algorithm>
#include <string>

#include "foundation/item.h"
#include "foundation/text_file.h"
#include "graphics/rect_text.h"
#include "graphics/text_extent.h"
#include "graphics/text_fit.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_messages.h"
#include "platform/win/window_scroll_bars.h"
#include "storage/string_ids.h"
#include "ui/paint_dc.h"

namespace {

constexpr int kColumnMargin = 18;
constexpr int kComboRows = 6;

// From unscrolled to client coordinates: with a scroll of 30, a left edge of 2 becomes -28. An
// undefined cell passes through unchanged so that callers can still test for it.
FRect Scrolled(FRect cell, int scroll) {
  if (cell.IsUndefined()) return cell;
  cell.left -= scroll;
  cell.right -= scroll;
  return cell;
}

}  // namespace

FStringList WaypointColumnNames() {
  FStringList names;
  for (const char* name : {"LATITUDE", "LONGITUDE", "LABEL", "NAME", "NUMBER", "TYPE", "SOURCE", "ELEVATION",
                           "EXACTPOINT", "DESCRIPTION"})
    names.AddTail(CString(name));
  return names;
}

// The names must not be empty, since the first one is measured for the text height. The height
// given to a drop-down combo box at creation includes its list, hence the extra rows below the
// cell.
BOOL FWaypointNamesCombo::Create(const FRect& cell, CWnd* parent, UINT id, const FStringList& names, HFONT font) {
  FMeasuringDC measuring(parent ? parent->m_hWnd : nullptr, font);
  const int textHeight = static_cast<int>(GetDCTextExtent(measuring.Get(), names.GetAt(0)).cy);
  const FRect rect(cell.left, cell.top, cell.right, cell.bottom + kComboRows * textHeight);
  if (!CComboBox::Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, rect, parent, id)) return FALSE;
  if (font) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (POSITION at = names.GetHeadPosition(); at;) AddItem(names.GetNext(at), 0);
  AddItem(StrLoad(kIdsNullWord), 0);
  // Four border widths are taken off so that the closed box fits the cell: a cell 20 high with
  // borders of 1 gives 16.
  SetItemHeights(static_cast<int>(cell.bottom - cell.top) - 4 * GetSystemMetrics(SM_CYBORDER), textHeight);
  return TRUE;
}

void FWaypointNamesCombo::ShowAt(const FRect& cell, const CString& name) {
  const FRect own = FWindow(this).GetRectInParent();
  const LONG height = own.bottom - own.top;
  MoveWindow(static_cast<int>(cell.left), static_cast<int>(cell.bottom - height), static_cast<int>(own.right - own.left),
             static_cast<int>(height), TRUE);
  SelectByText(name.IsEmpty() ? StrLoad(kIdsNullWord) : name);
  ShowWindow(SW_SHOW);
  ShowDropDown(TRUE);
  ::SetFocus(m_hWnd);
}

BOOL FColumnNamesDefnWindow::Create(const FRect& rect, CWnd* parent, UINT id, const FStringList& savedNames) {
  font_ = parent ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)) : nullptr;
  if (!FWindow::Create("Column Names", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL, rect, parent, id, 0)) return FALSE;
  if (font_) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  const FStringList columns = WaypointColumnNames();
  {
    FMeasuringDC measuring(m_hWnd, font_);
    int widest = 0;
    for (POSITION at = columns.GetHeadPosition(); at;)
      widest = std::max(widest, static_cast<int>(GetDCTextExtent(measuring.Get(), columns.GetNext(at)).cx));
    columnWidth_ = widest + kColumnMargin;
  }
  // The 4 pixels are spacing outside the rows. A client height of 71 gives (71 - 4) / 3 = 22, and
  // the window is then resized to a client height of 3 * 22 + 4 = 70.
  rowHeight_ = (static_cast<int>(GetClientRect().Size().y) - 4) / 3;
  // The client area made exactly three rows high.
  const FRect outer = GetRectInParent();
  const int frame = static_cast<int>(outer.Size().y - GetClientRect().Size().y);
  MoveWindow(static_cast<int>(outer.left), static_cast<int>(outer.top), static_cast<int>(outer.Size().x),
             3 * rowHeight_ + 4 + frame, TRUE);
  // GetCell needs the column width and row height, so the list can only be made after both are
  // set.
  if (!combo_.Create(GetCell(0, 1), this, FWaypointNamesCombo::kId, columns, font_)) return FALSE;
  for (POSITION at = savedNames.GetHeadPosition(); at;) names_.AddTail(savedNames.GetNext(at));
  if (!ReadNextSample()) {
    FMessage::WithArgument(kIdsFileEmpty, sourcePath_).ShowWarning();
    return FALSE;
  }
  return TRUE;
}

// Opens the file afresh each time and resumes at the stored offset, which moves only after a
// successful read. At the end of the file the sample becomes empty; if the file cannot be opened,
// the previous sample stays. Names are padded to the field count but never cut, so a shorter line
// keeps the names already given.
BOOL FColumnNamesDefnWindow::ReadNextSample() {
  FTextFile file(sourcePath_, FTextFile::kStandardBufferSize);
  if (!file.OpenForReading()) return FALSE;
  FItem line;
  sample_.RemoveAll();
  if (file.SeekToOffset(offset_) >= 0 && file.ReadCsvRecord(line)) {
    offset_ = file.GetNextLineOffset();
    sample_.SplitAtChars(line.GetNameRef(), ",", FALSE, TRUE);
  }
  file.Close();
  while (names_.GetCount() < sample_.GetCount()) names_.AddTail(CString());
  UpdateScrollRange();
  Invalidate(TRUE);
  return sample_.GetCount() > 0;
}

// Columns have 2 pixels between them, rows none: with a width of 80, column 2 runs from 2 + 2 * 82
// = 166 to 246.
FRect FColumnNamesDefnWindow::GetCell(int column, int row) const {
  if (column < 0 || row < 0) return FRect();
  const LONG left = 2 + column * (columnWidth_ + 2);
  const LONG top = 2 + row * rowHeight_;
  return FRect(left, top, left + columnWidth_, top + rowHeight_);
}

// The scroll bar itself holds the position; no member keeps a copy.
int FColumnNamesDefnWindow::GetScroll() const { return ::GetScrollPos(m_hWnd, SB_HORZ); }

void FColumnNamesDefnWindow::UpdateScrollRange() {
  // Ten columns 80 wide take 822 pixels, so a client width of 400 leaves a range of 422.
  const int range = std::max(0, GetTotalWidth() - static_cast<int>(GetClientRect().Size().x));
  // The bar stays, disabled when all columns fit, so that the rows keep their height.
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = range;
  ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
  if (GetScroll() > range) ::SetScrollPos(m_hWnd, SB_HORZ, range, TRUE);
}

void FColumnNamesDefnWindow::OnPaint() {
  FPaintDC dc(this);
  HGDIOBJ oldFont = font_ ? ::SelectObject(dc.GetSafeHdc(), font_) : nullptr;
  FRect client = GetClientRect();
  dc.FillSolidRect(&client, kBackground);
  // Set after the background fill, which is in client coordinates. From here cells are drawn
  // unscrolled: at a scroll of 82, column 1 with its left edge at 84 appears at 2.
  dc.SetWindowOrg(GetScroll(), 0);
  for (int column = 0; column < names_.GetCount(); ++column) {
    DrawTextOpaqueIn(GetCell(column, 0), &dc, CString(std::to_string(column + 1)), kBackground, kNumberBack,
                     kSideCentre);
    DrawTextOpaqueIn(GetCell(column, 1), &dc, names_.GetAt(column), 0x000000, kNameBack, kSideCentre);
    CString field = column < sample_.GetCount() ? sample_.GetAt(column) : CString();
    // The separator is shown in front of every field but the first; a column beyond the sample's
    // fields shows just the comma.
    if (column > 0) field = "," + field;
    DrawTextOpaqueIn(GetCell(column, 2), &dc, StrFitToDC(field, &dc, columnWidth_), 0x000000, kBackground, kSideCentre);
  }
  dc.SetWindowOrg(0, 0);
  if (oldFont) ::SelectObject(dc.GetSafeHdc(), oldFont);
}

// The row is ignored, so a click anywhere in a column edits its name. A click in a gap counts for
// the column to its right, and one past the last column for the last.
void FColumnNamesDefnWindow::OnLButtonDown(const FPoint& point) {
  if (names_.GetCount() == 0) return;
  const int x = static_cast<int>(point.x) + GetScroll();
  int column = 0;
  while (column < names_.GetCount() - 1 && GetCell(column, 0).right < x) ++column;
  if (column == edited_) return;
  edited_ = column;
  combo_.ShowWindow(SW_HIDE);
  combo_.ShowAt(Scrolled(GetCell(column, 1), GetScroll()), names_.GetAt(column));
}

void FColumnNamesDefnWindow::OnColumnChosen() {
  if (edited_ >= 0) {
    CString name = combo_.GetText();
    if (name == StrLoad(kIdsNullWord)) name.Empty();
    while (names_.GetCount() <= edited_) names_.AddTail(CString());
    names_.SetAtGrow(edited_, name);
  }
  // With no column being edited, a click on the same column opens the list again; until then
  // OnLButtonDown ignores it.
  edited_ = -1;
  combo_.ShowWindow(SW_HIDE);
  Invalidate(TRUE);
}

void FColumnNamesDefnWindow::OnHScroll(UINT code, int position) {
  // Only the first message of a scroll notes whether the list was open and closes it; SB_ENDSCROLL
  // restores that state.
  if (code != SB_ENDSCROLL && !scrolling_) {
    scrolling_ = TRUE;
    droppedBeforeScroll_ = combo_.GetDroppedState();
    combo_.ShowDropDown(FALSE);
  }
  int minimum = 0;
  int maximum = 0;
  ::GetScrollRange(m_hWnd, SB_HORZ, &minimum, &maximum);
  const int current = GetScroll();
  const int page = columnWidth_ + 2;
  int next = current;
  switch (code) {
    case SB_LINELEFT: next = std::max(minimum, current - 1); break;
    case SB_LINERIGHT: next = std::min(maximum, current + 1); break;
    // Paging stops at column boundaries. With a page of 82, position 100 goes left to 99 / 82 * 82
    // = 82 and right to 182 / 82 * 82 = 164.
    case SB_PAGELEFT: next = std::max(minimum, (current - 1) / page * page); break;
    case SB_PAGERIGHT: next = std::min(maximum, (current + 1 + page - 1) / page * page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = position; break;
    case SB_LEFT: next = minimum; break;
    case SB_RIGHT: next = maximum; break;
    case SB_ENDSCROLL: {
      scrolling_ = FALSE;
      const FRect cell = Scrolled(GetCell(edited_, 1), current);
      const FRect client = GetClientRect();
      // The list reopens only if its cell is still partly in view. With no edited column,
      // GetCell(-1, 1) is undefined and nothing opens.
      if (combo_.IsWindowVisible() && !cell.IsUndefined() && cell.right > client.left && cell.left < client.right)
        combo_.ShowDropDown(droppedBeforeScroll_);
      return;
    }
    default: return;
  }
  ::SetScrollPos(m_hWnd, SB_HORZ, next, TRUE);
  ::ScrollWindow(m_hWnd, current - next, 0, nullptr, nullptr);
  ::UpdateWindow(m_hWnd);
}

LRESULT FColumnNamesDefnWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_LBUTTONDOWN:
      // The casts keep the sign, as mouse coordinates can be negative.
      OnLButtonDown(FPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
      return 0;
    case WM_HSCROLL: OnHScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam))); return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == FWaypointNamesCombo::kId && HIWORD(wParam) == CBN_SELENDOK) {
        OnColumnChosen();
        return 0;
      }
      break;
    default: break;
  }
  return FWindow::WindowProc(message, wParam, lParam);
}
