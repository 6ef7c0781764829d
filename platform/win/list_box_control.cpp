/*
 * Implements the list box window class: rows in an ItemList, selection, caret, scrolling and
 * drawing. Handle receives the messages; pointer and keyboard choices go mostly through Choose,
 * which changes marks or the selection, moves the caret and scrolls to it. Changes to rows, sizes
 * or the top row end in Invalidate, which discards the cached image, updates the scroll bar and
 * repaints, while a change of selection or caret redraws single rows through DrawNow. Paint fills
 * the image from the top row down. Inserting and deleting shift the stored row indices, so they
 * keep pointing at their rows.
 */
#include "platform/win/list_box_control.h"

#include <QPainter>
#include <algorithm>
#include <optional>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_dc.h"
#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/item_rows.h"
#include "platform/win/keyboard.h"
#include "platform/win/owner_draw.h"
#include "platform/win/pointer.h"
#include "platform/win/row_scroll.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_scroll_bars.h"

namespace platform {

namespace {

// Either style makes a list with several selected rows; the two differ in how Choose treats a
// click.
constexpr DWORD kMultiple = LBS_MULTIPLESEL | LBS_EXTENDEDSEL;

// Single selection lives in selected_, while multiple selection lives in the selected flag of each
// item; IsSelected hides the difference. Row positions are not stored: they are summed from the
// row heights, starting at top_.
class ListBoxControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

 private:
  bool OwnerDrawn() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  bool Variable() const { return (Style() & LBS_OWNERDRAWVARIABLE) != 0; }
  // Texts are kept unless the rows are owner-drawn without LBS_HASSTRINGS (the data is the item).
  bool HasStrings() const { return !OwnerDrawn() || (Style() & LBS_HASSTRINGS); }
  bool Multiple() const { return (Style() & kMultiple) != 0 && !(Style() & LBS_NOSEL); }
  bool Notifies() const { return (Style() & LBS_NOTIFY) != 0; }

  RowOwner Owner();
  int RowHeight(int index) const;
  // The rows that fit the client area from the top row on (the last may show in part).
  int VisibleRows() const;
  RECT ItemRect(int index) const;
  int ItemAt(int y, bool* outside) const;
  bool IsSelected(int index) const;

  int Add(std::string text, LPARAM data, int at, bool sorted);
  LRESULT Delete(int index);
  void Reset();
  // Single selection: selects index (-1: none); redraws what changed. True when it changed.
  bool Select(int index);
  void SetMark(int index, bool selected);
  void SetCaret(int index, bool scroll);
  void ScrollTo(int index);
  void SetTop(int top);
  // The row the user chose with the pointer or a key.
  void Choose(int index, WPARAM keys, bool byKey);
  void Key(WPARAM key);
  // Draws one row now (owner-drawn rows are told ODA_SELECT or ODA_FOCUS as they change).
  void DrawNow(int index, UINT action);
  void Invalidate();
  // The vertical bar of a list made with WS_VSCROLL: shown only while rows overflow.
  void UpdateBar();
  void OnScroll(WORD code, int thumb);
  int Find(int after, LPARAM what, bool exact) const;

