/*
 * Drives the tree-view control purely through window messages and checks its replies, what it
 * tells its parent, and the pixels it draws. Each test gets a fresh parent window and an empty
 * tree from the fixture, whose helpers wrap the insert, walk, read and select messages. The
 * parent's handler turns WM_NOTIFY records into a list of notes and can refuse a caret move, so a
 * test can compare the tree's state with the order and content of what was sent.
 */
#include "platform/win/tree_view_control.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/render_window.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/standard_controls.h"
#include "platform/win/window.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_scroll_bars.h"

namespace {

using platform::testing::RecordingWindow;

// What the parent was told through WM_NOTIFY, copied while the record lives.
struct TreeNote {
  UINT code;
  UINT action;
  HTREEITEM oldItem;
  HTREEITEM newItem;
  LPARAM newParam;
};

class TreeViews : public ::testing::Test {
 protected:
  // The class must be registered before CreateWindowEx names it.
  void SetUp() override {
    platform::RegisterStandardControls();
    MoveWindow(parent.hwnd(), 0, 0, 300, 300, FALSE);
    parent.SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != WM_NOTIFY) return DefWindowProc(hwnd, message, wParam, lParam);
      const auto* record = reinterpret_cast<const NMTREEVIEW*>(lParam);
      EXPECT_EQ(record->hdr.hwndFrom, tree);
      EXPECT_EQ(record->hdr.idFrom, 100u);
      notes.push_back({record->hdr.code, record->action, record->itemOld.hItem, record->itemNew.hItem,
                       record->itemNew.lParam});
      // The refusal answers TVN_SELCHANGING alone; other codes get 0, which for NM_DBLCLK leaves
      // the tree to do its own part.
      return record->hdr.code == TVN_SELCHANGING ? refuse : 0;
    });
    // The menu argument carries the child's id, 100, which the handler expects back in idFrom.
    tree = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                          10, 10, 200, 200, parent.hwnd(), reinterpret_cast<HMENU>(100), nullptr, nullptr);
  }

  // The selected image is always the one after the given image, so image 4 gives 5; the drawing
  // test depends on this to tell the selected item from the others. Null comes back when the tree
  // refuses the insertion.
  HTREEITEM Insert(HTREEITEM under, HTREEITEM after, const char* text, LPARAM data = 0, int image = 0) {
    TVINSERTSTRUCT insert;
    insert.hParent = under;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = image + 1;
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
  }
  // The item is passed as null for codes that concern the whole tree, such as TVGN_ROOT,
  // TVGN_CARET and TVGN_FIRSTVISIBLE.
  HTREEITEM Next(WPARAM code, HTREEITEM item) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  // Takes the first child, then follows TVGN_NEXT until null, so the texts come in sibling order.
  // TVI_ROOT lists the root items.
  std::vector<std::string> Children(HTREEITEM item) const {
    std::vector<std::string> texts;
    for (HTREEITEM c = Next(TVGN_CHILD, item); c; c = Next(TVGN_NEXT, c)) texts.push_back(Text(c));
    return texts;
  }
  std::string Text(HTREEITEM item, int size = 64) const {
    // Filled with 'x' rather than zeros, so the terminating NUL has to come from the control. The
    // extra byte lies beyond the size the control is told.
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, 'x');
    TVITEM record;
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = buffer.data();
    record.cchTextMax = size;
    // A refused handle gives a marker text, which keeps it apart from an item whose text is empty.
    if (!SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record))) return "<err>";
    return buffer.data();
  }
  BOOL Select(HTREEITEM item) {
    return static_cast<BOOL>(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
  }

  RecordingWindow parent;
  HWND tree = nullptr;
  std::vector<TreeNote> notes;
  // The parent's answer to TVN_SELCHANGING: 0 lets the caret move, anything else holds it.
  LRESULT refuse = 0;
};

