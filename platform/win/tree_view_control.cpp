/*
 * Shows a tree of items as rows of text with optional images, lines and expand buttons, and lets
 * mouse and keyboard move the caret. Items live in a map under handles made up here, and their
 * order is kept in lists of handles. The rows on display are not stored: Rows walks the expanded
 * items afresh whenever painting, hit testing, scrolling or the keyboard needs them. Caret moves
 * by message, mouse or arrow key go through Select, which lets the parent refuse. Insertions,
 * deletions and expansions end in ScrollTo, which brings the first row shown and the scroll bar
 * back in line with the new number of rows.
 */
#include "platform/win/tree_view_control.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/pointer.h"
#include "platform/win/row_scroll.h"
#include "platform/win/system_metrics.h"
#include "platform/win/text_buffer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_scroll_bars.h"

namespace platform {

namespace {

constexpr int kIndent = 19;
// Odd, so that the plus sign has a middle pixel.
constexpr int kButtonSize = 9;
// On each side of the text, inside the highlight.
constexpr int kTextPadding = 2;

// Linked both ways by handle: an item is in its parent's children (or in roots_) exactly while it
// is in nodes_. Insert and Delete keep the two sides together, and the row walk depends on it.
struct TreeNode {
  HTREEITEM parent = nullptr;  // null: a root item
  std::vector<HTREEITEM> children;
  std::string text;
  int image = 0;
  int selectedImage = 0;
  LPARAM param = 0;
  // May be true without children; those added later then show at once.
  bool expanded = false;
};

// A visible row: the item and its depth (0 for root items).
struct TreeRow {
  HTREEITEM item;
  int depth;
};

class TreeViewControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintWidget(QWidget* widget) override;
  void Paint(QPainter& painter) override;

 private:
  TreeNode* Node(HTREEITEM item) const;
  // A parent that is not null must exist, since it is looked up without a check.
  std::vector<HTREEITEM>& SiblingsOf(HTREEITEM parent) { return parent ? Node(parent)->children : roots_; }
  HTREEITEM Insert(const TVINSERTSTRUCT& insert);
  void Delete(HTREEITEM item);
  void SetFields(TreeNode& node, const TVITEM& item);
  BOOL GetFields(TVITEM& item) const;
  HTREEITEM Next(WPARAM code, HTREEITEM item) const;
  bool HasNextSibling(HTREEITEM item) const;
  // Moves the caret, asking the parent first; FALSE when the parent kept the old one.
  BOOL Select(HTREEITEM item, UINT action);
  // Sends WM_NOTIFY with both items described and returns the parent's answer, 0 when there is no
  // parent.
  LRESULT Tell(UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem) const;
  LRESULT TellDoubleClick() const;
  TVITEM Describe(HTREEITEM item) const;
  BOOL Expand(HTREEITEM item, WPARAM code);
  void EnsureVisible(HTREEITEM item);
  // Shows the rows from the one given (held within the rows there are), keeps the vertical bar
  // in step and repaints.
  void ScrollTo(int top);
  void Scroll(WORD code);
  // Indexes into the result hold until the next insertion, deletion or expansion.
  std::vector<TreeRow> Rows() const;
  void AddRows(const std::vector<HTREEITEM>& items, int depth, std::vector<TreeRow>& rows) const;
  int RowIndex(HTREEITEM item) const;
  int RowHeight() const;
  int VisibleRowCount() const { return std::max(1, ClientSize().height() / RowHeight()); }
  // Where a row's parts lie: the button's centre, the image and the text.
  int LevelOf(int depth) const;
  QRect ButtonRect(const TreeRow& row, int y) const;
  QRect ImageRect(const TreeRow& row, int y) const;
  QRect TextRect(const TreeRow& row, int y) const;
  TVHITTESTINFO HitTest(POINT pt) const;
  void KeyDown(WPARAM key);

