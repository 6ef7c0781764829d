// Extension dialogs beside a record list: placed over their placeholder with rows in line,
// following the owner's selection, and scrolling sideways by column stops.
#include "ui/extension_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "messages/test_log.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/control_messages.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "storage/test_record_tables.h"
#include "ui/dialog_test_support.h"
#include "ui/record_listbox.h"
#include "ui/ui_test_support.h"
#include "ui/window_helpers.h"

namespace {

// Item 10109 is the record list, 500 the placeholder that the extension covers, and 10251 the
// horizontal bar whose messages should scroll it.
const char* const kOwner =
    "dialog\t960\t0\t0\t320\t120\tWS_POPUP|WS_CAPTION\tFlights\n"
    "control\tListBox\t10109\t5\t16\t120\t10\tWS_VISIBLE|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|"
    "LBS_NOINTEGRALHEIGHT\n"
    "control\tScrollBar\t10252\t125\t16\t10\t60\tWS_VISIBLE|SBS_VERT\n"
    "control\tStatic\t500\t140\t16\t100\t80\t0\t\n"
    "control\tScrollBar\t10251\t140\t100\t100\t10\tWS_VISIBLE|SBS_HORZ\n"
    "control\tButton\t1\t250\t16\t50\t14\tWS_VISIBLE|WS_TABSTOP\tOK\n"
    "control\tButton\t9001\t250\t36\t50\t14\tWS_VISIBLE|WS_TABSTOP\t&Close\n";

// The extension's list: narrow or as wide as three columns.
std::string ExtensionTemplate(int listWidth) {
  // The list has the same id as the owner's, 10109, which causes no clash because each dialog
  // looks among its own children. Its width decides whether there is anything to scroll over a
  // placeholder 100 units wide.
  return "dialog\t961\t0\t0\t" + std::to_string(listWidth + 10) + "\t100\tWS_CHILD|DS_CONTROL\t\n" +
         "control\tButton\t601\t0\t4\t60\t12\tWS_VISIBLE|BS_GROUPBOX\t\n"
         "control\tStatic\t611\t1\t5\t58\t8\tWS_VISIBLE\t%F,Takeoff,,0,,,(S,,,:)\n"
         "control\tButton\t602\t60\t4\t60\t12\tWS_VISIBLE|BS_GROUPBOX\t\n"
         "control\tStatic\t612\t61\t5\t58\t8\tWS_VISIBLE\t%F,Landing,,0,,,(S,,,:)\n"
         "control\tListBox\t10109\t0\t16\t" +
         std::to_string(listWidth) +
         "\t10\tWS_VISIBLE|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOINTEGRALHEIGHT\n";
}

// Supplies the headings that ComputeColumnStops walks: two columns, 601 and 602, with one field
// each. The template is a member because the window is created from its address.
class Extension : public FExtensionDialog {
 public:
  Extension(const std::string& text, FTableDialog* owner)
      : FExtensionDialog(0, owner, 500, 10109), form(platform::testing::TemplateFromText(text.c_str())) {}
  BOOL OnInitDialog() override {
    const BOOL result = FExtensionDialog::OnInitDialog();
    columns_.Add(new FColumnHeading(this, 601, FIntegerList::FromValues(611), kListItem));
    columns_.Add(new FColumnHeading(this, 602, FIntegerList::FromValues(612), kListItem));
    return result;
  }
  platform::DialogTemplate form;
};

// A record-table dialog that builds its extension on demand, with the list width chosen by the
// test.
class Owner : public FRecordTableDialog {
 public:
  Owner(FRecordTable* table, int extensionWidth)
      : FRecordTableDialog(0, table), form(platform::testing::TemplateFromText(kOwner)), width(extensionWidth) {
    InitModalIndirect(&form);
  }
  ~Owner() override {
    // The extension's window goes while its object is still alive; the members are destroyed after
    // this body.
    if (extension && extension->m_hWnd) extension->DestroyWindow();
  }
  void PlaceExtension(const FRect&) override {
    // A later layout pass finds the extension in place and must not create a second one.
    if (extension) return;
    // The order matters: the constructor reads the placeholder's rectangle from the owner,
    // PlaceOverItem needs the window that CreateIndirect makes, and the owner gets the extension
    // once it is placed.
    extension = std::make_unique<Extension>(ExtensionTemplate(width), this);
    extension->CreateIndirect(&extension->form, this);
    extension->PlaceOverItem();
    SetExtension(extension.get());
  }
  platform::DialogTemplate form;
  int width;
  std::unique_ptr<Extension> extension;
};

class ExtensionDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    ASSERT_TRUE(table_.CreateFilled(50));
    table_.ClearBlocks();
    // Loads the records back from the file, so the lists work on stored data and not on what
    // filling left in memory.
    ASSERT_TRUE(table_.LoadFromFile());
  }
  StartedApplication started_;
  FrameStandIn frame_;
  platform::testing::TemporaryFolder folder_;
  // Declared after folder_, because its initialiser takes the folder's path and members are set up
  // in order of declaration.
  TestTable table_{kFixes, folder_.Path()};
};