TEST_F(TreeViews, InsertsAtTheRootLastFirstAndInAlphabeticalPlace) {
  HTREEITEM europe = Insert(TVI_ROOT, TVI_LAST, "Europe");
  HTREEITEM asia = Insert(nullptr, TVI_LAST, "Asia");
  Insert(TVI_ROOT, TVI_FIRST, "Africa");
  // Europe stays before Asia: only TVI_SORT looks at the alphabet.
  EXPECT_EQ(Children(TVI_ROOT), (std::vector<std::string>{"Africa", "Europe", "Asia"}));
  EXPECT_EQ(Next(TVGN_ROOT, nullptr), Next(TVGN_CHILD, TVI_ROOT));
  // The lower-case "austria" tests that case is ignored: compared by bytes, 'a' sorts after 'Z'
  // and it would end up behind "Zulu".
  for (const char* name : {"Hungary", "austria", "Germany", "Belgium", "Zulu"}) Insert(europe, TVI_SORT, name);
  EXPECT_EQ(Children(europe), (std::vector<std::string>{"austria", "Belgium", "Germany", "Hungary", "Zulu"}));
  HTREEITEM last = Insert(europe, TVI_LAST, "Albania");
  EXPECT_EQ(Children(europe).back(), "Albania");
  EXPECT_EQ(Next(TVGN_PARENT, last), europe);
  // A root item's parent is reported as null, not as TVI_ROOT.
  EXPECT_EQ(Next(TVGN_PARENT, europe), nullptr);
  EXPECT_EQ(Insert(reinterpret_cast<HTREEITEM>(0x7777), TVI_LAST, "nowhere"), nullptr);
  // Three root items, five sorted ones and "Albania" make 9; the insertion under an unknown parent
  // added nothing.
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 9);
  (void)asia;
}

TEST_F(TreeViews, ItemsGiveBackTheirFieldsAndWhetherTheyHaveChildren) {
  // Needs more than 32 bits: cut to 32 it would come back as 0x56789ABC.
  const LPARAM wide = static_cast<LPARAM>(0x123456789ABCLL);  // pointer-sized data
  HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, "Zone", wide, 4);
  HTREEITEM leaf = Insert(root, TVI_LAST, "Caf\xC3\xA9 sector");
  TVITEM record;
  record.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
  record.hItem = root;
  ASSERT_TRUE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record)));
  EXPECT_EQ(record.lParam, wide);
  EXPECT_EQ(record.iImage, 4);
  EXPECT_EQ(record.iSelectedImage, 5);
  EXPECT_EQ(record.cChildren, 1);
  record.hItem = leaf;
  ASSERT_TRUE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record)));
  EXPECT_EQ(record.cChildren, 0);
  // A short buffer never cuts a character in two.
  EXPECT_EQ(Text(leaf, 5), "Caf");
  // The text up to the accented letter takes 5 bytes, as that letter is two in UTF-8, so 6 just
  // holds it with the NUL. With 5 there is room for 4 bytes, which would split the letter, so the
  // control stops after "Caf".
  EXPECT_EQ(Text(leaf, 6), "Caf\xC3\xA9");
  // A deleted item's handle is refused, its children's too.
  ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(root)));
  EXPECT_EQ(Text(root), "<err>");
  EXPECT_EQ(Text(leaf), "<err>");
  // The one deletion removed the leaf along with its parent.
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);
}

TEST_F(TreeViews, TheCaretMovesAfterAskingTheParentAndShowsItsItem) {
  HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, "Root", 1);
  HTREEITEM branch = Insert(root, TVI_LAST, "Branch", 2);
  HTREEITEM leaf = Insert(branch, TVI_LAST, "Leaf", 3);
  EXPECT_EQ(Next(TVGN_CARET, nullptr), nullptr);
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, root), nullptr);  // collapsed
  ASSERT_TRUE(Select(leaf));
  EXPECT_EQ(Next(TVGN_CARET, nullptr), leaf);
  // Its ancestors were expanded to show it.
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, root), branch);
  // The handler records every WM_NOTIFY, so exactly two notes also means that expanding the
  // ancestors told the parent nothing.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].code, TVN_SELCHANGING);
  EXPECT_EQ(notes[1].code, TVN_SELCHANGED);
  EXPECT_EQ(notes[1].oldItem, nullptr);
  EXPECT_EQ(notes[1].newItem, leaf);
  EXPECT_EQ(notes[1].newParam, 3);
  // A move asked for by message is neither mouse nor keyboard.
  EXPECT_EQ(notes[1].action, TVC_UNKNOWN);
  // A parent that answers TVN_SELCHANGING with non-zero keeps the caret.
  refuse = 1;
  notes.clear();
  EXPECT_FALSE(Select(root));
  EXPECT_EQ(Next(TVGN_CARET, nullptr), leaf);
  // Only TVN_SELCHANGING was sent: after a refusal TVN_SELCHANGED does not follow.
  ASSERT_EQ(notes.size(), 1u);
  refuse = 0;
  // Collapsing hides the caret's item: the caret moves up to the item collapsed.
  SendMessage(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(branch));
  EXPECT_EQ(Next(TVGN_CARET, nullptr), branch);
  // Deleting the caret's item leaves nothing selected.
  SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(branch));
  EXPECT_EQ(Next(TVGN_CARET, nullptr), nullptr);
}

