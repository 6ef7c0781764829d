// The logbook browser over a real logbook file: entries only, with their serials and running
// totals above and below the rows; the buttons that follow the selection; deleting, and the
// year picked by typed digits.
#include "logbook_ui/logbook_browser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/text_extent.h"
#include "logbook_ui/logbook_dialog_test_support.h"
#include "logbook_ui/logbook_entry_dialog.h"
#include "logbook/logbook_test_support.h"
#include "logbook/type_experience_summary.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "ui/dialog_test_support.h"
#include "ui/ui_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// Scripts receive the dialog as a bare HWND; these helpers find the browser object behind it and
// read its rows, its totals and the pixels it has drawn.
class LogbookBrowserTest : public LogbookDialogTest {
 protected:
  static FLogbookBrowser* BrowserOf(HWND dialog) {
    return dynamic_cast<FLogbookBrowser*>(CWnd::FromHandlePermanent(dialog));
  }
  static std::vector<LONG> RowRecords(HWND dialog) {
    std::vector<LONG> rows;
    FLogbookListbox* list = BrowserOf(dialog)->GetLogbookList();
    // Each row's item data is the entry's record number in the logbook, which differs from the row
    // number when type summaries come first.
    for (int row = 0; row < list->GetCount(); ++row) rows.push_back(static_cast<LONG>(list->GetItemDataAt(row)));
    return rows;
  }
  // Time and distance above, then below, the rows.
  static std::vector<std::string> Totals(HWND dialog) {
    FLogbookBrowseExtension* extension = BrowserOf(dialog)->GetBrowseExtension();
    std::vector<std::string> texts;
    if (!extension) return texts;
    for (int id : {FLogbookBrowseExtension::kTopTimeId, FLogbookBrowseExtension::kTopDistanceId,
                   FLogbookBrowseExtension::kBottomTimeId, FLogbookBrowseExtension::kBottomDistanceId})
      texts.push_back(ItemText(extension->m_hWnd, id).str());
    return texts;
  }
  // Dark pixels in a band of the extension's list: drawn text.
  static bool InkInRows(HWND dialog, int firstRow, int lastRow) {
    FLogbookBrowseExtension* extension = BrowserOf(dialog)->GetBrowseExtension();
    // The extension's list has the same control id as the browser's own, so it is looked up in the
    // extension's window.
    HWND list = GetDlgItem(extension->m_hWnd, FLogbookBrowser::kListId);
    const int rowHeight = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(list);
    // Rows become pixel bands counted from the top of the picture: at 16 pixels a row, rows 4 to 5
    // cover y 64 to 95. The picture's height caps the band.
    for (int y = firstRow * rowHeight; y < std::min(shot.height, (lastRow + 1) * rowHeight); ++y)
      for (int x = 3; x < shot.width - 3; ++x) {  // inside the border
        const COLORREF c = shot.At(x, y);
        if (GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60) return true;
      }
    return false;
  }
  static void SelectRow(HWND dialog, int row) {
    // Selecting a row from code does not by itself notify the parent, so the list is told to do
    // both. Pending messages then run, so that the next check sees the browser's reaction.
    BrowserOf(dialog)->GetLogbookList()->SelectAndNotify(row);
    platform::testing::ProcessPendingMessages();
  }
  void AddPreviousExperience() {
    auto summary = std::make_unique<FTypeExperienceSummary>(0, "ASK 21", logbook_.get());
    // Together 600 + 65 = 665 minutes, shown as 11:05, and a distance of 120.5. The summary takes
    // up records 1 to 3, so the first entry after it is record 4.
    summary->SetTotals("P1", 10, 600, 100.0);
    summary->SetTotals("P2", 5, 65, 20.5);
    ASSERT_TRUE(logbook_->InsertSummary(std::move(summary)));
  }
  // Table dialogs lay themselves out in the main frame's dialog area.
  FrameStandIn frame_;
};