  ItemList items_;
  // -1 while nothing is selected.
  int selected_ = -1;  // single selection
  // The row that shows the focus and from which keys move; it stays 0 in an empty list.
  int caret_ = 0;
  // The fixed end of a Shift range in an extended selection, -1 while there is none.
  int anchor_ = -1;
  int top_ = 0;
  int itemHeight_ = 0;  // 0 until measured
  bool focused_ = false;
  bool tracking_ = false;
  // The selection when the button went down, compared at its release to decide whether to notify.
  int selectedAtPress_ = -1;
  bool hasBar_ = false;       // made with WS_VSCROLL (the style bit goes while the bar is hidden)
  bool updatingBar_ = false;  // showing or hiding the bar resizes the client area
  QImage image_;  // owner-drawn rows as drawn
  // False makes the next Paint ask the parent for all visible rows again; a list that is not
  // owner-drawn is redrawn on each Paint anyway.
  bool imageValid_ = false;
};

RowOwner ListBoxControl::Owner() {
  RowOwner owner;
  owner.control = Hwnd();
  owner.type = ODT_LISTBOX;
  owner.ownerDrawn = OwnerDrawn();
  owner.font = Font();
  return owner;
}

// A variable row uses its own height once it has one; otherwise the common height applies, and
// before that is set, the font's. Callers pass -1 to get the common height.
int ListBoxControl::RowHeight(int index) const {
  if (Variable() && items_.IsValid(index) && items_.At(index).height > 0) return items_.At(index).height;
  if (itemHeight_ > 0) return itemHeight_;
  return QFontMetrics(QtFont()).height();
}

int ListBoxControl::VisibleRows() const {
  int height = ClientSize().height();
  int rows = 0;
  for (int i = top_, y = 0; i < items_.Count() && y < height; ++i, ++rows) y += RowHeight(i);
  return rows;
}

// In client coordinates, so a row above the top has negative ones: with rows of 20 and top_ 2, row
// 0 spans -40 to -20.
RECT ListBoxControl::ItemRect(int index) const {
  int y = 0;
  if (index >= top_) {
    for (int i = top_; i < index; ++i) y += RowHeight(i);
  } else {
    for (int i = index; i < top_; ++i) y -= RowHeight(i);
  }
  return RECT{0, y, ClientSize().width(), y + RowHeight(index)};
}

// Gives the nearest row even when the point lies on none, and reports that through outside. With
// rows of 20, top_ 0 and a client height of 50, y 45 is row 2, y 70 is row 3 but outside, and a y
// past the last row gives the last row, outside. An empty list gives 0, outside.
int ListBoxControl::ItemAt(int y, bool* outside) const {
  *outside = true;
  if (items_.Count() == 0) return 0;
  if (y < 0) return top_;
  int at = 0;
  for (int i = top_; i < items_.Count(); ++i) {
    int h = RowHeight(i);
    if (y < at + h) {
      *outside = y >= ClientSize().height();
      return i;
    }
    at += h;
  }
  return items_.Count() - 1;
}

bool ListBoxControl::IsSelected(int index) const {
  if (!items_.IsValid(index)) return false;
  return Multiple() ? items_.At(index).selected : index == selected_;
}

void ListBoxControl::Invalidate() {
  imageValid_ = false;
  UpdateBar();
  Repaint();
}

void ListBoxControl::UpdateBar() {
  // Showing or hiding the bar changes the client size, and the WM_SIZE that follows leads back
  // here through Invalidate; the flag ends that loop.
  if (!hasBar_ || updatingBar_) return;
  updatingBar_ = true;
  const int height = ClientSize().height();
  int page = 0;
  // Only rows that fit completely count as the page, unlike in VisibleRows. Ten rows of 20 in a
  // height of 50 give page 2 and nMax 9, so the last position is 9 - 2 + 1 = 8, the same limit
  // that SetTop finds.
  for (int i = top_, y = 0; i < items_.Count() && y + RowHeight(i) <= height; ++i, ++page) y += RowHeight(i);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(0, items_.Count() - 1);
  // A page that holds every row leaves nothing to scroll, which hides the bar.
  info.nPage = static_cast<UINT>(std::max(1, page));
  info.nPos = top_;
  SetScrollInfo(Hwnd(), SB_VERT, &info, TRUE);
  updatingBar_ = false;
}

void ListBoxControl::OnScroll(WORD code, int thumb) {
  const int height = ClientSize().height();
  int page = 0;
  for (int i = top_, y = 0; i < items_.Count() && y + RowHeight(i) <= height; ++i, ++page) y += RowHeight(i);
  page = std::max(1, page);
  const std::optional<int> top = RowAfterScroll(code, top_, page, thumb, items_.Count());
  if (!top) return;
  SetTop(*top);
  // SetTop returns early when the top row stays the same, so the bar is set here as well to put
  // its thumb back on the real position.
  UpdateBar();
}

// Callers change the selection or caret first, so the state worked out here is already the new
// one. An index of -1, as from Select without an old selection, only repaints.
void ListBoxControl::DrawNow(int index, UINT action) {
  if (!items_.IsValid(index) || !IsWindowVisible(Hwnd())) {
    Repaint();
    return;
  }
  RECT r = ItemRect(index);
  // A row scrolled out of view is not drawn; it gets its current state when it is next painted.
  if (r.bottom <= 0 || r.top >= ClientSize().height()) return;
  if (!OwnerDrawn()) {
    Repaint();
    return;
  }
  // Owner-drawn rows are told at once, as in Windows, painted or not yet.
  QSize size = ClientSize();
  // A new image has no rows in it yet, so it stays marked invalid and the next Paint draws them
  // all, not just this one.
  if (image_.size() != size) {
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    imageValid_ = false;
  }
  HDC dc = gdi::CreateImageDC(&image_);
  RowOwner owner = Owner();
  UINT state = (IsSelected(index) ? ODS_SELECTED : 0) | (focused_ && index == caret_ ? ODS_FOCUS : 0) |
               (IsEnabled() ? 0 : ODS_DISABLED);
  DrawRow(dc, owner, items_, index, r, action, state);
  DeleteDC(dc);
  Repaint();
}

void ListBoxControl::Paint(QPainter& painter) {
  QSize size = ClientSize();
  if (size.isEmpty()) return;
  if (image_.size() != size) {
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    imageValid_ = false;
  }
  // Owner-drawn rows are reused from the image while it is valid, so an ordinary repaint does not
  // send WM_DRAWITEM to the parent again.
  if (!imageValid_ || !OwnerDrawn()) {
    HDC dc = gdi::CreateImageDC(&image_);
    RowOwner owner = Owner();
    owner.background = AskColours(WM_CTLCOLORLISTBOX, dc);
    // Read after AskColours, because the parent sets its text colour on the DC while answering.
    owner.text = GetTextColor(dc);
    RECT all{0, 0, size.width(), size.height()};
    FillRect(dc, &all, owner.background);
    for (int i = top_, y = 0; i < items_.Count() && y < size.height(); ++i) {
      RECT r{0, y, size.width(), y + RowHeight(i)};
      UINT state = (IsSelected(i) ? ODS_SELECTED : 0) | (focused_ && i == caret_ ? ODS_FOCUS : 0) |
                   (IsEnabled() ? 0 : ODS_DISABLED);
      DrawRow(dc, owner, items_, i, r, ODA_DRAWENTIRE, state);
      y = r.bottom;
    }
    DeleteDC(dc);
    imageValid_ = true;
  }
  painter.drawImage(0, 0, image_);
}

// Puts the row in place, then stores its data, measures it and moves the stored indices. A
// negative index from the item list is reported as LB_ERR before anything else changes.
int ListBoxControl::Add(std::string text, LPARAM data, int at, bool sorted) {
  int index;
  if (sorted && !HasStrings()) {
    // Rows without texts are ordered by the parent (WM_COMPAREITEM).
    index = 0;
    while (index < items_.Count()) {
      COMPAREITEMSTRUCT compare;
      compare.CtlType = ODT_LISTBOX;
      compare.CtlID = static_cast<UINT>(Id());
      compare.hwndItem = Hwnd();
      compare.itemID1 = static_cast<UINT>(index);
      compare.itemData1 = static_cast<ULONG_PTR>(items_.At(index).data);
      compare.itemID2 = static_cast<UINT>(-1);
      compare.itemData2 = static_cast<ULONG_PTR>(data);
      LRESULT order =
          SendMessage(Parent(), WM_COMPAREITEM, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&compare));
      // A positive answer means the existing row belongs after the new one. Equal rows are passed
      // over, so a new row lands behind those it equals.
      if (order > 0) break;
      ++index;
    }
    index = items_.Insert(index, std::string());
  } else if (sorted) {
    index = items_.Add(std::move(text), true);
  } else {
    index = items_.Insert(at, std::move(text));
  }
  if (index < 0) return static_cast<int>(LB_ERR);
  // With texts, the parameter was the pointer to the string and not item data, so the data starts
  // at 0.
  items_.At(index).data = HasStrings() ? 0 : data;
  // Measured after the data is stored, since the parent is given it with the question. The common
  // height is the fallback.
  if (Variable()) items_.At(index).height = MeasureRow(Owner(), index, items_.At(index).data, RowHeight(-1));
  // Rows from index on have moved down by one: with row 3 selected, an insert at 1 makes it row 4.
  // Multiple selection needs no shift, as its marks sit in the items.
  if (!Multiple() && selected_ >= index) ++selected_;
  // The first row of an empty list leaves the caret at 0, which would otherwise point past the
  // end.
  if (caret_ >= index && items_.Count() > 1) ++caret_;
  if (anchor_ >= index) ++anchor_;
  Invalidate();
  return index;
}