TEST_F(TreeViews, ClicksAndArrowKeysSelectAndExpand) {
  HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, "Root");
  HTREEITEM a = Insert(root, TVI_LAST, "Alpha");
  Insert(root, TVI_LAST, "Bravo");
  // The reply overwrites the handle held in the rectangle, so a new query has to be built for each
  // call.
  RECT rect = platform::TreeItemRectQuery(root);
  ASSERT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
  const int middle = (rect.top + rect.bottom) / 2;
  // The button left of the text toggles the branch; the text selects.
  TVHITTESTINFO hit;
  hit.pt = POINT{rect.left - 10, middle};
  // Asserted rather than expected, because the click below uses the same point and means nothing
  // if it misses the button.
  ASSERT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), root);
  ASSERT_EQ(hit.flags, TVHT_ONITEMBUTTON);
  SendMessage(tree, WM_LBUTTONDOWN, 1, MAKELONG(hit.pt.x, hit.pt.y));
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, root), a);
  // Toggling through the button opens the branch without moving the caret.
  EXPECT_EQ(Next(TVGN_CARET, nullptr), nullptr);
  SendMessage(tree, WM_LBUTTONDOWN, 1, MAKELONG(rect.left + 3, middle));
  EXPECT_EQ(Next(TVGN_CARET, nullptr), root);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back().action, TVC_BYMOUSE);
  SendMessage(tree, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Next(TVGN_CARET, nullptr), a);
  EXPECT_EQ(notes.back().action, TVC_BYKEYBOARD);
  // End goes to the last visible row, which is "Bravo" while the root is open.
  SendMessage(tree, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(Text(Next(TVGN_CARET, nullptr)), "Bravo");
  SendMessage(tree, WM_KEYDOWN, VK_LEFT, 0);  // a leaf: to its parent
  EXPECT_EQ(Next(TVGN_CARET, nullptr), root);
  SendMessage(tree, WM_KEYDOWN, VK_LEFT, 0);  // an open branch: closed
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, root), nullptr);
  // The first Right opens the closed root and leaves the caret there; the second steps to its
  // first child.
  SendMessage(tree, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessage(tree, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Next(TVGN_CARET, nullptr), a);
}