TEST_F(LogbookBrowserTest, EntriesAreListedWithTheirRunningTotals) {
  AddPreviousExperience();
  // The three entries add 185 + 45 + 30 = 260 minutes to the earlier 665, which makes 925, or
  // 15:25; the distance grows by 322.5 to 443.0. The 2 in the second entry does not multiply its
  // 45 minutes.
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20260501", "LS4", 1, 185, 312.5)));
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20260502", "LS4", 2, 45, 0.0)));
  auto linked = MakeEntry("20260503", "Discus", 1, 30, 10.0);
  linked->SetFlightFile(dir_.File("flight.igc").c_str());
  ASSERT_TRUE(logbook_->InsertEntry(std::move(linked)));
  WhenNextDialogStarts([](HWND dialog) {
    SavePng(dialog, "logbook_browser.png");
    EXPECT_EQ(RowRecords(dialog), (std::vector<LONG>{4, 5, 6})) << "the type summaries are not listed";
    EXPECT_TRUE(InkInRows(dialog, 0, 0)) << "the extension draws the entry's columns";
    // Three entries fill rows 0 to 2, so this band must stay blank.
    EXPECT_FALSE(InkInRows(dialog, 4, 5)) << "nothing below the last row";
    // Above: the previous experience; below: everything through the last row.
    EXPECT_EQ(Totals(dialog), (std::vector<std::string>{"11:05", "120.5", "15:25", "443.0"}));
    EXPECT_TRUE(Enabled(dialog, FLogbookBrowser::kNewId));
    for (int id : {FLogbookBrowser::kEditId, FLogbookBrowser::kDeleteId, FLogbookBrowser::kOpenId,
                   FLogbookBrowser::kNotesId, FLogbookBrowser::kSummaryId})
      EXPECT_FALSE(Enabled(dialog, id)) << id;

    SelectRow(dialog, 0);
    EXPECT_EQ(BrowserOf(dialog)->GetSelection(), 4);
    EXPECT_TRUE(Enabled(dialog, FLogbookBrowser::kEditId));
    EXPECT_FALSE(Enabled(dialog, FLogbookBrowser::kOpenId)) << "no flight file";
    // The low word of the DM_GETDEFID reply is the default button's id. Close is the default while
    // the selected entry has no flight to open.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, FLogbookBrowser::kCloseId);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FLogbookBrowser::kListId, LBN_DBLCLK), 0);
    EXPECT_TRUE(IsWindow(dialog)) << "a double click without a flight file does nothing";

    SelectRow(dialog, 2);
    EXPECT_TRUE(Enabled(dialog, FLogbookBrowser::kOpenId));
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, FLogbookBrowser::kOpenId);
    Click(dialog, FLogbookBrowser::kOpenId);
    // Open has already ended the dialog with its own id, so this IDCANCEL does not become the
    // result of DoModal.
    return IDCANCEL;
  });
  EXPECT_EQ(FLogbookBrowser(nullptr, logbook_.get()).DoModal(), FLogbookBrowser::kOpenId);
  // The logbook object keeps the selected record after the browser is gone, and the second
  // browser, a new object, starts from it.
  EXPECT_EQ(logbook_->GetBrowseSelection(), 6);

  // Reopened where it was.
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(BrowserOf(dialog)->GetSelection(), 6);
    return IDCANCEL;
  });
  FLogbookBrowser(nullptr, logbook_.get()).DoModal();
}

// Without rows the totals below equal those above: both hold just the previous experience.
TEST_F(LogbookBrowserTest, OnlyTypeSummariesGiveNoRowsAndZeroTotalsWithout) {
  AddPreviousExperience();
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_TRUE(RowRecords(dialog).empty());
    EXPECT_TRUE(Enabled(dialog, FLogbookBrowser::kNewId));
    EXPECT_EQ(Totals(dialog), (std::vector<std::string>{"11:05", "120.5", "11:05", "120.5"}));
    return IDCANCEL;
  });
  FLogbookBrowser(nullptr, logbook_.get()).DoModal();

  // A second logbook, without type summaries, shows the opposite case: nothing comes before its
  // first row, so the top totals are zero and the 60 minutes count only below.
  auto empty = std::make_unique<FLogbook>(dir_.File("empty.lbk").c_str());
  ASSERT_TRUE(empty->CreateFile());
  ASSERT_TRUE(empty->InsertEntry(MakeEntry("20260501", "LS4", 1, 60, 1.0)));
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(Totals(dialog), (std::vector<std::string>{"0:00", "0.0", "1:00", "1.0"}));
    return IDCANCEL;
  });
  FLogbookBrowser(nullptr, empty.get()).DoModal();
}

// The glider column holds the logbook's longest type and registration whole, each in its share
// of the column (70 and 28 percent, between colon-wide margins); the columns after it move along.
TEST_F(LogbookBrowserTest, TheGliderColumnHoldsTheLongestTypeAndNumber) {
  auto entry = MakeEntry("20260501", "Discus 2cT", 1, 185, 312.5);
  entry->SetGliderNumber("G-CKMW");
  ASSERT_TRUE(logbook_->InsertEntry(std::move(entry)));
  // The shorter type comes last, so a column fitted to the last entry alone would be too narrow.
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20260502", "LS4", 1, 45, 0.0)));
  WhenNextDialogStarts([](HWND dialog) {
    SavePng(dialog, "logbook_browser_glider.png");
    FLogbookBrowseExtension* extension = BrowserOf(dialog)->GetBrowseExtension();
    const auto at = [extension](int id) {
      RECT r{};
      ::GetWindowRect(::GetDlgItem(extension->m_hWnd, id), &r);
      return r;
    };
    const RECT glider = at(FLogbookBrowseExtension::kGliderColumn);
    const RECT launch = at(380);
    FMeasuringDC measure(extension);
    const int width = glider.right - glider.left;
    // The colons on both sides stand for the margins. The division rounds down: a column 199
    // pixels wide gives the number 55.
    EXPECT_GT(width * 28 / 100, GetDCTextExtent(measure.Get(), ":G-CKMW:").cx) << "the number's share";
    EXPECT_GT(width * 70 / 100, GetDCTextExtent(measure.Get(), ":Discus 2cT:").cx) << "the type's share";
    EXPECT_GE(launch.left, glider.right) << "the launch column follows";
    return IDCANCEL;
  });
  FLogbookBrowser(nullptr, logbook_.get()).DoModal();
}