LRESULT ListBoxControl::Delete(int index) {
  if (!items_.IsValid(index)) return LB_ERR;
  // The parent is told before the row goes, while its index and data still exist, so that it can
  // release what the data refers to.
  if (OwnerDrawn()) {
    DELETEITEMSTRUCT gone;
    gone.CtlType = ODT_LISTBOX;
    gone.CtlID = static_cast<UINT>(Id());
    gone.itemID = static_cast<UINT>(index);
    gone.hwndItem = Hwnd();
    gone.itemData = static_cast<ULONG_PTR>(items_.At(index).data);
    SendMessage(Parent(), WM_DELETEITEM, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&gone));
  }
  items_.Delete(index);
  // Deleting the selected row leaves no selection instead of passing it to a neighbour; a
  // selection further down moves up with its row.
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    --selected_;
  }
  if (caret_ > index || caret_ >= items_.Count()) caret_ = std::max(0, caret_ - 1);
  // If the anchor's own row goes, the anchor moves to the row before it, and from row 0 to -1,
  // which means none.
  if (anchor_ >= index) --anchor_;
  if (top_ > 0 && top_ >= items_.Count()) top_ = std::max(0, items_.Count() - 1);
  Invalidate();
  return items_.Count();
}

// Goes through Delete so that an owner-drawn list sends WM_DELETEITEM for each row, and from the
// end so that the remaining rows keep their indices.
void ListBoxControl::Reset() {
  while (items_.Count() > 0) Delete(items_.Count() - 1);
  selected_ = -1;
  caret_ = 0;
  anchor_ = -1;
  top_ = 0;
  Invalidate();
}