  // Owns the items. The sibling lists and caret_ hold plain handles, which have to be taken out
  // when an item goes.
  std::unordered_map<HTREEITEM, std::unique_ptr<TreeNode>> nodes_;
  std::vector<HTREEITEM> roots_;
  // Starts at 1 because a null handle means no item or the root. It counts up without reuse, so
  // the handle of a deleted item does not come to name a later one.
  std::uintptr_t nextHandle_ = 1;
  HTREEITEM caret_ = nullptr;
  // Not owned: TVM_SETIMAGELIST hands the old list back, and nothing here destroys it.
  HIMAGELIST images_ = nullptr;
  HIMAGELIST stateImages_ = nullptr;
  int top_ = 0;  // the first row shown
};

// Null for a null, unknown or deleted handle; the message handlers use this to turn such items
// away.
TreeNode* TreeViewControl::Node(HTREEITEM item) const {
  auto it = nodes_.find(item);
  return it == nodes_.end() ? nullptr : it->second.get();
}

// Changes just the fields named in the mask, for Insert and TVM_SETITEM alike. The text is copied,
// so the caller's buffer is free afterwards, and a null text leaves the old one. A selected state
// is ignored, since the caret is kept in caret_ and not in the item.
void TreeViewControl::SetFields(TreeNode& node, const TVITEM& item) {
  if ((item.mask & TVIF_TEXT) && item.pszText) node.text = item.pszText;
  if (item.mask & TVIF_IMAGE) node.image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) node.selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_PARAM) node.param = item.lParam;
  if ((item.mask & TVIF_STATE) && (item.stateMask & TVIS_EXPANDED)) node.expanded = (item.state & TVIS_EXPANDED) != 0;
}

BOOL TreeViewControl::GetFields(TVITEM& item) const {
  const TreeNode* node = Node(item.hItem);
  if (!node) return FALSE;
  if (item.mask & TVIF_TEXT) CopyTextToBuffer(node->text, item.pszText, item.cchTextMax);
  if (item.mask & TVIF_IMAGE) item.iImage = node->image;
  if (item.mask & TVIF_SELECTEDIMAGE) item.iSelectedImage = node->selectedImage;
  if (item.mask & TVIF_PARAM) item.lParam = node->param;
  if (item.mask & TVIF_CHILDREN) item.cChildren = node->children.empty() ? 0 : 1;
  if (item.mask & TVIF_STATE) {
    item.state = (node->expanded ? TVIS_EXPANDED : 0) | (item.hItem == caret_ ? TVIS_SELECTED : 0);
    // Bits not asked for are dropped: an expanded caret item queried with TVIS_SELECTED alone does
    // not report TVIS_EXPANDED.
    item.state &= item.stateMask;
  }
  return TRUE;
}

HTREEITEM TreeViewControl::Insert(const TVINSERTSTRUCT& insert) {
  // TVI_ROOT and null both mean a root item, stored as a null parent.
  HTREEITEM parent = insert.hParent == TVI_ROOT ? nullptr : insert.hParent;
  if (parent && !Node(parent)) return nullptr;
  auto node = std::make_unique<TreeNode>();
  node->parent = parent;
  // The text has to be in place before TVI_SORT compares it below.
  SetFields(*node, insert.item);
  std::vector<HTREEITEM>& siblings = SiblingsOf(parent);
  auto at = siblings.end();
  // TVI_SORT expects the siblings to be in order already; among those that compare equal the new
  // item comes last.
  if (insert.hInsertAfter == TVI_FIRST) {
    at = siblings.begin();
  } else if (insert.hInsertAfter == TVI_SORT) {
    // Before the first sibling whose text comes after the new one's.
    at = std::find_if(siblings.begin(), siblings.end(),
                      [&](HTREEITEM s) { return CompareNoCase(Node(s)->text, node->text) > 0; });
  } else if (insert.hInsertAfter != TVI_LAST && insert.hInsertAfter) {
    // An item that is not among these siblings puts the new one at the end.
    auto after = std::find(siblings.begin(), siblings.end(), insert.hInsertAfter);
    at = after == siblings.end() ? siblings.end() : after + 1;
  }
  auto handle = reinterpret_cast<HTREEITEM>(nextHandle_++);
  // Both the list and the map must hold the item before ScrollTo, which walks the rows and looks
  // up each handle without a check.
  siblings.insert(at, handle);
  nodes_.emplace(handle, std::move(node));
  ScrollTo(top_);
  return handle;
}

