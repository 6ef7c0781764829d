/*
 * Tests the list view control by sending it window messages and checking the replies, the notices
 * its parent receives and the pixels it paints. A fixture supplies a recording parent window and
 * small wrappers that pack and unpack the message structures, so most tests create a filled list,
 * change it through the wrappers and read it back the same way. Tests that paint show the parent
 * first, then render the list into an image and sample pixels at positions taken from the
 * control's own item rectangles. Expected coordinates follow from the column widths the fixture
 * uses, so changing those widths breaks numbers throughout the tests.
 */
#include "platform/win/list_view.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/render_window.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/image_list.h"
#include "platform/win/message_queue.h"
#include "platform/win/owner_draw.h"
#include "platform/win/pointer.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/window_scroll_bars.h"
#include "platform/win/standard_controls.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"

namespace {

using platform::testing::RecordingWindow;

class ListViews : public ::testing::Test {
 protected:
  // The window class must be registered before Make can create a WC_LISTVIEW window.
  void SetUp() override { platform::RegisterStandardControls(); }
  // The list is a visible child of the fixture's parent with control id 100, the id the
  // notification test expects in idFrom. It only appears on screen once a test shows the parent.
  HWND Make(DWORD style, int width = 300, int height = 200) {
    return CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, parent.hwnd(),
                          reinterpret_cast<HMENU>(100), nullptr, nullptr);
  }
  // Returns the index the control chose, which can differ from the one asked for: a position past
  // the end is appended.
  static int AddColumn(HWND list, int at, const char* heading, int fmt, int width) {
    LVCOLUMN column;
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(heading);
    column.fmt = fmt;
    column.cx = width;
    return static_cast<int>(SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&column)));
  }
  static int AddRow(HWND list, int at, const char* text, LPARAM param, int image = 0) {
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<char*>(text);
    item.iImage = image;
    item.lParam = param;
    return static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
  }
  // The row travels in wParam, so the structure needs only the column and the text.
  static void SetText(HWND list, int row, int column, const char* text) {
    LVITEM item;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  static std::string Text(HWND list, int row, int column) {
    // The buffer starts as "?" so that a message that writes nothing can be told from a cell whose
    // text is really empty.
    char buffer[64] = "?";
    LVITEM item;
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  // Only bits set in mask change, and each takes its value from state; state 0 with a mask
  // therefore clears those bits. Row -1 addresses every row, and the step through INT_PTR widens
  // it with its sign, so it arrives as -1 at pointer size.
  static void SetState(HWND list, int row, UINT state, UINT mask) {
    LVITEM item;
    item.state = state;
    item.stateMask = mask;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(static_cast<INT_PTR>(row)), reinterpret_cast<LPARAM>(&item));
  }
  static UINT State(HWND list, int row) {
    // The wide mask returns the row's other low state bits too, so comparing with a single flag
    // also proves that no other one is set.
    return static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), 0xFFFF));
  }
  // Walks the selection by feeding each row found back in as the next start. The search begins
  // after the start row, so -1 makes row 0 eligible. With rows 2, 5 and 7 selected, the starts -1,
  // 2, 5 and 7 give 2, 5, 7 and then -1, which ends the loop.
  static std::vector<int> Selected(HWND list) {
    std::vector<int> rows;
    for (int i = -1; (i = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(static_cast<INT_PTR>(i)),
                                                      LVNI_SELECTED))) >= 0;)
      rows.push_back(i);
    return rows;
  }
  // The LVIR code goes in through the rectangle's left member and is overwritten by the answer. A
  // refused request fails the test here, so tests that expect a refusal send the message
  // themselves.
  static RECT ItemRect(HWND list, int row, int code) {
    RECT r{code, 0, 0, 0};
    EXPECT_TRUE(SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)));
    return r;
  }
  static RECT SubItemRect(HWND list, int row, int column, int code) {
    // On the way in, left carries the LVIR code and top the column; both are replaced by the
    // result.
    RECT r{code, column, 0, 0};
    EXPECT_TRUE(SendMessage(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)));
    return r;
  }
  // Three columns, left, right and centred, and rows "r0".."r<n-1>" with params 100 + i.
  HWND Filled(DWORD style, int rows) {
    HWND list = Make(LVS_REPORT | style);
    // Widths 80, 60 and 70 put the column edges at 0, 80, 140 and 210, which the rectangle and
    // pixel checks rely on.
    AddColumn(list, 0, "Name", LVCFMT_LEFT, 80);
    AddColumn(list, 1, "Size", LVCFMT_RIGHT, 60);
    AddColumn(list, 2, "Kind", LVCFMT_CENTER, 70);
    // The temporary string lives until the end of the full expression, so its text is still valid
    // while the insert message is handled.
    for (int i = 0; i < rows; ++i) AddRow(list, i, ("r" + std::to_string(i)).c_str(), 100 + i);
    return list;
  }
  // Built anew with the fixture for each test, before SetUp runs, and it outlives the test body.
  RecordingWindow parent;
};