// Sends no notification; that is left to Choose and to the button release, so a selection made by
// message stays silent.
bool ListBoxControl::Select(int index) {
  if (index == selected_) return false;
  int old = selected_;
  selected_ = index;
  // selected_ already holds the new row, so the old one is drawn without ODS_SELECTED before the
  // new one is drawn with it.
  DrawNow(old, ODA_SELECT);
  DrawNow(index, ODA_SELECT);
  return true;
}

// An invalid index or an unchanged mark does nothing, so callers can loop over whole ranges and
// only the rows that differ are redrawn.
void ListBoxControl::SetMark(int index, bool selected) {
  if (!items_.IsValid(index) || items_.At(index).selected == selected) return;
  items_.At(index).selected = selected;
  DrawNow(index, ODA_SELECT);
}

// Scrolling comes last, once both rows have been drawn at their present places. Without the focus
// no row is redrawn, as the caret does not show.
void ListBoxControl::SetCaret(int index, bool scroll) {
  if (!items_.IsValid(index)) return;
  int old = caret_;
  caret_ = index;
  if (focused_ && old != index) {
    DrawNow(old, ODA_FOCUS);
    DrawNow(index, ODA_FOCUS);
  }
  if (scroll) ScrollTo(index);
}

// Scrolls as little as possible: a row above the top becomes the top, and for one below, the top
// moves down until the row fits. With rows of 20 and a height of 50, row 4 needs top 3, as rows 3
// and 4 take 40 while rows 2 to 4 take 60.
void ListBoxControl::ScrollTo(int index) {
  if (!items_.IsValid(index)) return;
  if (index < top_) {
    SetTop(index);
    return;
  }
  int height = ClientSize().height();
  int top = top_;
  while (top < index) {
    int y = 0;
    for (int i = top; i <= index; ++i) y += RowHeight(i);
    if (y <= height) break;
    ++top;
  }
  SetTop(top);
}

