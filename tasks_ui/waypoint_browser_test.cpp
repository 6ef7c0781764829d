// The browser over the chart's waypoint file: the rows and caption, type-ahead by name and by
// number, the buttons that follow the selection, New, Edit and Delete, and selection mode.
#include "waypoints_ui/waypoint_browser.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/testing/beep_record.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/message_box.h"
#include "platform/win/virtual_keys.h"
#include "messages/private_messages.h"
#include "tasks/task.h"
#include "waypoints_ui/waypoint_dialog_test_support.h"

namespace {

using Browser = FWaypointBrowser;

// Adds three records to the two already in the table, Lasham and Membury. The lower-case aberporth
// separates sorting, where capitals come first, from type-ahead, which ignores case, and it has no
// number.
class WaypointBrowserTest : public WaypointDialogTest {
 protected:
  void SetUp() override {
    WaypointDialogTest::SetUp();
    struct Extra {
      const char* name;
      const char* label;
      const char* number;
    };
    const Extra extras[] = {{"Abingdon", "ABN", "3"}, {"aberporth", "ABP", ""}, {"Brecon", "BRE", "40"}};
    double latitude = 51.5;
    for (const Extra& e : extras) {
      CWaypointRecord record = Record(e.name, e.label, latitude += 0.1, -4.0);
      record.SetNumber(e.number);
      ASSERT_GT(Table()->InsertRecord(record, FWaypoints::kInsertRebuildLabels), 0);
    }
    // Beep counts in the tests start from zero.
    platform::testing::ResetBeepRecord();
  }
  static Browser& BrowserOf(HWND window) { return *dynamic_cast<Browser*>(CWnd::FromHandlePermanent(window)); }
  // Reads the rows through the table instead of the list's text: each row's item data is a record
  // position, from which a cursor makes a record that is owned and freed here. A row that gives no
  // waypoint record shows as "?".
  static std::vector<std::string> Rows(HWND window) {
    std::vector<std::string> rows;
    FRecordListbox* list = BrowserOf(window).GetRecordList();
    for (int row = 0; row < list->GetCount(); ++row) {
      std::unique_ptr<CWaypointRecord> record(
          dynamic_cast<CWaypointRecord*>(CTableCursor(list->GetTable(), static_cast<LONG>(list->GetItemDataAt(row))).MakeRecord(0)));
      rows.push_back(record ? record->GetWaypoint().GetName().str() : "?");
    }
    return rows;
  }
  // Sends the key straight to the list, then pumps the queue so that whatever it posted has been
  // handled before the test looks.
  static void Key(HWND window, UINT key) {
    ::SendMessage(::GetDlgItem(window, Browser::kListId), WM_KEYDOWN, key, 0);
    platform::testing::ProcessPendingMessages();
  }
  // Characters pass as virtual key codes, which equal ASCII for capitals and digits but not for
  // small letters, so the strings keep to the first two.
  static void Keys(HWND window, const char* keys) {
    for (const char* k = keys; *k; ++k) Key(window, static_cast<UINT>(*k));
  }
  // Sends the timer message itself, so the tests can end a search without waiting.
  static void TimerTick(HWND window) {
    ::SendMessage(::GetDlgItem(window, Browser::kListId), WM_TIMER, FRecordListbox::kTypeAheadTimer, 0);
  }
  std::string CurrentName(HWND window) { return Table()->GetWaypointAt(BrowserOf(window).GetCurrentPosition()).GetName().str(); }
};

}  // namespace