TEST_F(ListViews, ColumnsTheirWidthsAndTheHeadersCount) {
  HWND list = Make(LVS_REPORT);
  EXPECT_EQ(AddColumn(list, 0, "Name", LVCFMT_LEFT, 80), 0);
  EXPECT_EQ(AddColumn(list, 5, "Size", LVCFMT_RIGHT, 60), 1);  // past the end: appended
  // Inserting at 1 pushes "Size" from column 1 to column 2, which is why the width of column 2 is
  // 60 below.
  EXPECT_EQ(AddColumn(list, 1, "Kind", LVCFMT_CENTER, 70), 1);
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 2, 0), 60);
  EXPECT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(45, 0)));
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 2, 0), 45);
  // With three columns, index 3 is the first invalid one: setting its width is refused and reading
  // it gives 0.
  EXPECT_FALSE(SendMessage(list, LVM_SETCOLUMNWIDTH, 3, MAKELPARAM(45, 0)));
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 3, 0), 0);
  LVCOLUMN column;
  char heading[16] = "";
  column.mask = LVCF_FMT | LVCF_TEXT;
  column.pszText = heading;
  column.cchTextMax = sizeof heading;
  ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMN, 1, reinterpret_cast<LPARAM>(&column)));
  EXPECT_EQ(column.fmt, LVCFMT_CENTER);
  EXPECT_STREQ(heading, "Kind");
  HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  ASSERT_TRUE(header);
  EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
  // Outside report mode there is no header.
  EXPECT_FALSE(SendMessage(Make(LVS_LIST), LVM_GETHEADER, 0, 0));
}

TEST_F(ListViews, ItemsKeepTextsImagesAndPointerSizedData) {
  HWND list = Filled(0, 0);
  // Only the addresses matter, as two distinct pointer values to store as row data.
  static int objects[2];
  const auto first = reinterpret_cast<LPARAM>(&objects[0]);
  const auto second = reinterpret_cast<LPARAM>(&objects[1]);
  const LPARAM wide = static_cast<LPARAM>(0x7FEDCBA987654321LL);  // beyond 32 bits
  EXPECT_TRUE(SendMessage(list, LVM_SETITEMCOUNT, 1000, 0));
  EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);  // room only
  EXPECT_EQ(AddRow(list, 0, "a", first), 0);
  EXPECT_EQ(AddRow(list, 9, "c", wide, 1), 1);  // past the end: appended
  // Goes in before "c", which moves to row 2; the rows now read a, b, c.
  EXPECT_EQ(AddRow(list, 1, "b", second), 1);
  SetText(list, 1, 2, "kind b");
  EXPECT_EQ(Text(list, 1, 0), "b");
  EXPECT_EQ(Text(list, 1, 1), "");  // never set
  EXPECT_EQ(Text(list, 1, 2), "kind b");
  LVITEM item;
  item.mask = LVIF_PARAM | LVIF_IMAGE;
  item.iItem = 2;
  ASSERT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(item.lParam, wide);
  EXPECT_EQ(item.iImage, 1);

  LVFINDINFO find;
  find.flags = LVFI_PARAM;
  find.lParam = second;
  // Start -1 searches from row 0. The start row itself is left out, so the next search, from row
  // 1, misses the match on row 1.
  EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 1);
  EXPECT_EQ(SendMessage(list, LVM_FINDITEM, 1, reinterpret_cast<LPARAM>(&find)), -1);  // searches after the start
  find.lParam = wide;
  EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 2);

  // The remaining rows move up with their cell texts: "b" becomes row 0 and "c" row 1, so index 2
  // no longer exists.
  EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 0, 0));
  EXPECT_FALSE(SendMessage(list, LVM_DELETEITEM, 2, 0));
  EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(Text(list, 0, 2), "kind b");
  find.lParam = first;
  EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), -1);
}

