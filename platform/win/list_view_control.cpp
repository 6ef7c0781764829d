/*
 * Keeps the columns and rows of a report-mode list in two vectors, changes them as LVM_ messages,
 * clicks and keys ask, and paints straight from them. ListViewControl::Handle takes the messages;
 * edits of the data end in Changed, which brings the top row, the scroll bar, the header and the
 * picture up to date. States of rows change in SetState alone, which compares before and after and
 * sends the parent the differences. The header is a child window without data of its own: it finds
 * its parent list and reads the columns whenever it paints. Both window classes must be registered
 * before a list is created, because its WM_CREATE makes the header.
 */
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/image_dc.h"
#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/image_list.h"
#include "platform/win/list_view.h"
#include "platform/win/owner_draw.h"
#include "platform/win/painting.h"
#include "platform/win/pointer.h"
#include "platform/win/row_scroll.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_scroll_bars.h"

namespace platform {

namespace {

constexpr int kIconLeft = 2;       // from column 0's left edge to the small image
constexpr int kLabelPadding = 2;   // inside column 0's label
constexpr int kCellPadding = 6;    // inside a sub-item
constexpr int kHeadingPadding = 3; // inside a heading: a heading and one character fit
constexpr int kRowExtra = 4;       // a row is this much taller than the font's line
constexpr int kHeaderExtra = 8;    // and the header this much

// Going through the signed type turns a WPARAM of -1 back into -1, which several messages use for
// "every row" or "from the first".
int IntOf(WPARAM w) { return static_cast<int>(static_cast<INT_PTR>(w)); }

// A column is known by its place in columns_ alone. Row::texts uses the same places, so inserting
// or deleting a column must move the texts of the rows too.
struct Column {
  std::string heading;
  int fmt = LVCFMT_LEFT;
  int width = 0;
};

struct Row {
  std::vector<std::string> texts;  // by column; missing ones are empty
  // Below 0 means no image.
  int image = -1;
  // The caller's own value: it goes back as lParam in LVN_ITEMCHANGED and as itemData in
  // WM_DRAWITEM.
  LPARAM param = 0;
  // LVIS_ bits. Change them through SetState, or the parent is not told and a second row can keep
  // the focus.
  UINT state = 0;
};

// Cuts the text to the room given and always ends it when it writes at all: "Alpha" into 4 bytes
// becomes "Alp" and a zero. A null buffer or no room leaves the target untouched.
void CopyText(const std::string& text, char* out, int room) {
  if (!out || room <= 0) return;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(room - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// Selects the control's font into a DC on an image of the client area for a paint.
class ImagePainting {
 public:
  // A new QImage of this kind has undefined pixels, so the caller must fill the background before
  // drawing. The DC draws into image_ by address, which is why the object cannot be copied.
  ImagePainting(QSize size, HFONT font) : image_(size, QImage::Format_ARGB32_Premultiplied) {
    dc_ = gdi::CreateImageDC(&image_);
    SelectObject(dc_, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  }
  // The DC goes first; image_, which it draws on, is destroyed after this body.
  ~ImagePainting() { DeleteDC(dc_); }
  ImagePainting(const ImagePainting&) = delete;
  ImagePainting& operator=(const ImagePainting&) = delete;
  HDC Dc() const { return dc_; }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
  HDC dc_ = nullptr;
};

// Looks at the alignment bits only; a value that is neither right nor centre counts as left.
UINT AlignmentFormat(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
      return DT_RIGHT;
    case LVCFMT_CENTER:
      return DT_CENTER;
  }
  return DT_LEFT;
}

// Apart from top_, nothing about the layout is stored: row heights, column positions and page size
// are worked out from the font, the images, the widths and the client area each time, so they
// cannot go stale.
class ListViewControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(QPainter& painter) override;

  // Read by the header, which paints these headings.
  const std::vector<Column>& Columns() const { return columns_; }
  int HeaderHeight() const { return QFontMetrics(QtFont()).height() + kHeaderExtra; }

 private:
  // Compares the whole type field, because LVS_LIST (3) contains the bit of LVS_REPORT (1).
  bool Report() const { return (Style() & LVS_TYPEMASK) == LVS_REPORT; }
  bool OwnerDrawn() const { return Report() && (Style() & LVS_OWNERDRAWFIXED); }
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(rows_.size()); }
  int Count() const { return static_cast<int>(rows_.size()); }
  const std::string& Text(int index, int column) const;
  // The client y where the first row starts. With LVS_NOCOLUMNHEADER the header window still
  // exists but is hidden, and the rows begin at 0.
  int RowsTop() const { return header_ && !(Style() & LVS_NOCOLUMNHEADER) ? HeaderHeight() : 0; }
  int RowHeight() const;
  // Counts whole rows: 200 pixels with a header of 24 and rows of 20 give 176 / 20 = 8. It is at
  // least 1, so that paging still moves in a very low window.
  int RowsPerPage() const { return std::max(1, (ClientSize().height() - RowsTop()) / RowHeight()); }
  int ColumnLeft(int column) const;
  int TotalWidth() const { return ColumnLeft(static_cast<int>(columns_.size())); }
  bool ItemRect(int index, int code, RECT* rect) const;
  bool SubItemRect(int index, int column, int code, RECT* rect) const;
  int ItemAt(int y) const;

  LRESULT InsertItem(const LVITEM* item);
  LRESULT SetItem(const LVITEM* item);
  LRESULT GetItem(LVITEM* item) const;
  void SetState(int index, UINT state, UINT mask);
  // LVN_ITEMCHANGED to the parent for one row whose state was oldState.
  void TellItemChanged(int index, UINT oldState) const;
  LRESULT InsertColumn(int at, const LVCOLUMN* column);
  void DeleteRow(int index);
  void Choose(int index, bool toggle);
  void Key(WPARAM key);
  void ScrollTo(int top);
  void EnsureVisible(int index);
  void Changed();
  void LayOutHeader();

  void PaintRow(HDC dc, int index, const RECT& bounds);
  void DrawOwnerRow(HDC dc, int index, const RECT& bounds);

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  // Handles lent by the caller. The list does not destroy them, and LVM_SETIMAGELIST hands the
  // former one back.
  HIMAGELIST small_ = nullptr;
  HIMAGELIST normal_ = nullptr;
  // Null unless the list was created in report mode, and null again once the window is going away.
  HWND header_ = nullptr;
  // Index of the first row shown.
  int top_ = 0;
};

// The index must be valid, the column need not be: a text never set reads as empty. The answer is
// a reference, hence the static empty string.
const std::string& ListViewControl::Text(int index, int column) const {
  static const std::string empty;
  const Row& row = rows_[static_cast<std::size_t>(index)];
  return column >= 0 && column < static_cast<int>(row.texts.size()) ? row.texts[static_cast<std::size_t>(column)]
                                                                     : empty;
}

// The larger of the font's line plus kRowExtra and the small image: a line of 15 gives 19, but
// with images 32 high the row is 32.
int ListViewControl::RowHeight() const {
  int height = QFontMetrics(QtFont()).height() + kRowExtra;
  int cx = 0, cy = 0;
  if (small_ && ImageList_GetIconSize(small_, &cx, &cy)) height = std::max(height, cy);
  return height;
}

// Adds up the widths before the column: with widths 100, 50 and 80, column 2 starts at 150. The
// number of columns as argument gives the width of all of them.
int ListViewControl::ColumnLeft(int column) const {
  int x = 0;
  for (int c = 0; c < column && c < static_cast<int>(columns_.size()); ++c) x += columns_[static_cast<std::size_t>(c)].width;
  return x;
}

// Works for rows outside the view too: with a header of 24, rows of 20 and row 3 on top, row 1
// starts at 24 + (1 - 3) * 20 = -16. LVIR_BOUNDS spans all columns, the other codes stay within
// column 0.
bool ListViewControl::ItemRect(int index, int code, RECT* rect) const {
  if (!Valid(index) || !rect) return false;
  const int top = RowsTop() + (index - top_) * RowHeight();
  const int bottom = top + RowHeight();
  const int left0 = 0;
  const int right0 = columns_.empty() ? 0 : columns_[0].width;
  int cx = 0;
  if (small_) ImageList_GetIconSize(small_, &cx, nullptr);
  // Both edges are held within column 0: an image 16 wide in a column of 10 gets 2 to 10. Without
  // a small image list the icon's rectangle is empty and the label starts at the left edge.
  const int iconLeft = small_ ? std::min(left0 + kIconLeft, right0) : left0;
  const int iconRight = small_ ? std::min(iconLeft + cx, right0) : left0;
  switch (code) {
    case LVIR_BOUNDS:
      *rect = RECT{left0, top, std::max(left0 + TotalWidth(), right0), bottom};
      return true;
    case LVIR_ICON:
      *rect = RECT{iconLeft, top, iconRight, bottom};
      return true;
    case LVIR_LABEL:
      *rect = RECT{iconRight, top, right0, bottom};
      return true;
    case LVIR_SELECTBOUNDS:
      *rect = RECT{iconLeft, top, right0, bottom};
      return true;
  }
  return false;
}

// Column 0 has separate icon and label parts and is left to ItemRect. Other columns take the row's
// top and bottom and their own left and right; there bounds, label and icon all mean the whole
// cell.
bool ListViewControl::SubItemRect(int index, int column, int code, RECT* rect) const {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return false;
  if (column == 0) return ItemRect(index, code, rect);
  if (!ItemRect(index, LVIR_BOUNDS, rect)) return false;
  rect->left = ColumnLeft(column);
  rect->right = rect->left + columns_[static_cast<std::size_t>(column)].width;
  return code == LVIR_BOUNDS || code == LVIR_LABEL || code == LVIR_ICON;
}

// Gives -1 over the header and below the last row. With a header of 24, rows of 20 and row 3 on
// top, y 70 is 3 + 46 / 20 = row 5.
int ListViewControl::ItemAt(int y) const {
  if (y < RowsTop()) return -1;
  int index = top_ + (y - RowsTop()) / RowHeight();
  return Valid(index) ? index : -1;
}

LRESULT ListViewControl::InsertItem(const LVITEM* item) {
  // A row is inserted by its first column; further texts come later through SetItem.
  if (!item || item->iSubItem != 0) return -1;
  // Out of range is moved to the nearest end: 99 in a list of five appends at 5, and the caller
  // gets the 5 back.
  const int at = std::clamp(item->iItem, 0, Count());
  Row row;
  if ((item->mask & LVIF_TEXT) && item->pszText) row.texts.emplace_back(item->pszText);
  if (item->mask & LVIF_IMAGE) row.image = item->iImage;
  if (item->mask & LVIF_PARAM) row.param = item->lParam;
  rows_.insert(rows_.begin() + at, std::move(row));
  // Only after the row is in rows_, since SetState works by index. The new row starts with no
  // state, so whatever is set here is reported to the parent.
  if (item->mask & LVIF_STATE) SetState(at, item->state, item->stateMask);
  Changed();
  return at;
}

// Changes just what the mask names. The answer is TRUE for any valid row, even when the mask names
// nothing that applies to the sub-item.
LRESULT ListViewControl::SetItem(const LVITEM* item) {
  if (!item || !Valid(item->iItem) || item->iSubItem < 0) return FALSE;
  Row& row = rows_[static_cast<std::size_t>(item->iItem)];
  if (item->mask & LVIF_TEXT) {
    const auto column = static_cast<std::size_t>(item->iSubItem);
    // Texts grow on demand: setting column 3 of a row with one text leaves columns 1 and 2 empty.
    if (row.texts.size() <= column) row.texts.resize(column + 1);
    row.texts[column] = item->pszText ? item->pszText : "";
  }
  // Image, data and state belong to the whole row, so they are taken with column 0 only.
  if (item->iSubItem == 0) {
    if (item->mask & LVIF_IMAGE) row.image = item->iImage;
    if (item->mask & LVIF_PARAM) row.param = item->lParam;
    // Comes last, so the notification carries the new data. The parent's handler may insert or
    // delete rows, which can leave row dangling; do not use it after this call.
    if (item->mask & LVIF_STATE) SetState(item->iItem, item->state, item->stateMask);
  }
  Changed();
  return TRUE;
}

// Text is chosen by iSubItem; image, data and state are the row's, whatever the sub-item. Of the
// state only the bits in stateMask are answered.
LRESULT ListViewControl::GetItem(LVITEM* item) const {
  if (!item || !Valid(item->iItem)) return FALSE;
  const Row& row = rows_[static_cast<std::size_t>(item->iItem)];
  if (item->mask & LVIF_TEXT) CopyText(Text(item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
  if (item->mask & LVIF_IMAGE) item->iImage = row.image;
  if (item->mask & LVIF_PARAM) item->lParam = row.param;
  if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
  return TRUE;
}

// Sets the bits in mask to those in state, for one row or, with -1, for every row, and tells the
// parent of each row that came out different. Callers check the index first.
void ListViewControl::SetState(int index, UINT state, UINT mask) {
  // One row at most has the focus; with LVS_SINGLESEL one at most is selected.
  UINT exclusive = LVIS_FOCUSED | ((Style() & LVS_SINGLESEL) ? LVIS_SELECTED : 0);
  // The exclusive bits being switched on. Clearing a state takes nothing from other rows, so this
  // is then 0.
  UINT taken = state & mask & exclusive;
  // Taken before the exclusive states move, so a row that loses them is reported too.
  std::vector<UINT> before;
  for (const Row& row : rows_) before.push_back(row.state);
  if (taken) {
    for (int i = 0; i < Count(); ++i) {
      if (i != index) rows_[static_cast<std::size_t>(i)].state &= ~taken;
    }
  }
  // Bits outside the mask survive: a focused row (1) given state 2 with mask 2 ends as 3.
  auto apply = [&](Row& row) { row.state = (row.state & ~mask) | (state & mask); };
  if (index == -1) {
    for (Row& row : rows_) apply(row);
  } else if (Valid(index)) {
    apply(rows_[static_cast<std::size_t>(index)]);
  }
  Repaint();
  // The parent hears of every row whose state changed; a handler may change the list again.
  const std::size_t count = std::min(before.size(), rows_.size());
  // The size is read again on every turn because a handler may have deleted rows; without that,
  // rows_[i] could run past the end.
  for (std::size_t i = 0; i < count && i < rows_.size(); ++i) {
    if (rows_[i].state != before[i]) TellItemChanged(static_cast<int>(i), before[i]);
  }
}

// SendMessage returns after the parent has handled the message, so a record on the stack is
// enough. All of row is read before the send, as the handler may move or erase it.
void ListViewControl::TellItemChanged(int index, UINT oldState) const {
  HWND parent = Parent();
  if (!parent) return;
  const Row& row = rows_[static_cast<std::size_t>(index)];
  NMLISTVIEW change;
  change.hdr.hwndFrom = Hwnd();
  change.hdr.idFrom = static_cast<UINT_PTR>(Id());
  change.hdr.code = LVN_ITEMCHANGED;
  change.iItem = index;
  change.uNewState = row.state;
  change.uOldState = oldState;
  change.uChanged = LVIF_STATE;
  change.lParam = row.param;
  SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&change));
}

// A negative place is refused, one past the end appends: 10 with three columns becomes 3. The
// answer is the place really used.
LRESULT ListViewControl::InsertColumn(int at, const LVCOLUMN* column) {
  if (!column || at < 0) return -1;
  at = std::min(at, static_cast<int>(columns_.size()));
  Column c;
  if ((column->mask & LVCF_TEXT) && column->pszText) c.heading = column->pszText;
  if (column->mask & LVCF_FMT) c.fmt = column->fmt;
  if (column->mask & LVCF_WIDTH) c.width = std::max(0, column->cx);
  columns_.insert(columns_.begin() + at, std::move(c));
  // Texts belong to columns: the later ones move one on.
  for (Row& row : rows_) {
    // Inserting at 1 turns "a", "b" into "a", "", "b". Rows with no text at or after that place
    // need nothing, since missing texts read as empty.
    if (static_cast<int>(row.texts.size()) > at) row.texts.insert(row.texts.begin() + at, std::string());
  }
  Changed();
  return at;
}

// The index must have been checked. Rows below move up by one, and Changed keeps top_ within the
// list.
void ListViewControl::DeleteRow(int index) {
  rows_.erase(rows_.begin() + index);
  Changed();
}

// What a click and the movement keys share: selection first, then the focus state, then scrolling.
// A click beside the rows empties the selection unless Control is held, and leaves the focus state
// where it was.
void ListViewControl::Choose(int index, bool toggle) {
  if (!Valid(index)) {
    if (!toggle) SetState(-1, 0, LVIS_SELECTED);
    return;
  }
  // In a single-selection list Control makes no difference; the row is selected as by a plain
  // click.
  if (toggle && !(Style() & LVS_SINGLESEL)) {
    SetState(index, rows_[static_cast<std::size_t>(index)].state ^ LVIS_SELECTED, LVIS_SELECTED);
  } else {
    // From row 2 to row 5, the parent hears that 2 lost the selection, 5 gained it, 2 lost the
    // focus state and 5 gained it. A row that was already selected is told off and then on again.
    SetState(-1, 0, LVIS_SELECTED);
    SetState(index, LVIS_SELECTED, LVIS_SELECTED);
  }
  SetState(index, LVIS_FOCUSED, LVIS_FOCUSED);
  EnsureVisible(index);
}

void ListViewControl::Key(WPARAM key) {
  if (rows_.empty()) return;
  int current = 0;
  while (current < Count() && !(rows_[static_cast<std::size_t>(current)].state & LVIS_FOCUSED)) ++current;
  // No row has the focus state. From -1 the down key reaches row 0, and the up key is held at 0 as
  // well.
  if (current == Count()) current = -1;
  int target = current;
  switch (key) {
    case VK_UP:
      target = std::max(0, current - 1);
      break;
    case VK_DOWN:
      target = current + 1;
      break;
    case VK_PRIOR:
      target = current - RowsPerPage();
      break;
    case VK_NEXT:
      target = current + RowsPerPage();
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = Count() - 1;
      break;
    // Other keys leave before Choose, so they touch neither selection nor focus state.
    default:
      return;
  }
  // Paging can overshoot at both ends: page up from row 3 with eight rows to a page gives -5, held
  // to 0.
  Choose(std::clamp(target, 0, Count() - 1), false);
}

// The last allowed top still fills a page: 20 rows at 8 to a page stop at 12. A list shorter than
// a page stays at 0.
void ListViewControl::ScrollTo(int top) {
  top = std::clamp(top, 0, std::max(0, Count() - RowsPerPage()));
  // Nothing moved, so the scroll bar and the picture are left alone.
  if (top == top_) return;
  top_ = top;
  Changed();
}

// Scrolls as little as possible. A row above the view becomes the top one, a row below it the last
// whole one: row 10 with eight to a page gives top 3. A row only partly visible at the bottom
// counts as below.
void ListViewControl::EnsureVisible(int index) {
  if (!Valid(index)) return;
  if (index < top_) {
    ScrollTo(index);
  } else if (index >= top_ + RowsPerPage()) {
    ScrollTo(index - RowsPerPage() + 1);
  }
}

// To be called after each change of rows, columns, font or images. top_ is first brought back into
// the list: with row 12 on top and five rows left it becomes 4.
void ListViewControl::Changed() {
  top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
  if (Report()) {
    SCROLLINFO info;
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes its last value. A scroll bar stops at nMax - nPage + 1, so 20 rows at 8
    // to a page end at 12, the same limit as in ScrollTo.
    info.nMax = std::max(0, Count() - 1);
    info.nPage = static_cast<UINT>(RowsPerPage());
    info.nPos = top_;
    ::SetScrollInfo(Hwnd(), SB_VERT, &info, TRUE);
  }
  // The header paints from columns_, so a new heading or width shows only once it is invalidated.
  if (header_) InvalidateRect(header_, nullptr, TRUE);
  Repaint();
}

// Puts the header across the top of the client area. It depends on the font and the client width,
// so it runs at creation and on WM_SETFONT and WM_SIZE.
void ListViewControl::LayOutHeader() {
  if (!header_) return;
  MoveWindow(header_, 0, 0, ClientSize().width(), HeaderHeight(), FALSE);
  ShowWindow(header_, (Style() & LVS_NOCOLUMNHEADER) ? SW_HIDE : SW_SHOW);
}

void ListViewControl::DrawOwnerRow(HDC dc, int index, const RECT& bounds) {
  const Row& row = rows_[static_cast<std::size_t>(index)];
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = static_cast<UINT>(Id());
  item.itemID = static_cast<UINT>(index);
  item.itemAction = ODA_DRAWENTIRE;
  // The selected state is passed on whether or not the list has the focus; ODS_FOCUS needs both
  // the focused row and a focused list.
  item.itemState = ((row.state & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                   (HasFocus() && (row.state & LVIS_FOCUSED) ? ODS_FOCUS : 0) | (IsEnabled() ? 0 : ODS_DISABLED);
  item.hwndItem = Hwnd();
  item.hDC = dc;
  item.rcItem = bounds;
  item.itemData = static_cast<ULONG_PTR>(row.param);
  // All rows of one paint share this DC. Restoring it keeps a font, colour or clip the parent sets
  // for one row from reaching the next.
  int saved = SaveDC(dc);
  SendMessage(Parent(), WM_DRAWITEM, static_cast<WPARAM>(item.CtlID), reinterpret_cast<LPARAM>(&item));
  RestoreDC(dc, saved);
}

void ListViewControl::PaintRow(HDC dc, int index, const RECT& bounds) {
  if (OwnerDrawn()) {
    DrawOwnerRow(dc, index, bounds);
    return;
  }
  const Row& row = rows_[static_cast<std::size_t>(index)];
  const bool focused = HasFocus();
  // Without the focus the selection is hidden unless LVS_SHOWSELALWAYS is set, and then it is
  // shown in the button colour. Either way the bar covers column 0's label only.
  const bool shown = (row.state & LVIS_SELECTED) && (focused || (Style() & LVS_SHOWSELALWAYS));
  RECT icon, label;
  ItemRect(index, LVIR_ICON, &icon);
  ItemRect(index, LVIR_LABEL, &label);
  if (small_ && row.image >= 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(small_, &cx, &cy);
    // Centres the image in the row: 16 high in a row of 20 starts 2 pixels down.
    ImageList_Draw(small_, row.image, dc, icon.left, icon.top + (icon.bottom - icon.top - cy) / 2, ILD_NORMAL);
  }
  // Otherwise the text's own background would cover the selection bar.
  SetBkMode(dc, TRANSPARENT);
  if (shown) FillRect(dc, &label, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
    RECT cell;
    if (c == 0) {
      cell = RECT{label.left + kLabelPadding, label.top, label.right - kLabelPadding, label.bottom};
      SetTextColor(dc, GetSysColor(shown && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    } else {
      SubItemRect(index, c, LVIR_BOUNDS, &cell);
      cell.left += kCellPadding;
      cell.right -= kCellPadding;
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    // Padding can use up a narrow column: a sub-item 12 wide has 6 taken off on both sides and
    // nothing left to draw in.
    if (cell.right <= cell.left) continue;
    const std::string& text = Text(index, c);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    // Column 0's label stays at the left whatever its format says; the format applies to the
    // sub-items.
    if (c > 0) format |= AlignmentFormat(columns_[static_cast<std::size_t>(c)].fmt);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &cell, format);
  }
  if (focused && (row.state & LVIS_FOCUSED)) DrawFocusRect(dc, &label);
}

void ListViewControl::Paint(QPainter& painter) {
  const QSize size = ClientSize();
  // An empty client area would give a null image with nothing to draw on.
  if (size.isEmpty()) return;
  ImagePainting image(size, Font());
  RECT all{0, 0, size.width(), size.height()};
  FillRect(image.Dc(), &all, GetSysColorBrush(COLOR_WINDOW));
  if (Report()) {
    // Starts at the top row and stops at the first one that begins below the client area, so a
    // last row that fits only in part is still painted. Outside report mode just the background
    // shows.
    for (int i = top_; i < Count(); ++i) {
      RECT bounds;
      ItemRect(i, LVIR_BOUNDS, &bounds);
      if (bounds.top >= size.height()) break;
      PaintRow(image.Dc(), i, bounds);
    }
  }
  painter.drawImage(0, 0, image.Image());
}

// Cases that return have answered the message; those that break, and messages not listed, go on to
// Default.
LRESULT ListViewControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (Report()) {
        // Made without a size; LayOutHeader gives it place and size, and shows or hides it by the
        // style.
        header_ = CreateWindowEx(0, WC_HEADER, "", WS_CHILD, 0, 0, 0, 0, Hwnd(), nullptr, nullptr, nullptr);
        LayOutHeader();
      }
      return 0;
    case WM_SETFONT: {
      // Default goes first, since LayOutHeader and Changed measure with the control's font. The
      // header is given the same font, so that its headings fit the height worked out here.
      LRESULT result = Default(message, wParam, lParam);
      if (header_) SendMessage(header_, WM_SETFONT, wParam, lParam);
      LayOutHeader();
      Changed();
      return result;
    }
    case WM_SIZE:
      LayOutHeader();
      Repaint();
      return Default(message, wParam, lParam);
    case WM_GETDLGCODE:
      // Keeps a dialog from using the arrow keys to move between its controls, so they reach Key.
      return DLGC_WANTARROWS;
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(header_);
    case LVM_SETIMAGELIST: {
      HIMAGELIST list = reinterpret_cast<HIMAGELIST>(lParam);
      HIMAGELIST& slot = IntOf(wParam) == LVSIL_SMALL ? small_ : normal_;
      HIMAGELIST old = slot;
      slot = list;
      // Images of another size can change the row height, and with it the page and the scroll bar.
      Changed();
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(IntOf(wParam) == LVSIL_SMALL ? small_ : normal_);
    case LVM_GETITEMCOUNT:
      return Count();
    case LVM_SETITEMCOUNT:
      // Only reserves memory; the number of rows stays as it is.
      rows_.reserve(static_cast<std::size_t>(std::max(0, IntOf(wParam))));
      return TRUE;
    case LVM_INSERTITEM:
      return InsertItem(reinterpret_cast<const LVITEM*>(lParam));
    case LVM_SETITEM:
      return SetItem(reinterpret_cast<const LVITEM*>(lParam));
    case LVM_GETITEM:
      return GetItem(reinterpret_cast<LVITEM*>(lParam));
    case LVM_SETITEMTEXT: {
      auto* item = reinterpret_cast<const LVITEM*>(lParam);
      if (!item) return FALSE;
      // Works on a copy, so the caller's structure stays as it was. The mask is reduced to the
      // text, and other fields the caller filled in are not applied.
      LVITEM text = *item;
      text.iItem = IntOf(wParam);
      text.mask = LVIF_TEXT;
      return SetItem(&text);
    }
    case LVM_GETITEMTEXT: {
      auto* item = reinterpret_cast<LVITEM*>(lParam);
      if (!item || !Valid(IntOf(wParam))) return 0;
      const std::string& text = Text(IntOf(wParam), item->iSubItem);
      CopyText(text, item->pszText, item->cchTextMax);
      // The length copied, not the full one: "Alpha" into a buffer of 4 answers 3.
      return item->pszText && item->cchTextMax > 0
                 ? static_cast<LRESULT>(std::min(text.size(), static_cast<std::size_t>(item->cchTextMax - 1)))
                 : 0;
    }
    case LVM_SETITEMSTATE: {
      auto* item = reinterpret_cast<const LVITEM*>(lParam);
      int index = IntOf(wParam);
      if (!item || (index != -1 && !Valid(index))) return FALSE;
      SetState(index, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return Valid(IntOf(wParam)) ? static_cast<LRESULT>(rows_[wParam].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_GETNEXTITEM: {
      // Both flags together ask for a row with both states. LVNI_ALL leaves no bits, which every
      // row matches, so it answers simply the next row.
      const UINT wanted = LOWORD(static_cast<std::uintptr_t>(lParam)) & (LVNI_SELECTED | LVNI_FOCUSED);
      // The search begins after the start, so passing the last answer back walks through the
      // selected rows until -1.
      for (int i = std::max(-1, IntOf(wParam)) + 1; i < Count(); ++i) {
        if ((rows_[static_cast<std::size_t>(i)].state & wanted) == wanted) return i;
      }
      return -1;
    }
    case LVM_FINDITEM: {
      auto* find = reinterpret_cast<const LVFINDINFO*>(lParam);
      if (!find) return -1;
      for (int i = std::max(-1, IntOf(wParam)) + 1; i < Count(); ++i) {
        // With both flags one match is enough. The text is compared with column 0 in full and by
        // case.
        if ((find->flags & LVFI_PARAM) && rows_[static_cast<std::size_t>(i)].param == find->lParam) return i;
        if ((find->flags & LVFI_STRING) && find->psz && Text(i, 0) == find->psz) return i;
      }
      return -1;
    }
    case LVM_DELETEITEM:
      if (!Valid(IntOf(wParam))) return FALSE;
      DeleteRow(IntOf(wParam));
      return TRUE;
    case LVM_DELETEALLITEMS:
      rows_.clear();
      Changed();
      return TRUE;
    case LVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // The left field brings the LVIR_ code in. It is passed by value, so ItemRect can overwrite
      // the rectangle without losing it.
      return rect && ItemRect(IntOf(wParam), rect->left, rect) ? TRUE : FALSE;
    }
    case LVM_GETSUBITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // Here top brings the column in and left the LVIR_ code, both read before the rectangle is
      // written.
      return rect && SubItemRect(IntOf(wParam), rect->top, rect->left, rect) ? TRUE : FALSE;
    }
    case LVM_INSERTCOLUMN:
      return InsertColumn(IntOf(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_DELETECOLUMN: {
      const int at = IntOf(wParam);
      if (at < 0 || at >= static_cast<int>(columns_.size())) return FALSE;
      columns_.erase(columns_.begin() + at);
      for (Row& row : rows_) {
        // Takes the same place out of the texts: without column 1, "a", "b", "c" becomes "a", "c".
        // Leaving it in would shift every later text under the wrong heading.
        if (static_cast<int>(row.texts.size()) > at) row.texts.erase(row.texts.begin() + at);
      }
      Changed();
      return TRUE;
    }
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN: {
      auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
      const int at = IntOf(wParam);
      if (!column || at < 0 || at >= static_cast<int>(columns_.size())) return FALSE;
      Column& c = columns_[static_cast<std::size_t>(at)];
      if (message == LVM_GETCOLUMN) {
        if (column->mask & LVCF_TEXT) CopyText(c.heading, column->pszText, column->cchTextMax);
        if (column->mask & LVCF_FMT) column->fmt = c.fmt;
        if (column->mask & LVCF_WIDTH) column->cx = c.width;
        if (column->mask & LVCF_SUBITEM) column->iSubItem = at;
        // Reading ends here, before Changed: it needs no repaint.
        return TRUE;
      }
      if (column->mask & LVCF_TEXT) c.heading = column->pszText ? column->pszText : "";
      if (column->mask & LVCF_FMT) c.fmt = column->fmt;
      if (column->mask & LVCF_WIDTH) c.width = std::max(0, column->cx);
      Changed();
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      const int at = IntOf(wParam);
      return at >= 0 && at < static_cast<int>(columns_.size()) ? columns_[static_cast<std::size_t>(at)].width : 0;
    }
    case LVM_SETCOLUMNWIDTH: {
      const int at = IntOf(wParam);
      if (at < 0 || at >= static_cast<int>(columns_.size())) return FALSE;
      // The low word is read as signed, so 0xFFFF is -1 and ends as width 0.
      columns_[static_cast<std::size_t>(at)].width = std::max(0, static_cast<int>(static_cast<short>(LOWORD(lParam))));
      Changed();
      return TRUE;
    }
    case LVM_GETTOPINDEX:
      return top_;
    case LVM_GETCOUNTPERPAGE:
      return RowsPerPage();
    case LVM_ENSUREVISIBLE:
      EnsureVisible(IntOf(wParam));
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!HasFocus()) SetFocus(Hwnd());
      // Only y counts: a click to the right of the last column still chooses the row. The word is
      // read as signed because y can be negative. A double click acts as a second click, so with
      // Control it toggles once more.
      Choose(ItemAt(static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))), (wParam & MK_CONTROL) != 0);
      return 0;
    case WM_KEYDOWN:
      Key(wParam);
      return 0;
    case WM_MOUSEWHEEL:
      // Three rows a notch, as the desktop scrolls.
      ScrollTo(top_ - 3 * (static_cast<short>(HIWORD(wParam)) / 120));
      return 0;
    case WM_VSCROLL:
      // A non-null lParam names a scroll bar control; only the window's own bar scrolls the rows.
      if (lParam) break;
      // An empty answer means that the code moves nothing. Otherwise ScrollTo still holds the row
      // to the last full page.
      if (const std::optional<int> top = RowAfterScroll(LOWORD(wParam), top_, RowsPerPage(), HIWORD(wParam), Count()))
        ScrollTo(*top);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      // The selection's colour, the focus rectangle and the state given to an owner-drawing parent
      // depend on these.
      Repaint();
      return Default(message, wParam, lParam);
    case WM_NCDESTROY:
      // Child windows are destroyed before this message reaches their parent, so the handle no
      // longer names a window.
      header_ = nullptr;
      break;
  }
  return Default(message, wParam, lParam);
}

// The header shows its list view's headings.
class HeaderControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == HDM_GETITEMCOUNT) return Owner() ? static_cast<LRESULT>(Owner()->Columns().size()) : 0;
    return Control::Handle(message, wParam, lParam);
  }
  void Paint(QPainter& painter) override;

 private:
  // Looked up on each use and not stored, so there is no pointer to outlive the list. It is null
  // when the parent is no ListViewControl, and the header then counts 0 columns and paints an
  // empty bar.
  const ListViewControl* Owner() const { return dynamic_cast<const ListViewControl*>(FindControl(Parent())); }
};

void HeaderControl::Paint(QPainter& painter) {
  const QSize size = ClientSize();
  if (size.isEmpty()) return;
  ImagePainting image(size, Font());
  HDC dc = image.Dc();
  RECT all{0, 0, size.width(), size.height()};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
  RECT bottom{0, size.height() - 1, size.width(), size.height()};
  FillRect(dc, &bottom, shadow);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  // Adds up the widths from 0 as ColumnLeft does, which keeps the headings above their cells.
  int x = 0;
  if (const ListViewControl* owner = Owner()) {
    for (const Column& column : owner->Columns()) {
      // One pixel wide, the last of the column: from 149 to 150 for a column of 50 starting at
      // 100. A column of width 0 gets none, as its line would fall inside the column before it.
      RECT divider{x + column.width - 1, 2, x + column.width, size.height() - 3};
      if (column.width > 0) FillRect(dc, &divider, shadow);
      RECT text{x + kHeadingPadding, 0, x + column.width - kHeadingPadding, size.height() - 1};
      // Columns of 6 pixels or less have no room between the paddings and show no heading.
      if (text.right > text.left) {
        DrawText(dc, column.heading.c_str(), static_cast<int>(column.heading.size()), &text,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | AlignmentFormat(column.fmt));
      }
      x += column.width;
    }
  }
  painter.drawImage(0, 0, image.Image());
}

// Hands ControlClassProc the function that makes this class's control object for a window;
// HeaderProc does the same for the header.
LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam,
                          [](HWND h) -> std::unique_ptr<Control> { return std::make_unique<ListViewControl>(h); });
}

LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam,
                          [](HWND h) -> std::unique_ptr<Control> { return std::make_unique<HeaderControl>(h); });
}

}  // namespace

// Needed once before the first list view is created. Without the header class, WM_CREATE in report
// mode could not make its child.
void RegisterListViewClass() {
  RegisterControlClass(WC_HEADER, HeaderProc);
  RegisterControlClass(WC_LISTVIEW, ListViewProc);
}

}  // namespace platform