TEST_F(TreeViews, ScrollsRowsThatDoNotFitWithItsVerticalBar) {
  // Made lower so that 31 rows cannot fit.
  MoveWindow(tree, 10, 10, 200, 100, FALSE);
  HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, "Waypoints");
  std::vector<HTREEITEM> items;
  for (int i = 0; i < 30; ++i) items.push_back(Insert(root, TVI_LAST, ("Point " + std::to_string(i)).c_str()));
  EXPECT_EQ(GetWindowLong(tree, GWL_STYLE) & WS_VSCROLL, 0);  // one row only: nothing to scroll
  SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  EXPECT_NE(GetWindowLong(tree, GWL_STYLE) & WS_VSCROLL, 0);
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(tree, SB_VERT, &info));
  // nMax is the index of the last row: the root is row 0 and the 30 points are rows 1 to 30.
  EXPECT_EQ(info.nMax, 30);
  const int page = static_cast<int>(info.nPage);
  ASSERT_GT(page, 2);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE, nullptr), root);
  SendMessage(tree, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE, nullptr), items[0]);
  SendMessage(tree, WM_VSCROLL, SB_BOTTOM, 0);
  // At the bottom the top row is 31 - page, and row r is items[r - 1] because the root takes row
  // 0. With a page of 6, the top row is 25, which is items[24].
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE, nullptr), items[static_cast<std::size_t>(31 - page - 1)]);
  EXPECT_EQ(GetScrollPos(tree, SB_VERT), 31 - page);
  // Selecting an item above the rows shown brings it into view.
  Select(items[2]);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE, nullptr), items[2]);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::RenderWindow(tree).save(QString(folder) + "/tree_view_scrolled.png");
  // Collapsing leaves nothing to scroll again.
  SendMessage(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(root));
  // The old scroll position, row 3, no longer exists once a single row is left, so the tree has to
  // go back to the top.
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE, nullptr), root);
  EXPECT_EQ(GetWindowLong(tree, GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(TreeViews, DrawsTheNormalImageListAndTheSelectedItem) {
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
  // Image 0 green, image 1 red, over a magenta see-through key.
  QImage strip(32, 16, QImage::Format_RGB32);
  strip.fill(QColor(255, 0, 255));
  // Each 16-pixel cell gets an 8 by 8 square in its middle, leaving a border 4 pixels wide in the
  // key colour to test the transparency.
  for (int y = 4; y < 12; ++y) {
    for (int x = 4; x < 12; ++x) {
      strip.setPixel(x, y, qRgb(0, 160, 0));
      strip.setPixel(16 + x, y, qRgb(200, 0, 0));
    }
  }
  HBITMAP bitmap = CreateBitmap(32, 16, 1, 32, nullptr);
  SetBitmapBits(bitmap, 32 * 16 * 4, strip.constBits());
  // The result is the index of the first image added; the 32-pixel strip is cut into two images of
  // 16.
  ASSERT_EQ(ImageList_AddMasked(images, bitmap, RGB(255, 0, 255)), 0);
  ASSERT_EQ(ImageList_GetImageCount(images), 2);
  EXPECT_EQ(SendMessage(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images)), 0);
  EXPECT_EQ(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0), reinterpret_cast<LRESULT>(images));
  HTREEITEM root = Insert(TVI_ROOT, TVI_LAST, "Airspace", 0, 0);
  HTREEITEM leaf = Insert(root, TVI_LAST, "Control zone", 0, 0);
  Insert(root, TVI_LAST, "Danger area", 0, 0);
  // The tree lacks TVS_SHOWSELALWAYS, so by the Win32 rule its selection is sure to be highlighted
  // only while it has the focus.
  SetFocus(tree);
  // Selecting the leaf also opens the root, without which the leaf would have no row to measure or
  // draw.
  Select(leaf);
  RECT label = platform::TreeItemRectQuery(leaf);
  ASSERT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)));
  const QImage shot = platform::testing::RenderWindow(tree);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) shot.save(QString(folder) + "/tree_view.png");
  const int middle = (label.top + label.bottom) / 2;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // Sampled close to the label's top right corner, to keep clear of the letters.
  EXPECT_EQ(shot.pixel(label.right - 2, label.top + 1), qRgb(GetRValue(highlight), GetGValue(highlight),
                                                             GetBValue(highlight)));
  // The selected item shows its selected image (red), the others their image (green), on the
  // window's colour where the key colour was.
  EXPECT_EQ(shot.pixel(label.left - 2 - 8, middle), qRgb(200, 0, 0));
  RECT rootLabel = platform::TreeItemRectQuery(root);
  ASSERT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rootLabel)));
  // The image ends 2 pixels before the text, so 8 further left is its column 8, inside the square
  // that covers columns 4 to 11.
  EXPECT_EQ(shot.pixel(rootLabel.left - 2 - 8, (rootLabel.top + rootLabel.bottom) / 2), qRgb(0, 160, 0));
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // 15 pixels back from the image's right edge is column 1, in the key-coloured border.
  EXPECT_EQ(shot.pixel(rootLabel.left - 2 - 15, rootLabel.top + 1),
            qRgb(GetRValue(window), GetGValue(window), GetBValue(window)));
  // A null list clears it.
  EXPECT_EQ(SendMessage(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, 0), reinterpret_cast<LRESULT>(images));
  EXPECT_EQ(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
  // The test owns the list and the bitmap, and frees the list only after the tree has let go of
  // it.
  ImageList_Destroy(images);
  DeleteObject(bitmap);
}

}  // namespace