// Removes the whole branch, children first. If the caret was in it there is no caret afterwards,
// and the parent is not told. The caller has to call ScrollTo once the deletion is complete.
void TreeViewControl::Delete(HTREEITEM item) {
  TreeNode* node = Node(item);
  if (!node) return;
  // Walks a copy, because each call takes its child out of node->children.
  for (HTREEITEM child : std::vector<HTREEITEM>(node->children)) Delete(child);
  std::vector<HTREEITEM>& siblings = SiblingsOf(node->parent);
  siblings.erase(std::find(siblings.begin(), siblings.end(), item));
  if (caret_ == item) caret_ = nullptr;
  nodes_.erase(item);
}

// Null means there is no such item, or that the code is not one handled here.
HTREEITEM TreeViewControl::Next(WPARAM code, HTREEITEM item) const {
  const TreeNode* node = Node(item);
  // The next or previous item under the same parent; stepping past either end gives null.
  auto neighbour = [&](int step) -> HTREEITEM {
    if (!node) return nullptr;
    const std::vector<HTREEITEM>& siblings = node->parent ? Node(node->parent)->children : roots_;
    auto it = std::find(siblings.begin(), siblings.end(), item);
    const auto index = (it - siblings.begin()) + step;
    return index >= 0 && index < static_cast<long>(siblings.size()) ? siblings[static_cast<std::size_t>(index)]
                                                                     : nullptr;
  };
  // Steps through the expanded rows, whether or not they are scrolled into view. An item inside a
  // collapsed branch has index -1 and is refused first; otherwise a step of 1 would give row 0.
  auto visible = [&](int step) -> HTREEITEM {
    const std::vector<TreeRow> rows = Rows();
    const int index = RowIndex(item) + step;
    return RowIndex(item) >= 0 && index >= 0 && index < static_cast<int>(rows.size())
               ? rows[static_cast<std::size_t>(index)].item
               : nullptr;
  };
  switch (code) {
    case TVGN_ROOT:
      return roots_.empty() ? nullptr : roots_.front();
    case TVGN_NEXT:
      return neighbour(1);
    case TVGN_PREVIOUS:
      return neighbour(-1);
    case TVGN_PARENT:
      return node ? node->parent : nullptr;
    case TVGN_CHILD:
      // Null and TVI_ROOT stand for the root, whose first child is the first root item.
      if (item == TVI_ROOT || !item) return roots_.empty() ? nullptr : roots_.front();
      return node && !node->children.empty() ? node->children.front() : nullptr;
    case TVGN_FIRSTVISIBLE: {
      const std::vector<TreeRow> rows = Rows();
      return top_ < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(top_)].item : nullptr;
    }
    case TVGN_NEXTVISIBLE:
      return visible(1);
    case TVGN_PREVIOUSVISIBLE:
      return visible(-1);
    case TVGN_CARET:
      return caret_;
  }
  return nullptr;
}

bool TreeViewControl::HasNextSibling(HTREEITEM item) const {
  const TreeNode* node = Node(item);
  if (!node) return false;
  const std::vector<HTREEITEM>& siblings = node->parent ? Node(node->parent)->children : roots_;
  // back() needs a list that is not empty, and this one holds at least the item itself.
  return siblings.back() != item;
}

TVITEM TreeViewControl::Describe(HTREEITEM item) const {
  TVITEM record;
  record.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  record.hItem = item;
  record.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
  // A null or deleted item yields an empty record, with the mask cleared too.
  if (!GetFields(record)) record = TVITEM{};
  return record;
}

LRESULT TreeViewControl::Tell(UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem) const {
  HWND parent = Parent();
  if (!parent) return 0;
  NMTREEVIEW record;
  record.hdr.hwndFrom = Hwnd();
  record.hdr.idFrom = static_cast<UINT_PTR>(Id());
  record.hdr.code = code;
  record.action = action;
  record.itemOld = Describe(oldItem);
  record.itemNew = Describe(newItem);
  return SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&record));
}