TEST_F(WaypointBrowserTest, RowsStandInKeyOrderUnderACountingCaptionAndNothingIsSelected) {
  Browser browser(Table());
  Run(browser, [&](HWND window) {
    EXPECT_EQ(Caption(window), "Waypoints - club.wpt (5 records)");
    // Capitals sort before small letters, which puts aberporth last.
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"Abingdon", "Brecon", "Lasham", "Membury", "aberporth"}));
    for (int id : {Browser::kEditId, Browser::kDeleteId, Browser::kMapId, Browser::kTaskId}) EXPECT_FALSE(Enabled(window, id));
    EXPECT_EQ(DefaultButton(window), Browser::kCloseId);
    EXPECT_EQ(Text(window, 9164), "Label");
    platform::testing::ProcessPendingMessages();
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(window, std::string(folder) + "/waypoint_browser.png");
  });
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(WaypointBrowserTest, TypeAheadFindsANamePrefixInAnyCaseOrAWaypointNumber) {
  Browser browser(Table());
  Run(browser, [&](HWND window) {
    Keys(window, "AB");
    EXPECT_EQ(CurrentName(window), "Abingdon") << "the first key beginning with AB, case ignored";
    EXPECT_TRUE(Enabled(window, Browser::kEditId));
    EXPECT_EQ(DefaultButton(window), Browser::kEditId);
    // The search text is now ABE, which passes Abingdon over and reaches the last row.
    Keys(window, "E");
    EXPECT_EQ(CurrentName(window), "aberporth");
    // Two ticks without a key end the search; digits then look up the number.
    TimerTick(window);
    TimerTick(window);
    EXPECT_EQ(BrowserOf(window).GetWaypointList()->GetTypeAheadText(), "");
    Keys(window, "12");
    EXPECT_EQ(CurrentName(window), "Lasham");
    EXPECT_EQ(platform::testing::RecordedBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION}) << "no waypoint has number 1";
    TimerTick(window);
    TimerTick(window);
    Keys(window, "99");
    EXPECT_EQ(platform::testing::RecordedBeeps().size(), 3u) << "9 and 99 miss too";
    TimerTick(window);
    TimerTick(window);
    // No name begins with MEMBURYX, yet the text grows to eight characters and the selection stays
    // on the last match, Membury.
    Keys(window, "MEMBURYXZ");
    EXPECT_EQ(BrowserOf(window).GetWaypointList()->GetTypeAheadText(), "MEMBURYX") << "a ninth key is ignored";
    EXPECT_EQ(CurrentName(window), "Membury");
  });
}

TEST_F(WaypointBrowserTest, DeleteAsksAndIsDisabledForAPointOfTheCurrentTask) {
  auto task = std::make_unique<FTask>(FALSE, 2);
  ASSERT_TRUE(task->InsertWaypoint(0, Stored("Membury"), FALSE));
  document.SetCurrentTask(task.release(), nullptr);
  platform::testing::AnswerMessageBoxes({IDYES});
  Browser browser(Table());
  Run(browser, [&](HWND window) {
    Keys(window, "MEM");
    EXPECT_FALSE(Enabled(window, Browser::kDeleteId));
    // Without the two ticks LAS would be added to MEM instead of starting a new search.
    TimerTick(window);
    TimerTick(window);
    Keys(window, "LAS");
    ASSERT_TRUE(Enabled(window, Browser::kDeleteId));
    Click(window, Browser::kDeleteId);
    EXPECT_EQ(Caption(window), "Waypoints - club.wpt (4 records)");
    // Positions count from 1, so 0 means that nothing is selected after the delete.
    EXPECT_EQ(BrowserOf(window).GetCurrentPosition(), 0);
    EXPECT_FALSE(Enabled(window, Browser::kDeleteId));
  });
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Q0210  Do you want to delete the record for 'Lasham'?"});
  EXPECT_TRUE(Stored("Lasham").IsUndefined());
  EXPECT_EQ(browser.GetChangeFlags(), Browser::kTableChanged);
}