void ListBoxControl::SetTop(int top) {
  // Rows never scroll further than a full last page.
  int height = ClientSize().height();
  int last = items_.Count();
  int fullTop = last;
  // Counts back from the end while rows still fit: ten rows of 20 in a height of 50 give fullTop
  // 8, so a request for 9 becomes 8. If not even the last row fits, fullTop stays at the count and
  // the next line limits it to the last row.
  for (int y = 0; fullTop > 0 && y + RowHeight(fullTop - 1) <= height;) y += RowHeight(--fullTop);
  top = std::max(0, std::min(top, std::min(fullTop, std::max(0, last - 1))));
  if (top == top_) return;
  top_ = top;
  Invalidate();
}

// keys holds the Shift and Control bits as a pointer message carries them in wParam. With byKey
// the parent is notified here; for the pointer that waits until the button comes up.
void ListBoxControl::Choose(int index, WPARAM keys, bool byKey) {
  // A list without selection still moves its caret; SetCaret itself ignores an invalid index.
  if (!items_.IsValid(index) || (Style() & LBS_NOSEL)) {
    SetCaret(index, true);
    return;
  }
  bool changed = false;
  if (!Multiple()) {
    changed = Select(index);
  } else if (Style() & LBS_MULTIPLESEL) {
    // A click toggles the row, while a key only moves the caret; Key toggles with the space bar.
    if (!byKey) {
      SetMark(index, !items_.At(index).selected);
      changed = true;
    }
  } else {
    // Extended selection: Shift takes the range from the anchor, Control toggles.
    bool shift = (keys & 0x0004) != 0;
    bool control = (keys & 0x0008) != 0;
    // With the anchor at 2, Shift on row 5 marks rows 2 to 5 and clears the rest; with Control as
    // well, the rest keep their marks. The anchor stays, so the next Shift choice starts from row
    // 2 again.
    if (shift && anchor_ >= 0) {
      for (int i = 0; i < items_.Count(); ++i) {
        bool in = i >= std::min(anchor_, index) && i <= std::max(anchor_, index);
        if (!control || in) SetMark(i, in);
      }
    } else if (control) {
      SetMark(index, !items_.At(index).selected);
      anchor_ = index;
    } else {
      for (int i = 0; i < items_.Count(); ++i) SetMark(i, i == index);
      anchor_ = index;
    }
    changed = true;
  }
  SetCaret(index, true);
  if (changed && byKey && Notifies()) Notify(LBN_SELCHANGE);
}

void ListBoxControl::Key(WPARAM key) {
  int count = items_.Count();
  if (count == 0) return;
  // A single-selection list moves from the selected row, or from the caret while nothing is
  // selected.
  int current = Multiple() ? caret_ : (selected_ < 0 ? caret_ : selected_);
  // One less than the visible rows, so that a row of the old page stays in view: 3 visible rows
  // move by 2.
  int page = std::max(1, VisibleRows() - 1);
  int target = current;
  switch (key) {
    case VK_UP:
      target = current - 1;
      break;
    case VK_DOWN:
      // With nothing selected yet, the first Down selects the caret's row instead of skipping it.
      target = (selected_ < 0 && !Multiple()) ? current : current + 1;
      break;
    case VK_PRIOR:
      target = current - page;
      break;
    case VK_NEXT:
      target = current + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    case VK_SPACE:
      if (Style() & LBS_MULTIPLESEL) {
        SetMark(caret_, !items_.At(caret_).selected);
        if (Notifies()) Notify(LBN_SELCHANGE);
      }
      return;
    default:
      return;
  }
  target = std::max(0, std::min(target, count - 1));
  WPARAM keys = GetKeyState(static_cast<int>(VK_SHIFT)) < 0 ? 0x0004 : 0;
  if (Style() & LBS_MULTIPLESEL) {
    SetCaret(target, true);
    return;
  }
  // At either end of the list the key changes nothing, so no notification goes out.
  if (!Multiple() && target == selected_) return;
  Choose(target, keys, true);
}