// A double click carries the plain header, without items. An answer other than 0 keeps the control
// from acting on it.
LRESULT TreeViewControl::TellDoubleClick() const {
  HWND parent = Parent();
  if (!parent) return 0;
  NMHDR header{};
  header.hwndFrom = Hwnd();
  header.idFrom = static_cast<UINT_PTR>(Id());
  header.code = NM_DBLCLK;
  return SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&header));
}

// A null item clears the caret. An item that already has the caret succeeds without telling the
// parent.
BOOL TreeViewControl::Select(HTREEITEM item, UINT action) {
  if (item && !Node(item)) return FALSE;
  if (item == caret_) return TRUE;
  const HTREEITEM old = caret_;
  // Any answer but 0 is a refusal. The caret has not moved yet, so there is nothing to undo.
  if (Tell(TVN_SELCHANGING, action, old, item) != 0) return FALSE;
  // The parent may have deleted either item meanwhile.
  if (item && !Node(item)) return FALSE;
  // Stored before TVN_SELCHANGED, so that a parent asking for the caret in its handler gets the
  // new item.
  caret_ = item;
  if (item) EnsureVisible(item);
  Repaint();
  Tell(TVN_SELCHANGED, action, Node(old) ? old : nullptr, item);
  return TRUE;
}

// Opens or closes an item, with or without children, and sends the parent no notice of it.
BOOL TreeViewControl::Expand(HTREEITEM item, WPARAM code) {
  TreeNode* node = Node(item);
  if (!node) return FALSE;
  // The action sits in the low two bits; other flags in the code are ignored.
  switch (code & 3) {
    case TVE_COLLAPSE:
      node->expanded = false;
      break;
    case TVE_EXPAND:
      node->expanded = true;
      break;
    case TVE_TOGGLE:
      node->expanded = !node->expanded;
      break;
    default:
      return FALSE;
  }
  // A caret hidden by the collapse moves up to the item collapsed.
  if (!node->expanded && caret_ && RowIndex(caret_) < 0) caret_ = item;
  // A collapse can leave fewer rows than top_ assumes, so the old value is clamped again.
  ScrollTo(top_);
  return TRUE;
}

void TreeViewControl::EnsureVisible(HTREEITEM item) {
  // An item below a collapsed one has no row, so all its ancestors are opened before its index is
  // asked for.
  for (TreeNode* node = Node(item); node && node->parent; node = Node(node->parent))
    Node(node->parent)->expanded = true;
  const int row = RowIndex(item);
  int top = top_;
  if (row < top) top = row;
  // Scrolls no further than needed to make it the last full row: with 10 rows in view from 0, row
  // 12 gives 12 - 10 + 1 = 3.
  if (row >= top + VisibleRowCount()) top = row - VisibleRowCount() + 1;
  ScrollTo(top);
}

void TreeViewControl::ScrollTo(int top) {
  const int rows = static_cast<int>(Rows().size());
  const int page = VisibleRowCount();
  // With 30 rows and 10 in view the last top is 20; with 5 rows 5 - 10 is negative and the top
  // becomes 0.
  top_ = std::max(0, std::min(top, rows - page));
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // The range is inclusive, so it ends at the last row's index: 29 for 30 rows. With a page of 10
  // the bar then stops at 20, the same limit as above.
  info.nMax = std::max(0, rows - 1);
  info.nPage = static_cast<UINT>(page);
  info.nPos = top_;
  SetScrollInfo(Hwnd(), SB_VERT, &info, TRUE);
  Repaint();
}

void TreeViewControl::Scroll(WORD code) {
  SCROLLINFO info;
  // The thumb's position is read from the bar because WM_VSCROLL carries just 16 bits of it.
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(Hwnd(), SB_VERT, &info);
  // No value means the code calls for no move, and the view is left alone.
  if (const std::optional<int> top =
          RowAfterScroll(code, top_, VisibleRowCount(), info.nTrackPos, static_cast<int>(Rows().size())))
    ScrollTo(*top);
}