TEST_F(LogbookBrowserTest, DeletingTheSelectedEntryAsksByItsDateAndClearsTheSelection) {
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20260501", "LS4")));
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20260502", "Discus")));
  // The question needs a yes, so this answer takes the place of the IDOK that SetUp gives to
  // message boxes.
  platform::testing::AnswerMessageBoxes({IDYES});
  WhenNextDialogStarts([](HWND dialog) {
    SelectRow(dialog, 1);
    Click(dialog, FLogbookBrowser::kDeleteId);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Q0210  Do you want to delete the record for '02/05/26'?"});
    EXPECT_EQ(RowRecords(dialog), std::vector<LONG>{1});
    // Zero means no selection, as record numbers start at 1.
    EXPECT_EQ(BrowserOf(dialog)->GetSelection(), 0);
    for (int id : {FLogbookBrowser::kEditId, FLogbookBrowser::kDeleteId, FLogbookBrowser::kNotesId,
                   FLogbookBrowser::kSummaryId})
      EXPECT_FALSE(Enabled(dialog, id)) << id;
    return IDCANCEL;
  });
  FLogbookBrowser(nullptr, logbook_.get()).DoModal();
  // Reading the file again shows that the deletion was written and not just made in memory. The
  // count is asserted first, so that record 1 is read only when it exists.
  const auto reloaded = Reloaded();
  ASSERT_EQ(reloaded->CountRecords(), 1);
  EXPECT_EQ(reloaded->GetEntryDate(1).str(), "20260501");
}

TEST_F(LogbookBrowserTest, TypedDigitsPickTheFirstEntryOfAYearAndOtherKeysBeep) {
  for (const char* date : {"19960704", "19970301", "19970302", "20150101"})
    ASSERT_TRUE(logbook_->InsertEntry(MakeEntry(date, "LS4")));
  WhenNextDialogStarts([](HWND dialog) {
    FLogbookListbox* list = BrowserOf(dialog)->GetLogbookList();
    list->TypeAhead('9');
    // The typed text is now 97, which fits records 2 and 3; the first of them is selected.
    list->TypeAhead('7');
    platform::testing::ProcessPendingMessages();
    EXPECT_EQ(BrowserOf(dialog)->GetSelection(), 2);
    // Counted after the digits, so that only the beep for the x is measured.
    const size_t beeps = platform::testing::RecordedBeeps().size();
    list->TypeAhead('x');
    EXPECT_EQ(platform::testing::RecordedBeeps().size(), beeps + 1);
    EXPECT_EQ(list->GetTypeAheadText().str(), "97");
    return IDCANCEL;
  });
  FLogbookBrowser(nullptr, logbook_.get()).DoModal();
}

TEST_F(LogbookBrowserTest, ANewEntryDatedBeforeTheSelectedOneKeepsThatOneSelected) {
  // Dates this far ahead put an entry of today's date before both. Glider number and launch site
  // are set because the entry dialog starts from the last entry and does not save while either is
  // empty.
  for (const char* date : {"20990101", "20990102"}) {
    auto entry = MakeEntry(date, "LS4");
    entry->SetGliderNumber("KEK");
    entry->SetLaunchSite("Lasham");
    ASSERT_TRUE(logbook_->InsertEntry(std::move(entry)));
  }
  LONG selected = 0;
  std::vector<LONG> rows;
  WhenNextDialogStarts([&](HWND dialog) {
    SelectRow(dialog, 1);
    // New opens the entry dialog while this script is still running; the second script, registered
    // below, saves and closes it before the selection is read.
    Click(dialog, FLogbookBrowser::kNewId);
    selected = BrowserOf(dialog)->GetSelection();
    rows = RowRecords(dialog);
    return IDCANCEL;
  });
  // The new entry, of today's date, goes before both.
  WhenNextDialogStarts([](HWND dialog) {
    Click(dialog, FLogbookEntryDialog::kSaveId);
    return IDCANCEL;
  });
  FLogbookBrowser(nullptr, logbook_.get()).DoModal();
  EXPECT_EQ(rows, (std::vector<LONG>{1, 2, 3}));
  // The selected entry was record 2 and has moved to 3. A browser that kept the bare number would
  // now point at the entry of 20990101.
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(logbook_->GetEntryDate(selected).str(), "20990102");
}

}  // namespace