TEST_F(ListViews, SelectionAndFocusStates) {
  HWND list = Filled(0, 8);
  for (int row : {2, 5, 7}) SetState(list, row, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Selected(list), (std::vector<int>{2, 5, 7}));
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
  SetState(list, 5, 0, LVIS_SELECTED);
  EXPECT_EQ(Selected(list), (std::vector<int>{2, 7}));
  // One row has the focus at most; the state mask leaves other bits alone.
  SetState(list, 2, LVIS_FOCUSED, LVIS_FOCUSED);
  SetState(list, 4, LVIS_FOCUSED, LVIS_FOCUSED);
  EXPECT_EQ(State(list, 2), LVIS_SELECTED);
  EXPECT_EQ(State(list, 4), LVIS_FOCUSED);
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 4);
  // Row 2 is still selected, but the mask asks only about the focus, so the answer is 0.
  EXPECT_EQ(SendMessage(list, LVM_GETITEMSTATE, 2, LVIS_FOCUSED), 0);
  // Deleting a row moves the later rows' states with them.
  SendMessage(list, LVM_DELETEITEM, 2, 0);
  // Rows 2 and 7 were selected. The deleted row takes its selection with it, and row 7 becomes row
  // 6.
  EXPECT_EQ(Selected(list), (std::vector<int>{6}));
  SetState(list, -1, 0, LVIS_SELECTED);  // every row
  EXPECT_TRUE(Selected(list).empty());

  HWND single = Filled(LVS_SINGLESEL, 3);
  SetState(single, 0, LVIS_SELECTED, LVIS_SELECTED);
  // With LVS_SINGLESEL, selecting row 2 drops the selection of row 0.
  SetState(single, 2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Selected(single), (std::vector<int>{2}));
}

// The parent hears of each row whose state changed, after the change, with both states.
TEST_F(ListViews, StateChangesAreToldToTheParent) {
  HWND list = Filled(0, 4);
  struct Change {
    int row;
    UINT before;
    UINT after;
    // The selected count read while the notice is being handled, which shows whether the control
    // had already applied the change.
    int selectedThen;
  };
  std::vector<Change> changes;
  parent.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // The message is tested first, because lParam points to a notification structure only for
    // WM_NOTIFY.
    if (message == WM_NOTIFY && change->hdr.code == LVN_ITEMCHANGED) {
      EXPECT_EQ(change->hdr.hwndFrom, list);
      EXPECT_EQ(change->hdr.idFrom, 100u);
      EXPECT_EQ(change->uChanged, LVIF_STATE);
      changes.push_back({change->iItem, change->uOldState, change->uNewState,
                         static_cast<int>(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0))});
      return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);  // no change, no notice
  SetState(list, 3, LVIS_SELECTED, LVIS_SELECTED);
  // Rows 0 and 2 were not selected, so clearing every row tells only of rows 1 and 3, bringing the
  // total to four notices.
  SetState(list, -1, 0, LVIS_SELECTED);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].row, 1);
  EXPECT_EQ(changes[0].before, 0u);
  EXPECT_EQ(changes[0].after, LVIS_SELECTED);
  EXPECT_EQ(changes[0].selectedThen, 1);
  EXPECT_EQ(changes[1].row, 3);
  EXPECT_EQ(changes[2].row, 1);
  EXPECT_EQ(changes[2].after, 0u);
  EXPECT_EQ(changes[3].row, 3);
  EXPECT_EQ(changes[3].selectedThen, 0) << "told after every row changed";
  // The handler holds references to this test's locals while the parent lives on, so it is
  // detached before they go out of scope.
  parent.SetHandler(nullptr);
}