// Parents before their children, siblings in list order, and nothing below a collapsed item.
void TreeViewControl::AddRows(const std::vector<HTREEITEM>& items, int depth, std::vector<TreeRow>& rows) const {
  for (HTREEITEM item : items) {
    rows.push_back({item, depth});
    const TreeNode* node = Node(item);
    if (node->expanded) AddRows(node->children, depth + 1, rows);
  }
}

std::vector<TreeRow> TreeViewControl::Rows() const {
  std::vector<TreeRow> rows;
  AddRows(roots_, 0, rows);
  return rows;
}

// -1 for an item that is unknown or hidden in a collapsed branch.
int TreeViewControl::RowIndex(HTREEITEM item) const {
  const std::vector<TreeRow> rows = Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].item == item) return static_cast<int>(i);
  }
  return -1;
}

// The tallest of the font's height plus 2, the image's height plus 2, and 16. Images 16 high thus
// make rows of at least 18. It is never 0, so the divisions by it hold.
int TreeViewControl::RowHeight() const {
  int height = QFontMetrics(QtFont()).height() + 2;
  int cx = 0;
  int cy = 0;
  if (ImageList_GetIconSize(images_, &cx, &cy)) height = std::max(height, cy + 2);
  return std::max(height, 16);
}

// The number of indents before a row's image. With TVS_LINESATROOT and lines or buttons, root
// items are at level 1 and have a column for them; otherwise they are at level 0 and get neither.
int TreeViewControl::LevelOf(int depth) const {
  const bool rootDecorations = (Style() & TVS_LINESATROOT) && (Style() & (TVS_HASLINES | TVS_HASBUTTONS));
  return depth + (rootDecorations ? 1 : 0);
}

QRect TreeViewControl::ButtonRect(const TreeRow& row, int y) const {
  // The button stands in the column left of the image: at level 1 its centre is 0 * 19 + 9 = 9 and
  // it covers 5 to 13. At level 0 there is no such column, so callers check the level before using
  // the result.
  const int centreX = (LevelOf(row.depth) - 1) * kIndent + kIndent / 2;
  const int centreY = y + RowHeight() / 2;
  return QRect(centreX - kButtonSize / 2, centreY - kButtonSize / 2, kButtonSize, kButtonSize);
}

QRect TreeViewControl::ImageRect(const TreeRow& row, int y) const {
  int cx = 0;
  int cy = 0;
  // Without an image the rectangle has no width: the text starts at its left edge, and no point
  // lies in it.
  if (!ImageList_GetIconSize(images_, &cx, &cy)) return QRect(LevelOf(row.depth) * kIndent, y, 0, RowHeight());
  return QRect(LevelOf(row.depth) * kIndent, y + (RowHeight() - cy) / 2, cx, cy);
}

QRect TreeViewControl::TextRect(const TreeRow& row, int y) const {
  const QRect image = ImageRect(row, y);
  // At level 1 an image 16 wide covers 19 to 34, and the text's rectangle starts at 19 + 16 + 2 =
  // 37.
  const int left = image.left() + image.width() + (image.width() ? 2 : 0);
  const int width = QFontMetrics(QtFont()).horizontalAdvance(QString::fromStdString(Node(row.item)->text));
  return QRect(left, y, width + 2 * kTextPadding, RowHeight());
}