int ListBoxControl::Find(int after, LPARAM what, bool exact) const {
  if (!HasStrings()) {
    for (int k = 0; k < items_.Count(); ++k) {
      // Starts behind after and wraps round, so that row itself is tried last: after 2 in a list
      // of 4 the order is 3, 0, 1, 2. Any negative after starts at row 0, and an empty list never
      // reaches the division.
      int i = (std::max(after, -1) + 1 + k) % items_.Count();
      if (items_.At(i).data == what) return i;
    }
    return -1;
  }
  const char* text = what ? reinterpret_cast<const char*>(what) : "";
  return exact ? items_.FindExact(after, text) : items_.FindPrefix(after, text);
}

LRESULT ListBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if ((Style() & LBS_OWNERDRAWFIXED) && !Variable()) {
        // Rows measured at creation are as high as the parent's (a dialog's) font, which the
        // control is given only afterwards: measured by the default font, text rows were cut.
        HFONT parentFont = Font() ? nullptr : reinterpret_cast<HFONT>(SendMessage(GetParent(Hwnd()), WM_GETFONT, 0, 0));
        if (parentFont) Default(WM_SETFONT, reinterpret_cast<WPARAM>(parentFont), FALSE);
        // One answer serves all rows of a fixed list, so it is asked for once, with row 0 and no
        // data. Variable rows are measured one by one in Add.
        itemHeight_ = MeasureRow(Owner(), 0, 0, RowHeight(-1));
      }
      hasBar_ = (Style() & WS_VSCROLL) != 0;
      UpdateBar();
      return 0;
    case WM_VSCROLL:
      // lParam is 0 for the window's own bar; a separate scroll bar control would pass its handle.
      if (lParam == 0) OnScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_SETFONT: {
      LRESULT result = Default(message, wParam, lParam);
      // Also drops a height set by LB_SETITEMHEIGHT. Owner-drawn rows keep theirs, as it came from
      // the parent.
      if (!OwnerDrawn()) itemHeight_ = 0;  // follows the font
      Invalidate();
      return result;
    }
    case WM_SIZE:
      Invalidate();
      return Default(message, wParam, lParam);
    case WM_PAINT:
      // An invalidated box asks its owner for the rows again, as they may have changed.
      if (!PaintsNow(Hwnd())) imageValid_ = false;
      return Default(message, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      std::string text = HasStrings() && lParam ? reinterpret_cast<const char*>(lParam) : "";
      bool sorted = message == LB_ADDSTRING && (Style() & LBS_SORT);
      // -1 appends. LB_INSERTSTRING uses the given place even in a sorted list.
      int at = message == LB_ADDSTRING ? -1 : static_cast<int>(static_cast<INT_PTR>(wParam));
      return Add(std::move(text), lParam, at, sorted);
    }
    case LB_DELETESTRING:
      return Delete(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case LB_RESETCONTENT:
      Reset();
      return TRUE;
    case LB_GETCOUNT:
      return items_.Count();
    case LB_GETTEXT:
      return items_.CopyText(static_cast<int>(static_cast<INT_PTR>(wParam)), HasStrings(), lParam);
    case LB_GETTEXTLEN:
      return items_.TextLength(static_cast<int>(static_cast<INT_PTR>(wParam)), HasStrings());
    case LB_GETITEMDATA:
      return items_.Data(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case LB_SETITEMDATA:
      return items_.SetData(static_cast<int>(static_cast<INT_PTR>(wParam)), lParam);
    case LB_SETCURSEL: {
      if (Multiple()) return LB_ERR;
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      // Clearing the selection answers LB_ERR although it succeeds, as Windows does.
      if (i == -1) {
        Select(-1);
        return LB_ERR;
      }
      if (!items_.IsValid(i)) return LB_ERR;
      Select(i);
      SetCaret(i, true);
      return i;
    }
    case LB_GETCURSEL:
      if (Multiple()) return items_.Count() ? caret_ : LB_ERR;
      return selected_;
    case LB_SETSEL: {
      if (!Multiple()) return LB_ERR;
      int i = static_cast<int>(lParam);
      // Here the row is in lParam and the new state in wParam; row -1 means all rows.
      if (i == -1) {
        for (int k = 0; k < items_.Count(); ++k) SetMark(k, wParam != 0);
        return 0;
      }
      if (!items_.IsValid(i)) return LB_ERR;
      SetMark(i, wParam != 0);
      return 0;
    }
    case LB_GETSEL: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (!items_.IsValid(i)) return LB_ERR;
      return IsSelected(i) ? 1 : 0;
    }
    case LB_GETSELCOUNT: {
      if (!Multiple()) return LB_ERR;
      int n = 0;
      for (int i = 0; i < items_.Count(); ++i) n += items_.At(i).selected ? 1 : 0;
      return n;
    }
    case LB_GETSELITEMS: {
      if (!Multiple()) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      // wParam is the room in the caller's array, and no more than that many indices are written.
      for (int i = 0; i < items_.Count() && n < static_cast<int>(wParam); ++i) {
        if (items_.At(i).selected) out[n++] = i;
      }
      return n;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!Multiple()) return LB_ERR;
      int first = message == LB_SELITEMRANGE ? LOWORD(static_cast<std::uintptr_t>(lParam)) : static_cast<int>(wParam);
      int last = message == LB_SELITEMRANGE ? HIWORD(static_cast<std::uintptr_t>(lParam)) : static_cast<int>(lParam);
      // The EX form has no flag and takes it from the order: 2 to 5 selects these rows, 5 to 2
      // clears them. Indices outside the list are skipped by SetMark.
      bool select = message == LB_SELITEMRANGE ? wParam != 0 : first <= last;
      for (int i = std::min(first, last); i <= std::max(first, last); ++i) SetMark(i, select);
      return 0;
    }
    case LB_GETTOPINDEX:
      return top_;
    case LB_SETTOPINDEX: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      // 0 is accepted even in an empty list. SetTop may still stop at an earlier row to keep the
      // last page full.
      if (i < 0 || (i > 0 && i >= items_.Count())) return LB_ERR;
      SetTop(i);
      return 0;
    }
    case LB_GETITEMHEIGHT: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (Variable() && !items_.IsValid(i) && items_.Count() > 0) return LB_ERR;
      // A list with equal rows ignores the index and gives the common height.
      return RowHeight(Variable() ? i : -1);
    }
    case LB_SETITEMHEIGHT: {
      int h = LOWORD(static_cast<std::uintptr_t>(lParam));
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (h <= 0 || h > 255) return LB_ERR;
      if (Variable()) {
        if (!items_.IsValid(i)) return LB_ERR;
        items_.At(i).height = h;
      } else {
        itemHeight_ = h;
      }
      Invalidate();
      return 0;
    }
    case LB_GETITEMRECT: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      // Row 0 of an empty list is allowed and gives the place the first row would take.
      if (!items_.IsValid(i) && !(i == 0 && items_.Count() == 0)) return LB_ERR;
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = ItemRect(i);
      return 1;
    }
    case LB_ITEMFROMPOINT: {
      bool outside = false;
      // The coordinates are signed 16-bit values, so a point above or left of the client area
      // stays negative instead of becoming a large number.
      int y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      int x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      int i = ItemAt(y, &outside);
      if (x < 0 || x >= ClientSize().width()) outside = true;
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(i), outside ? 1 : 0));
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
      int found = Find(static_cast<int>(static_cast<INT_PTR>(wParam)), lParam, message == LB_FINDSTRINGEXACT);
      if (found < 0) return LB_ERR;
      if (message == LB_SELECTSTRING) {
        if (Multiple()) return LB_ERR;
        Select(found);
        SetCaret(found, true);
      }
      return found;
    }
    case LB_SETCARETINDEX: {
      int i = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (!items_.IsValid(i)) return LB_ERR;
      SetCaret(i, true);
      return 0;
    }
    case LB_GETCARETINDEX:
      return caret_;
    case LB_SETANCHORINDEX:
      // Stored without a check: Choose only compares rows with the anchor and does not use it as
      // an index.
      anchor_ = static_cast<int>(static_cast<INT_PTR>(wParam));
      return 0;
    case LB_GETANCHORINDEX:
      return anchor_;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!HasFocus()) SetFocus(Hwnd());
      bool outside = false;
      int i = ItemAt(static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))), &outside);
      // Taken before Choose changes the selection, as the release compares against it.
      selectedAtPress_ = selected_;
      // With the capture, moves and the release arrive even when the pointer has left the list.
      SetCapture(Hwnd());
      tracking_ = true;
      if (!outside && items_.IsValid(i)) Choose(i, wParam, false);
      if (message == WM_LBUTTONDBLCLK && Notifies() && !outside) Notify(LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (tracking_ && !Multiple()) {
        bool outside = false;
        int i = ItemAt(static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))), &outside);
        // Outside is deliberately not tested: below the client area ItemAt gives a hidden row, and
        // moving the caret there scrolls the list. Above it the top row is chosen.
        if (items_.IsValid(i)) {
          Select(i);
          SetCaret(i, true);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (tracking_) {
        tracking_ = false;
        if (GetCapture() == Hwnd()) ReleaseCapture();
        // The pointer's choice is told when the button comes up.
        if (Notifies() && (Multiple() || selected_ != selectedAtPress_)) Notify(LBN_SELCHANGE);
      }
      return 0;
    case WM_KEYDOWN: {
      if (Style() & LBS_WANTKEYBOARDINPUT) {
        LRESULT answer =
            SendMessage(Parent(), WM_VKEYTOITEM, MAKELONG(static_cast<WORD>(wParam), static_cast<WORD>(caret_)),
                        reinterpret_cast<LPARAM>(Hwnd()));
        // -2 means the parent has dealt with the key entirely, 0 or more names the row to choose,
        // and another negative answer such as -1 leaves the key to the list.
        if (answer == -2) return 0;
        if (answer >= 0) {
          Choose(static_cast<int>(answer), 0, true);
          return 0;
        }
      }
      Key(wParam);
      return 0;
    }
    case WM_CHAR: {
      if (!HasStrings()) {
        if (Style() & LBS_WANTKEYBOARDINPUT) {
          LRESULT answer =
              SendMessage(Parent(), WM_CHARTOITEM, MAKELONG(static_cast<WORD>(wParam), static_cast<WORD>(caret_)),
                          reinterpret_cast<LPARAM>(Hwnd()));
          if (answer >= 0) Choose(static_cast<int>(answer), 0, true);
        }
        return 0;
      }
      // Control characters such as Enter or Escape do not search.
      if (wParam < 0x20) return 0;
      char c = static_cast<char>(wParam);
      int from = Multiple() ? caret_ : selected_;
      int found = items_.FindPrefix(from, std::string(1, c));
      if (found >= 0) Choose(found, 0, true);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // Three rows a notch, as the desktop scrolls.
      int notches = static_cast<short>(HIWORD(wParam)) / 120;
      // A delta of -240 is -2 notches, so the top moves down by 6 rows; SetTop keeps it within the
      // list.
      SetTop(top_ - 3 * notches);
      return 0;
    }
    case WM_SETFOCUS:
      // Set before DrawNow, which reads it to decide on ODS_FOCUS.
      focused_ = true;
      Default(message, wParam, lParam);
      DrawNow(caret_, ODA_FOCUS);
      Notify(LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      DrawNow(caret_, ODA_FOCUS);
      Notify(LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      // The disabled state is part of how each row is drawn, so all of them are redrawn.
      Invalidate();
      return 0;
  }
  return Default(message, wParam, lParam);
}

// Handed to ControlClassProc as the way to make the control object for a window of this class.
std::unique_ptr<Control> MakeListBox(HWND hwnd) { return std::make_unique<ListBoxControl>(hwnd); }

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeListBox);
}

}  // namespace

void RegisterListBoxClass() { RegisterControlClass(WC_LISTBOX, ListBoxProc); }

}  // namespace platform