TEST_F(ListViews, RowAndCellRectangles) {
  HWND list = Filled(0, 3);
  const RECT bounds = ItemRect(list, 1, LVIR_BOUNDS);
  const int rowHeight = bounds.bottom - bounds.top;
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.right, 210);  // the columns' widths together
  EXPECT_GT(bounds.top, 0);      // below the header
  EXPECT_EQ(ItemRect(list, 2, LVIR_BOUNDS).top, bounds.bottom);
  // Establishes that the text alone needs less than 20 pixels, so the height of 20 measured later
  // must come from the images.
  EXPECT_LT(rowHeight, 20);
  const RECT label = ItemRect(list, 1, LVIR_LABEL);
  EXPECT_EQ(label.left, 0);  // no image list
  EXPECT_EQ(label.right, 80);
  // Column 0's bounds span the row; the others their own column.
  const RECT zero = SubItemRect(list, 1, 0, LVIR_BOUNDS);
  EXPECT_EQ(zero.right, 210);
  const RECT size = SubItemRect(list, 1, 1, LVIR_BOUNDS);
  EXPECT_EQ(size.left, 80);
  EXPECT_EQ(size.right, 140);
  EXPECT_EQ(size.top, bounds.top);
  // Column 3 and, below, row 3 are each one past the last, and both requests must be refused.
  RECT none{LVIR_BOUNDS, 3, 0, 0};
  EXPECT_FALSE(SendMessage(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&none)));
  RECT gone{LVIR_BOUNDS, 0, 0, 0};
  EXPECT_FALSE(SendMessage(list, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&gone)));

  // A small image list of 20-pixel images makes the rows 20 high and moves the label right.
  HIMAGELIST images = ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(1222), 20, 10, RGB(128, 128, 0));
  ASSERT_TRUE(images);
  EXPECT_EQ(ImageList_GetImageCount(images), 2);
  // The reply is the image list set before, which is null the first time.
  EXPECT_FALSE(SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images)));
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessage(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)), images);
  const RECT tall = ItemRect(list, 1, LVIR_BOUNDS);
  EXPECT_EQ(tall.bottom - tall.top, 20);
  const RECT icon = ItemRect(list, 1, LVIR_ICON);
  EXPECT_EQ(icon.right - icon.left, 20);
  // The icon takes its space from the label's left side; the label still ends at the column's
  // edge, 80.
  EXPECT_EQ(ItemRect(list, 1, LVIR_LABEL).left, icon.right);
  EXPECT_EQ(ItemRect(list, 1, LVIR_LABEL).right, 80);
  // The control refers to the image list by its handle, so the window goes before the images do.
  DestroyWindow(list);
  ImageList_Destroy(images);
  EXPECT_FALSE(ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(1), 20, 10, 0));
}

TEST_F(ListViews, OwnerDrawnRowsAreDrawnWholeByTheParent) {
  struct Drawn {
    UINT type, id, state;
    RECT rect;
    ULONG_PTR data;
  };
  std::vector<Drawn> drawn;
  parent.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_DRAWITEM) {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      FillRect(d->hDC, &d->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // The values are copied out because the structure is only good during the message. The state
      // is cut down to the selected bit so that other state bits cannot upset the comparison.
      drawn.push_back({d->CtlType, d->itemID, d->itemState & ODS_SELECTED, d->rcItem, d->itemData});
      return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  // The list can only be seen once its parent is shown.
  ShowWindow(parent.hwnd(), SW_SHOW);
  HWND list = Filled(LVS_OWNERDRAWFIXED, 2);
  SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  QImage shown = platform::testing::RenderWindow(list);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].type, ODT_LISTVIEW);
  EXPECT_EQ(drawn[1].id, 1u);
  EXPECT_EQ(drawn[1].state, ODS_SELECTED);
  // Filled gives row i the data 100 + i, so row 1 carries 101.
  EXPECT_EQ(drawn[1].data, 101u);
  const RECT bounds = ItemRect(list, 1, LVIR_BOUNDS);
  EXPECT_EQ(drawn[1].rect.left, bounds.left);
  EXPECT_EQ(drawn[1].rect.right, bounds.right);
  EXPECT_EQ(drawn[1].rect.top, bounds.top);
  EXPECT_EQ(drawn[1].rect.bottom, bounds.bottom);
  // What the parent drew shows across the whole row, past the last column only the background.
  EXPECT_EQ(shown.pixel(150, bounds.top + 2), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(250, bounds.top + 2), qRgb(255, 255, 255));
}