TVHITTESTINFO TreeViewControl::HitTest(POINT pt) const {
  TVHITTESTINFO info;
  info.pt = pt;
  info.flags = TVHT_NOWHERE;
  const std::vector<TreeRow> rows = Rows();
  // Above the client area is tested apart, because the division rounds towards zero and y = -5
  // would land in the row top_.
  const int index = pt.y < 0 ? -1 : top_ + pt.y / RowHeight();
  if (index < 0 || index >= static_cast<int>(rows.size()) || pt.x < 0) return info;
  const TreeRow& row = rows[static_cast<std::size_t>(index)];
  const int y = (index - top_) * RowHeight();
  info.hItem = row.item;
  const QPoint p(pt.x, pt.y);
  // The same conditions as in Paint, so a button that is not drawn cannot be hit.
  const bool hasButton = (Style() & TVS_HASBUTTONS) && LevelOf(row.depth) > 0 && !Node(row.item)->children.empty();
  // Two pixels more on each side make the 9 pixel button a target of 13.
  if (hasButton && ButtonRect(row, y).adjusted(-2, -2, 2, 2).contains(p)) {
    info.flags = TVHT_ONITEMBUTTON;
  } else if (ImageRect(row, y).contains(p)) {
    info.flags = TVHT_ONITEMICON;
  } else if (TextRect(row, y).contains(p)) {
    info.flags = TVHT_ONITEMLABEL;
  } else {
    // Beside the image and text the row is still named in hItem, so a double click there toggles
    // it while a single one does nothing.
    info.flags = pt.x < ImageRect(row, y).left() ? TVHT_ONITEMINDENT : TVHT_ONITEMRIGHT;
  }
  return info;
}

// Works on the rows as they were when the key came; each key makes at most one Select or Expand
// call, as its last step.
void TreeViewControl::KeyDown(WPARAM key) {
  const std::vector<TreeRow> rows = Rows();
  if (rows.empty()) return;
  // -1 without a caret; Up and Down then both lead to the first row.
  const int at = caret_ ? RowIndex(caret_) : -1;
  // Held to the first and last row, so at either end Up or Down selects the caret itself, which
  // Select treats as done.
  auto rowItem = [&](int index) {
    return rows[static_cast<std::size_t>(std::max(0, std::min(index, static_cast<int>(rows.size()) - 1)))].item;
  };
  const TreeNode* node = Node(caret_);
  switch (key) {
    case VK_UP:
      Select(rowItem(at < 0 ? 0 : at - 1), TVC_BYKEYBOARD);
      break;
    case VK_DOWN:
      Select(rowItem(at + 1), TVC_BYKEYBOARD);
      break;
    case VK_HOME:
      Select(rowItem(0), TVC_BYKEYBOARD);
      break;
    case VK_END:
      Select(rowItem(static_cast<int>(rows.size()) - 1), TVC_BYKEYBOARD);
      break;
    case VK_LEFT:
      // The first press closes an open item; the next one moves to its parent.
      if (node && node->expanded && !node->children.empty()) {
        Expand(caret_, TVE_COLLAPSE);
      } else if (node && node->parent) {
        Select(node->parent, TVC_BYKEYBOARD);
      }
      break;
    case VK_RIGHT:
      if (node && !node->children.empty()) {
        // The first press opens the item; the next one moves to its first child.
        if (!node->expanded) {
          Expand(caret_, TVE_EXPAND);
        } else {
          Select(node->children.front(), TVC_BYKEYBOARD);
        }
      }
      break;
    default:
      break;
  }
}