TEST_F(ExtensionDialogs, AFittingListHasNoStopsAndIgnoresHorizontalScrolling) {
  Owner owner(&table_, 90);
  ASSERT_TRUE(owner.CreateIndirect(&owner.form));
  ASSERT_TRUE(owner.extension && owner.extension->m_hWnd);
  owner.extension->ComputeColumnStops(0);
  // A list of 90 over a placement of 100 has no overflow, so not even the closing stop is added.
  EXPECT_EQ(owner.extension->GetColumnStops().GetCount(), 0);
  HWND bar = ::GetDlgItem(owner.m_hWnd, 10251);
  ::SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
  ::SetScrollPos(bar, SB_CTL, 7, FALSE);
  owner.SendMessage(WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(bar));
  // The bar keeps the 7 set above: without stops, ScrollToStop hands back the current position.
  EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 7);
  // Its list runs in line with the owner's and as high.
  const FRect ownerList = GetWindowRectOrUndefined(::GetDlgItem(owner.m_hWnd, 10109));
  const FRect ownList = GetWindowRectOrUndefined(::GetDlgItem(owner.extension->m_hWnd, 10109));
  // PlaceOverItem brings the tops in line and SizeToRows copies the owner's height, so the bottoms
  // have to agree too.
  EXPECT_EQ(ownList.top, ownerList.top);
  EXPECT_EQ(ownList.bottom, ownerList.bottom);
}

TEST_F(ExtensionDialogs, AWideListScrollsByStopsAndFollowsTheSelection) {
  Owner owner(&table_, 300);
  ASSERT_TRUE(owner.CreateIndirect(&owner.form));
  Extension* extension = owner.extension.get();
  extension->ComputeColumnStops(612);
  const FIntegerList& stops = extension->GetColumnStops();
  // The paging checks below use the stops at 0 and 1, so fewer than two would make them
  // meaningless.
  ASSERT_GE(stops.GetCount(), 2);
  const int tail = stops.GetValueAt(stops.GetCount() - 1);
  // The last stop is the overflow: the list's width less that of the placement.
  EXPECT_EQ(tail, GetWindowRectOrUndefined(::GetDlgItem(extension->m_hWnd, 10109)).Size().x -
                      (extension->GetPlacement().right - extension->GetPlacement().left));
  EXPECT_EQ(extension->ScrollToStop(SB_PAGERIGHT, 0, tail), tail);  // the last stop: no move
  EXPECT_EQ(extension->ScrollToStop(SB_PAGERIGHT, 0, stops.GetValueAt(0)), stops.GetValueAt(1));
  EXPECT_EQ(extension->ScrollToStop(SB_PAGELEFT, 0, stops.GetValueAt(1)), stops.GetValueAt(0));
  // A thumb far past the end is held at the last stop.
  EXPECT_EQ(extension->ScrollToStop(SB_THUMBTRACK, 100000, 0), tail);
  EXPECT_EQ(extension->ScrollToStop(SB_ENDSCROLL, 0, 5), 5);

  // The owner's rows, and its selection, are the extension's.
  FRecordListbox* list = owner.GetRecordList();
  list->GoToFirst();
  // A permanent lookup finds just the object attached to the window, so the cast proves that the
  // extension made its own list class.
  auto* ownList = dynamic_cast<FDataTableListbox*>(CWnd::FromHandlePermanent(::GetDlgItem(extension->m_hWnd, 10109)));
  ASSERT_NE(ownList, nullptr);
  // Gives the extension the rows the owner shows now, with the same item data, so that row 3
  // exists when the owner selects it.
  for (int k = 0; k < list->GetCount(); ++k) ownList->AddItem("", list->GetItemDataAt(k));
  list->SelectAndNotify(3);
  EXPECT_EQ(ownList->GetCurSel(), 3);
  // Keys in the extension move the owner's list.
  ownList->SendMessage(WM_KEYDOWN, VK_END);
  // End was sent to the extension's list, yet the owner's list is the one that must have reached
  // its last page.
  EXPECT_EQ(list->GetTopRecord(), list->GetLastTop());
}

}  // namespace