// Aardvark sorts ahead of the other rows, so Membury moves from position 4 to 5; the browser has
// to follow the record, not the row number.
TEST_F(WaypointBrowserTest, ANewRecordBeforeTheSelectedOneKeepsTheSelectionOnIt) {
  Browser browser(Table());
  Run(browser, [&](HWND window) {
    Keys(window, "MEM");
    const LONG before = BrowserOf(window).GetCurrentPosition();
    platform::testing::WhenNextDialogStarts([](HWND edit) {
      Type(edit, FWaypointEditDialog::kLabelId, "AAA");
      Type(edit, FWaypointEditDialog::kNameId, "Aardvark");
      Click(edit, FWaypointEditDialog::kSaveId);
      return IDCANCEL;
    });
    Click(window, Browser::kNewId);
    EXPECT_EQ(BrowserOf(window).GetCurrentPosition(), before + 1);
    EXPECT_EQ(CurrentName(window), "Membury");
    EXPECT_EQ(Caption(window), "Waypoints - club.wpt (6 records)");
  });
  EXPECT_EQ(browser.GetChangeFlags(), Browser::kTableChanged);
}

// The new name moves the record from position 2 to 4, between Membury and aberporth, and the
// selection has to go with it.
TEST_F(WaypointBrowserTest, EditFollowsARenamedRecord) {
  Browser browser(Table());
  Run(browser, [&](HWND window) {
    Keys(window, "BRE");
    platform::testing::WhenNextDialogStarts([](HWND edit) {
      EXPECT_EQ(Caption(edit), "Edit Waypoint - Brecon");
      Type(edit, FWaypointEditDialog::kNameId, "Zennor");
      Click(edit, FWaypointEditDialog::kSaveId);
      return IDCANCEL;
    });
    Click(window, Browser::kEditId);
    EXPECT_EQ(CurrentName(window), "Zennor");
  });
}

// Three browsers cover closing with nothing selected, closing with a selection and cancelling with
// one. SelectWaypoint opens the dialog itself, so the steps are hooked in beforehand.
TEST_F(WaypointBrowserTest, SelectionModeGivesTheSelectedWaypointOnCloseOnly) {
  {
    Browser browser(Table());
    platform::testing::WhenNextDialogStarts([](HWND window) {
      Click(window, Browser::kCloseId);
      return IDCANCEL;
    });
    EXPECT_TRUE(browser.SelectWaypoint().IsUndefined()) << "nothing selected";
  }
  {
    Browser browser(Table());
    platform::testing::WhenNextDialogStarts([&](HWND window) {
      Keys(window, "LAS");
      EXPECT_FALSE(Enabled(window, Browser::kEditId)) << "only picking";
      EXPECT_EQ(DefaultButton(window), Browser::kCloseId);
      Click(window, Browser::kCloseId);
      return IDCANCEL;
    });
    EXPECT_EQ(browser.SelectWaypoint().GetLabel(), "LSH");
  }
  {
    Browser browser(Table());
    platform::testing::WhenNextDialogStarts([&](HWND window) {
      Keys(window, "LAS");
      // Close is not clicked here, so the selection made above must not be returned.
      return IDCANCEL;
    });
    EXPECT_TRUE(browser.SelectWaypoint().IsUndefined()) << "cancelled";
  }
  // Without a table there is nothing to browse: Run gives 2 and no waypoint comes back.
  EXPECT_EQ(Browser(nullptr).Run(), 2);
  EXPECT_TRUE(Browser(nullptr).SelectWaypoint().IsUndefined());
}

TEST_F(WaypointBrowserTest, MapEndsTheRunAndTheMainFrameActivatesItsPreferredChild) {
  Browser browser(Table());
  platform::testing::WhenNextDialogStarts([&](HWND window) {
    Keys(window, "BRE");
    EXPECT_TRUE(Enabled(window, Browser::kMapId));
    Click(window, Browser::kMapId);
    return IDCANCEL;
  });
  // A result of 1 reports the Map button. The position is still readable after the run, and 2 is
  // Brecon's place after Abingdon.
  EXPECT_EQ(browser.Run(), 1);
  EXPECT_EQ(browser.GetCurrentPosition(), 2);
  // The request to the main frame is posted, so the queue has to be pumped before it can be
  // counted.
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(main->Numbers(WM_ACTIVATE_PREFERRED_CHILD, WM_ACTIVATE_PREFERRED_CHILD).size(), 1u);
}