LRESULT TreeViewControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // Meaningful just for the messages that pass a handle in lParam; the others carry an address or
  // coordinates there.
  auto item = reinterpret_cast<HTREEITEM>(lParam);
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case TVM_INSERTITEM:
      return lParam ? reinterpret_cast<LRESULT>(Insert(*reinterpret_cast<const TVINSERTSTRUCT*>(lParam))) : 0;
    case TVM_DELETEITEM:
      if (item == TVI_ROOT || !item) {
        // A copy, since Delete takes each item out of roots_.
        for (HTREEITEM root : std::vector<HTREEITEM>(roots_)) Delete(root);
      } else {
        if (!Node(item)) return FALSE;
        Delete(item);
      }
      // Once after the whole branch has gone, rather than for each item in it.
      ScrollTo(top_);
      return TRUE;
    case TVM_EXPAND:
      return Expand(item, wParam);
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return FALSE;
      HTREEITEM wanted = nullptr;
      // On the way in the rectangle's first bytes hold the item's handle, as TreeItemRectQuery
      // packs it. Copying the bytes avoids reading a handle through a RECT, which may be less
      // strictly aligned.
      std::memcpy(&wanted, static_cast<const void*>(rect), sizeof wanted);
      const int index = Node(wanted) ? RowIndex(wanted) : -1;
      if (index < 0) return FALSE;
      // Negative for a row scrolled off the top; the rectangle is reported all the same. An item
      // in a collapsed branch has none and gives FALSE above.
      const int y = (index - top_) * RowHeight();
      QRect r(0, y, ClientSize().width(), RowHeight());
      // A nonzero wParam asks for the text's part alone. QRect::right() is one less than a RECT's
      // exclusive right edge, so the answer is built from the widths and heights.
      if (wParam) r = TextRect(Rows()[static_cast<std::size_t>(index)], y);
      *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
      return TRUE;
    }
    case TVM_GETCOUNT:
      // All items, including those in collapsed branches.
      return static_cast<LRESULT>(nodes_.size());
    case TVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? stateImages_ : images_);
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = wParam == TVSIL_STATE ? stateImages_ : images_;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      Repaint();
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(Next(wParam, item));
    case TVM_SELECTITEM:
      if (wParam != TVGN_CARET) return FALSE;
      return Select(item, TVC_UNKNOWN);
    case TVM_GETITEM:
      return lParam ? GetFields(*reinterpret_cast<TVITEM*>(lParam)) : FALSE;
    case TVM_SETITEM: {
      auto* record = reinterpret_cast<const TVITEM*>(lParam);
      TreeNode* node = record ? Node(record->hItem) : nullptr;
      if (!node) return FALSE;
      SetFields(*node, *record);
      Repaint();
      return TRUE;
    }
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!info) return 0;
      *info = HitTest(info->pt);
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!IsEnabled()) return 0;
      SetFocus(Hwnd());
      const POINT pt{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                     static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      // Taken before the parent hears of a double click. Should the parent delete the item, Expand
      // and Select find no node for the handle and do nothing.
      const TVHITTESTINFO hit = HitTest(pt);
      if (message == WM_LBUTTONDBLCLK && TellDoubleClick() != 0) return 0;
      // On the button single and double clicks both toggle, so two quick clicks count as two.
      // Elsewhere on the row the first click selects and the double click toggles.
      if (hit.flags == TVHT_ONITEMBUTTON || (message == WM_LBUTTONDBLCLK && hit.hItem)) {
        Expand(hit.hItem, TVE_TOGGLE);
      } else if (hit.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) {
        Select(hit.hItem, TVC_BYMOUSE);
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // Three rows a notch, upwards for a positive delta. Multiplying first lets part of a notch
      // count: a delta of 40 gives 3 * 40 / 120 = 1 row.
      ScrollTo(top_ - 3 * static_cast<short>(HIWORD(static_cast<std::uintptr_t>(wParam))) / WHEEL_DELTA);
      return 0;
    case WM_VSCROLL:
      Scroll(LOWORD(wParam));
      return 0;
    case WM_SIZE:
      // The new height changes the page: a window made taller at the end of the list moves top_
      // back to fill it.
      ScrollTo(top_);
      break;
    case WM_KEYDOWN:
      KeyDown(wParam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Repaint();
      break;
  }
  return Default(message, wParam, lParam);
}

// The scroll bars are drawn after the base's painting, in the widget's coordinates, around the
// client area.
void TreeViewControl::PaintWidget(QWidget* widget) {
  Control::PaintWidget(widget);
  QPainter painter(widget);
  const RECT client = ClientAreaInWidget(Hwnd());
  detail::PaintWindowScrollBars(painter, Hwnd(),
                                QRect(client.left, client.top, client.right - client.left, client.bottom - client.top));
}

void TreeViewControl::Paint(QPainter& painter) {
  const QSize size = ClientSize();
  painter.fillRect(QRect(QPoint(0, 0), size), QtColourOf(GetSysColor(COLOR_WINDOW)));
  const std::vector<TreeRow> rows = Rows();
  const int height = RowHeight();
  const DWORD style = Style();
  const QColor lineColour = QtColourOf(GetSysColor(COLOR_3DSHADOW));
  for (int index = top_; index < static_cast<int>(rows.size()); ++index) {
    const int y = (index - top_) * height;
    // A row cut off at the bottom is still painted.
    if (y >= size.height()) break;
    const TreeRow& row = rows[static_cast<std::size_t>(index)];
    const TreeNode* node = Node(row.item);
    const int level = LevelOf(row.depth);
    const QRect button = ButtonRect(row, y);
    if ((style & TVS_HASLINES) && level > 0) {
      // From the parent's line down to this row's middle, on to the image, and on down to the
      // next sibling.
      painter.setPen(QPen(lineColour, 1, Qt::DotLine));
      const int x = button.center().x();
      const int middle = y + height / 2;
      // Nothing lies above the very first row, so its line starts at the middle.
      const bool first = row.depth == 0 && index == 0;
      painter.drawLine(x, first ? middle : y, x, middle);
      painter.drawLine(x, middle, level * kIndent - 1, middle);
      if (HasNextSibling(row.item)) painter.drawLine(x, middle, x, y + height);
      // The lines of the ancestors that have siblings still to come.
      int ancestorLevel = level - 1;
      // With root lines a row of depth 2 is at level 3: its parent's line is at 1 * 19 + 9 = 28
      // and its grandparent's at 9. The walk stops at level 0, which has no column.
      for (HTREEITEM up = node->parent; up && ancestorLevel > 0; up = Node(up)->parent, --ancestorLevel) {
        const int ax = (ancestorLevel - 1) * kIndent + kIndent / 2;
        if (HasNextSibling(up)) painter.drawLine(ax, y, ax, y + height);
      }
    }
    if ((style & TVS_HASBUTTONS) && level > 0 && !node->children.empty()) {
      painter.setPen(QPen(lineColour, 1));
      // Clears the dotted lines that cross the button, so it has to come after them.
      painter.fillRect(button, QtColourOf(GetSysColor(COLOR_WINDOW)));
      painter.drawRect(button.adjusted(0, 0, -1, -1));
      painter.setPen(QtColourOf(GetSysColor(COLOR_WINDOWTEXT)));
      const QPoint c = button.center();
      // The bar alone is a minus; the upright added for a collapsed item makes it a plus.
      painter.drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
      if (!node->expanded) painter.drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
    }
    const bool selected = row.item == caret_;
    const QImage image = ImageOfImageList(images_, selected ? node->selectedImage : node->image);
    if (!image.isNull()) painter.drawImage(ImageRect(row, y).topLeft(), image);
    const QRect text = TextRect(row, y);
    QColor textColour = QtColourOf(GetSysColor(IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // Without the focus a selected item's text is marked just with TVS_SHOWSELALWAYS; otherwise
    // its selected image is the one sign of it.
    if (selected && HasFocus()) {
      painter.fillRect(text, QtColourOf(GetSysColor(COLOR_HIGHLIGHT)));
      textColour = QtColourOf(GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (selected && (style & TVS_SHOWSELALWAYS)) {
      painter.fillRect(text, QtColourOf(GetSysColor(COLOR_BTNFACE)));
    }
    painter.setPen(textColour);
    painter.drawText(text.adjusted(kTextPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(node->text));
  }
}

std::unique_ptr<Control> MakeTreeView(HWND hwnd) { return std::make_unique<TreeViewControl>(hwnd); }

LRESULT TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeTreeView);
}

}  // namespace

// Makes the rectangle to pass to TVM_GETITEMRECT, with the handle in its first bytes; the answer
// overwrites it. The assertion ensures that a handle fits.
RECT TreeItemRectQuery(HTREEITEM item) {
  static_assert(sizeof(RECT) >= sizeof(HTREEITEM));
  RECT rect{};
  std::memcpy(static_cast<void*>(&rect), &item, sizeof item);
  return rect;
}

// Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN, and the parent would
// get no NM_DBLCLK.
void RegisterTreeViewClass() { RegisterControlClass(WC_TREEVIEW, TreeViewProc, CS_DBLCLKS); }

}  // namespace platform