TEST_F(ListViews, PaintsRowsImagesAndTheSelection) {
  ShowWindow(parent.hwnd(), SW_SHOW);
  HWND list = Filled(0, 3);
  HIMAGELIST images = ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(1222), 20, 10, RGB(128, 128, 0));
  SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  SetState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The icon is taken from row 0, which is not selected, so its masked pixels show the plain
  // window colour; the label comes from the selected row 1.
  const RECT icon = ItemRect(list, 0, LVIR_ICON);
  const RECT label = ItemRect(list, 1, LVIR_LABEL);
  const auto colour = [](int index) {
    COLORREF c = GetSysColor(index);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
  };
  // Unfocused without LVS_SHOWSELALWAYS: the selection does not show.
  QImage shown = platform::testing::RenderWindow(list);
  // Three pixels in from the label's right edge is clear of the short row text, so the sample
  // shows the background alone.
  EXPECT_EQ(shown.pixel(label.right - 3, label.top + 3), colour(COLOR_WINDOW));
  // The image: the glider's wing is drawn, the mask colour is not.
  EXPECT_EQ(shown.pixel(icon.left + 3, icon.top + 8), qRgb(0, 0, 128));
  EXPECT_EQ(shown.pixel(icon.left + 1, icon.top + 1), colour(COLOR_WINDOW));
  // Gaining the focus is what turns the selection visible in the next rendering.
  SetFocus(list);
  SetText(list, 0, 1, "7");  // Size, right-aligned (80 to 140)
  SetText(list, 0, 2, "x");  // Kind, centred (140 to 210)
  shown = platform::testing::RenderWindow(list);
  EXPECT_EQ(shown.pixel(label.right - 3, label.top + 3), colour(COLOR_HIGHLIGHT));
  // Counts the dark pixels between x0 and x1 over the height of row 0. That row is not selected,
  // so no highlight adds to the count and what remains is the text.
  const auto dark = [&](int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x) {
      for (int y = icon.top; y < icon.bottom; ++y) n += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
    }
    return n;
  };
  // Right-aligned text in the column from 80 to 140 leaves ink only in its last 20 pixels.
  EXPECT_EQ(dark(80, 120), 0);
  EXPECT_GT(dark(120, 140), 0);
  // The column from 140 to 210 has its centre at 175, so centred text must fall within 165 to 185
  // and leave both sides empty.
  EXPECT_EQ(dark(140, 165), 0);
  EXPECT_GT(dark(165, 185), 0);
  EXPECT_EQ(dark(185, 210), 0);
  DestroyWindow(list);

  HWND always = Filled(LVS_SHOWSELALWAYS, 3);
  SetState(always, 1, LVIS_SELECTED, LVIS_SELECTED);
  shown = platform::testing::RenderWindow(always);
  const RECT plain = ItemRect(always, 1, LVIR_LABEL);
  // This list never gets the focus. The style keeps its selection visible, but in the button face
  // colour instead of the highlight colour.
  EXPECT_EQ(shown.pixel(plain.right - 3, plain.top + 3), colour(COLOR_BTNFACE));
  DestroyWindow(always);
  ImageList_Destroy(images);
}

TEST_F(ListViews, ThePointerAndKeysSelectRows) {
  ShowWindow(parent.hwnd(), SW_SHOW);
  HWND list = Filled(0, 5);
  const RECT row2 = ItemRect(list, 2, LVIR_BOUNDS);
  const RECT row4 = ItemRect(list, 4, LVIR_BOUNDS);
  SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, static_cast<WORD>(row2.top + 2)));
  SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(10, static_cast<WORD>(row2.top + 2)));
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(Selected(list), (std::vector<int>{2}));
  EXPECT_EQ(State(list, 2), LVIS_SELECTED | LVIS_FOCUSED);
  // Control adds row 4 without dropping row 2, and moves the focus to row 4. The next Up key
  // starts from there, so it lands on row 3 and replaces the whole selection.
  SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(10, static_cast<WORD>(row4.top + 2)));
  EXPECT_EQ(Selected(list), (std::vector<int>{2, 4}));
  SendMessage(list, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Selected(list), (std::vector<int>{3}));
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
  SendMessage(list, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(Selected(list), (std::vector<int>{4}));
}

TEST_F(ListViews, RowsBeyondThePageScroll) {
  ShowWindow(parent.hwnd(), SW_SHOW);
  HWND list = Filled(0, 30);
  const int page = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
  // The scrolling checks mean something only if the rows do not all fit.
  ASSERT_LT(page, 30);
  SCROLLINFO info;
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
  // The range counts rows, 0 to 29. The highest position is nMax - nPage + 1, here 30 - page,
  // which leaves the last row at the bottom of the page.
  EXPECT_EQ(info.nMax, 29);
  EXPECT_EQ(static_cast<int>(info.nPage), page);
  // Scrolls only as far as needed: were the page 10 rows, the top row would become 20.
  SendMessage(list, LVM_ENSUREVISIBLE, 29, FALSE);
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 30 - page);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 30 - page);
  // The rows above the top lie above the client area; the top row just below the header.
  const RECT top = ItemRect(list, 30 - page, LVIR_BOUNDS);
  EXPECT_LT(ItemRect(list, 0, LVIR_BOUNDS).bottom, 0);
  SendMessage(list, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 29 - page);
  // One line up shifts the rows down by one height, so the former top row now starts where it used
  // to end.
  EXPECT_EQ(ItemRect(list, 30 - page, LVIR_BOUNDS).top, top.bottom);
  // Home moves to the first row, and the view follows it.
  SendMessage(list, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);
  // The bar's ends, as the list box and the tree view take them.
  SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 30 - page);
  SendMessage(list, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);
}

}  // namespace
