// The statistics command's dialogs: the selection filled from the logbook and the profile, kept
// after OK, the "Previous Experience" switch, Default and a bad end date; the report dialog fitted
// to its report, printing and New; the whole sequence until the pilot cancels.
#include "logbook_ui/statistics_selection_dialog.h"

#include <filesystem>
#include <string>
#include <vector>

#include "logbook_ui/logbook_report.h"
#include "logbook_ui/logbook_statistics.h"
#include "logbook_ui/report_present_dialog.h"
#include "logbook_ui/statistics_test_support.h"
#include "platform/core/clock.h"
#include "platform/testing/key_press.h"
#include "platform/testing/message_pump.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/testing/pdf_reading.h"
#include "platform/testing/print_dialog_script.h"
#include "platform/testing/window_snapshot.h"
#include "ui/text_document_window.h"
#include "ui/ui_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// Reads the entries from the control by messages, in list order, so the tests see what the box
// really holds and not what the dialog object believes.
std::vector<std::string> ComboEntries(HWND dialog, int id) {
  std::vector<std::string> texts;
  HWND box = GetDlgItem(dialog, id);
  const int count = static_cast<int>(SendMessage(box, CB_GETCOUNT, 0, 0));
  for (int k = 0; k < count; ++k) {
    // CB_GETLBTEXT takes no buffer size, so an entry may have at most 63 characters.
    char text[64] = {};
    SendMessage(box, CB_GETLBTEXT, k, reinterpret_cast<LPARAM>(text));
    texts.emplace_back(text);
  }
  return texts;
}

// FromHandlePermanent finds only windows that already have a C++ object. The result is null for a
// window of another class, and the scripts use it without a test of their own.
FStatisticsSelectionDialog* SelectionOf(HWND dialog) {
  return dynamic_cast<FStatisticsSelectionDialog*>(CWnd::FromHandlePermanent(dialog));
}

std::string StatisticsCaption(HWND window) {
  char text[80] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

// Gives each test the same three entries, chosen so that the defaults can be told apart: the dates
// run from 1 May to 1 July 2015, one glider number occurs twice, and so does one site.
class StatisticsDialogTest : public StatisticsTest {
 protected:
  void SetUp() override {
    // The base goes first: it installs the dictionary and an empty profile, so a test that stores
    // nothing sees the defaults.
    StatisticsTest::SetUp();
    Add(ReportEntry("20150501", "ASK 21", "P1", 3, 95, 42.5, "KEK", "Lasham", "W"));
    Add(ReportEntry("20150601", "ASK 21", "P2", 1, 60, 0, "KEK", "Dunstable", "A"));
    Add(ReportEntry("20150701", "Discus", "P1", 1, 125, 300, "R7", "Lasham", "A"));
  }
};

TEST_F(StatisticsDialogTest, TheSelectionStartsFromTheLogbookAndIsKeptAfterTheWindowHasGone) {
  FStatisticsSelectionDialog selection(nullptr, logbook_.get());
  // The script is set before DoModal, which blocks until the dialog has ended; the checks on the
  // open dialog therefore run inside it.
  WhenNextDialogStarts([](HWND dialog) {
    FStatisticsSelectionDialog* self = SelectionOf(dialog);
    EXPECT_EQ(StatisticsCaption(dialog), "Logbook Statistics Selection");
    EXPECT_EQ(self->GetStartField().GetDate().GetDigits(), "20150501");
    EXPECT_EQ(self->GetEndField().GetDate().GetDigits(), "20150701");
    // LoadSelection sets this focus, and OnInitDialog returns FALSE so that Windows does not move
    // it to the first control.
    EXPECT_EQ(GetFocus(), self->GetStartField().GetDayElement().m_hWnd);
    // Two entries share KEK, yet it is listed once; "< all >" comes after the real values.
    EXPECT_EQ(ComboEntries(dialog, 376), (std::vector<std::string>{"KEK", "R7", "< all >"}));
    EXPECT_EQ(ComboEntries(dialog, 1239), (std::vector<std::string>{"Dunstable", "Lasham", "< all >"}));
    EXPECT_EQ(ItemText(dialog, 376).str(), "< all >") << "nothing stored: every glider, not the first";
    EXPECT_EQ(ItemText(dialog, 1239).str(), "< all >");
    EXPECT_EQ(ComboEntries(dialog, 275).size(), 8u);
    EXPECT_EQ(ItemText(dialog, 275).str(), "Type Summary");
    EXPECT_FALSE(Ticked(dialog, 1138));
    SavePng(dialog, "statistics_selection.png");
    // Index 0 is KEK in the list checked above, and index 6 of the eight reports is "Site Detail".
    Choose(dialog, 376, 0);
    Choose(dialog, 275, 6);
    Click(dialog, IDOK);
    // Had the click on OK not ended the dialog, this code would, and the assertion on DoModal
    // would fail.
    return IDCANCEL;
  });
  ASSERT_EQ(selection.DoModal(), IDOK);
  // From here on the window is gone, so the answers must come from what OnOK kept.
  EXPECT_EQ(selection.GetReportName(), "Site Detail");
  EXPECT_EQ(selection.GetGroupField(), 1145);
  const FIntegerList split = selection.GetSplitFields();
  ASSERT_EQ(split.GetCount(), 2);
  EXPECT_EQ(split.GetValueAt(0), 1146);
  EXPECT_EQ(selection.GetValueFields().GetCount(), 3);
  const auto filters = selection.BuildFilters();
  ASSERT_EQ(filters->GetCount(), 3) << "the period and the glider; every site";
  // BuildFilters adds the start at index 0 and the end at 1, so the glider filter is at 2.
  const auto* glider = dynamic_cast<FFilter*>(filters->GetAtOrNull(2));
  ASSERT_TRUE(glider);
  EXPECT_EQ(glider->GetText(), "KEK");
  EXPECT_EQ(Setting("Dates"), "20150501,20150701");
  EXPECT_EQ(Setting("GliderNumber"), "KEK");
  EXPECT_EQ(Setting("Site"), "< all >");
  EXPECT_EQ(Setting("Report"), "Site Detail");
  EXPECT_EQ(Setting("Flags"), "0");
}

// "< all >" reached with the keys in the glider box (arrows, End, or its first character typed)
// is what OK stores and what the report filters by: every glider, and the next selection
// starts on it.
TEST_F(StatisticsDialogTest, AllChosenWithTheKeysSticksAndTheReportTakesEveryGlider) {
  // The list is KEK, R7, "< all >", starting at index 0. The ways go 0, 1, 2; then 0, 2; then 0,
  // 2, 1, 2.
  const std::vector<std::vector<WPARAM>> ways{{VK_DOWN, VK_DOWN}, {VK_END}, {VK_HOME, VK_END, VK_UP, VK_DOWN}};
  for (const std::vector<WPARAM>& keys : ways) {
    // Written anew in each round, because the round before has stored "< all >".
    UseProfile("[STATISTICS]\r\nGliderNumber=KEK\r\n");
    FStatisticsSelectionDialog selection(nullptr, logbook_.get());
    WhenNextDialogStarts([&keys](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, 376).str(), "KEK");
      HWND box = GetDlgItem(dialog, 376);
      for (const WPARAM key : keys) EXPECT_TRUE(platform::testing::PressKey(box, key));
      EXPECT_EQ(ItemText(dialog, 376).str(), "< all >");
      // Return reaches OK from within the box, so the text has to be taken over without the box
      // losing the focus first.
      EXPECT_TRUE(platform::testing::PressKey(box, VK_RETURN));
      return IDCANCEL;
    });
    // The ways have 2, 1 and 4 keys, so the size printed on failure tells which one it was.
    ASSERT_EQ(selection.DoModal(), IDOK) << keys.size();
    EXPECT_EQ(Setting("GliderNumber"), "< all >");
    EXPECT_EQ(selection.BuildFilters()->GetCount(), 2) << "the period only: every glider and site";
    // A second dialog on the same profile shows that the stored text is found again as an entry.
    FStatisticsSelectionDialog again(nullptr, logbook_.get());
    WhenNextDialogStarts([](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, 376).str(), "< all >");
      return IDCANCEL;
    });
    again.DoModal();
  }
  // Typed: "<" finds the entry that begins with it.
  UseProfile("[STATISTICS]\r\nGliderNumber=R7\r\n");
  // Starts from R7, in the middle of the list, so "< all >" can only come from the typed
  // character.
  FStatisticsSelectionDialog typed(nullptr, logbook_.get());
  WhenNextDialogStarts([](HWND dialog) {
    HWND box = GetDlgItem(dialog, 376);
    EXPECT_TRUE(platform::testing::TypeText(box, "<"));
    EXPECT_EQ(ItemText(dialog, 376).str(), "< all >");
    EXPECT_TRUE(platform::testing::PressKey(box, VK_RETURN));
    return IDCANCEL;
  });
  ASSERT_EQ(typed.DoModal(), IDOK);
  EXPECT_EQ(Setting("GliderNumber"), "< all >");
  EXPECT_EQ(typed.BuildFilters()->GetCount(), 2);
}

TEST_F(StatisticsDialogTest, PreviousExperienceOpensThePeriodAndOffersOnlyTheSummaries) {
  // The stored report is a detail report while the flag asks for summaries only, so the two
  // settings conflict on purpose.
  UseProfile("[STATISTICS]\r\nDates=20150601,20150630\r\nGliderNumber=R7\r\nReport=Site Detail\r\nFlags=1\r\n");
  FStatisticsSelectionDialog selection(nullptr, logbook_.get());
  WhenNextDialogStarts([](HWND dialog) {
    FStatisticsSelectionDialog* self = SelectionOf(dialog);
    EXPECT_TRUE(Ticked(dialog, 1138));
    EXPECT_FALSE(IsWindowEnabled(self->GetStartField().m_hWnd));
    EXPECT_FALSE(IsWindowVisible(self->GetStartField().GetDayElement().m_hWnd));
    EXPECT_EQ(ComboEntries(dialog, 275).size(), 5u);
    // LoadSelection first selects "Site Detail" in the full list; OnPreviousExperience then looks
    // for that text among the five summaries, misses it and falls back to entry 0.
    EXPECT_EQ(ItemText(dialog, 275).str(), "Type Summary") << "the stored detail report is not offered";
    EXPECT_EQ(ItemText(dialog, 376).str(), "R7");
    EXPECT_EQ(self->GetEndField().GetDate().GetDigits(), "20150630");
    Click(dialog, 1138);
    EXPECT_TRUE(IsWindowEnabled(self->GetStartField().m_hWnd));
    EXPECT_EQ(ComboEntries(dialog, 275).size(), 8u);
    // The switch carries over the text shown at that moment, so the stored "Site Detail" does not
    // come back with the full list.
    EXPECT_EQ(ItemText(dialog, 275).str(), "Type Summary");
    // Ticked again, so that OK stores the open period.
    Click(dialog, 1138);
    Click(dialog, IDOK);
    return IDCANCEL;
  });
  ASSERT_EQ(selection.DoModal(), IDOK);
  EXPECT_FALSE(selection.GetStartDate().IsDefined());
  // An undefined start is written as eight zeros, while the end keeps its date.
  EXPECT_EQ(Setting("Dates"), "00000000,20150630");
  EXPECT_EQ(Setting("Flags"), "1");
  const auto filters = selection.BuildFilters();
  // The start filter is present even when the start is undefined; its zero digits leave the period
  // open at the beginning.
  const auto* start = dynamic_cast<FFilter*>(filters->GetAtOrNull(0));
  ASSERT_TRUE(start);
  EXPECT_EQ(start->GetKind(), FFilter::kOnOrAfter);
  EXPECT_EQ(start->GetDateText(), "00000000");
}

TEST_F(StatisticsDialogTest, DefaultForgetsTheWholeSectionAndABadEndDateKeepsTheDialogOpen) {
  // The empty UNITS section is there to show that Default clears its own section and no other.
  UseProfile("[STATISTICS]\r\nDates=20150601,20150630\r\nReport=Engine Summary\r\nFlags=1\r\n[UNITS]\r\n");
  FStatisticsSelectionDialog selection(nullptr, logbook_.get());
  bool stayed = false;
  WhenNextDialogStarts([&](HWND dialog) {
    FStatisticsSelectionDialog* self = SelectionOf(dialog);
    EXPECT_EQ(ItemText(dialog, 275).str(), "Engine Summary");
    Click(dialog, 113);
    // Checked while the dialog is still open: Default empties the profile at once, without waiting
    // for OK.
    EXPECT_EQ(Setting("Flags"), "<absent>");
    EXPECT_EQ(Setting("Report"), "<absent>");
    EXPECT_FALSE(Ticked(dialog, 1138));
    EXPECT_EQ(ComboEntries(dialog, 275).size(), 8u);
    EXPECT_EQ(ItemText(dialog, 275).str(), "Type Summary");
    EXPECT_EQ(self->GetStartField().GetDate().GetDigits(), "20150501");
    // DM_GETDEFID returns the button's id in the low word and a marker in the high word, which the
    // mask removes.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, IDOK);
    // 31 February is no date: the field beeps and the dialog stays.
    TypeInto(self->GetEndField().GetDayElement().m_hWnd, "31");
    // Default has put the end back to 1 July 2015. Day 31 is still a date there; only month 02
    // makes it 31 February.
    TypeInto(self->GetEndField().GetMonthElement().m_hWnd, "02");
    // Beeps add up over the test, so the count before the click is the one to compare with.
    const std::size_t beeps = platform::testing::RecordedBeeps().size();
    Click(dialog, IDOK);
    // Noted here because the script's IDCANCEL closes the dialog straight afterwards.
    stayed = IsWindow(dialog) && IsWindowVisible(dialog);
    EXPECT_GT(platform::testing::RecordedBeeps().size(), beeps);
    return IDCANCEL;
  });
  EXPECT_EQ(selection.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayed);
  // The refused OK must not have stored anything: OnOK returns before its first SetValue.
  EXPECT_EQ(Setting("Dates"), "<absent>");
  EXPECT_TRUE(started_.app.GetProfile()->HasSection("UNITS"));
}

TEST_F(StatisticsDialogTest, WithoutALogbookTheSelectionClosesAtOnce) {
  bool shown = false;
  WhenNextDialogStarts([&](HWND) {
    shown = true;
    return IDOK;
  });
  EXPECT_NE(FStatisticsSelectionDialog(nullptr, nullptr).DoModal(), IDOK);
  platform::testing::ResetModalScript();
  // The whole command must also end quietly without a logbook.
  RunLogbookStatistics(nullptr);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(StatisticsDialogTest, TheReportDialogFitsItsReportPrintsItAndEndsWithNew) {
  platform::SetFixedClock(1780056000000);
  const std::string pdf = dir_.File("statistics.pdf");
  // An instructing kind makes Query add a flags filter of 1, and the entries from SetUp carry
  // flags 0. The report has little to show and stays narrow, as the size checks need.
  FReportPresentDialog present(Query(ReportKind::kInstructingSummary, "00000000", "20151231"));
  WhenNextDialogStarts([&](HWND dialog) {
    EXPECT_EQ(StatisticsCaption(dialog), "Instructing Summary");
    auto* self = dynamic_cast<FReportPresentDialog*>(CWnd::FromHandlePermanent(dialog));
    FTextDocumentWindow* window = self->GetReportWindow();
    EXPECT_TRUE(window && window->m_hWnd);
    // A narrow report: the dialog shrinks to it, and Cancel keeps its distance to the corner.
    const RECT report = RectInParent(window->m_hWnd);
    const RECT area = RectInParent(GetDlgItem(dialog, 269));
    RECT client{};
    GetClientRect(dialog, &client);
    // Makes sure that the report, not the template's area, decides the width; otherwise the checks
    // below would prove nothing about shrinking.
    EXPECT_LT(report.right, area.right);
    EXPECT_LT(client.right, 314 * 2);
    const RECT cancel = RectInParent(GetDlgItem(dialog, IDCANCEL));
    const RECT narrowest = RectInParent(GetDlgItem(dialog, 270));
    // The lower limit that FitToReport keeps through item 270.
    EXPECT_GE(client.right, narrowest.right);
    EXPECT_GT(client.right - cancel.right, 0);
    // A button left at its template place could lie beyond the shrunken client's edge; the bounds
    // on both sides catch that.
    EXPECT_LT(client.right - cancel.right, 20);
    EXPECT_GT(client.bottom - cancel.bottom, 0);
    EXPECT_LT(client.bottom - cancel.bottom, 40);
    EXPECT_GT(cancel.left, report.left);
    EXPECT_GE(cancel.top, report.bottom);
    platform::testing::ProcessPendingMessages();
    SavePng(dialog, "statistics_report.png");
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(window->m_hWnd);
    // Leaves out two pixels on each side, so the window's edge does not count as text.
    const auto inside = Region(shot, 2, 2, shot.width - 2, shot.height - 2);
    EXPECT_GT(CountDark(inside), 50) << "the table's text";
    EXPECT_GT(Count(inside, RGB(255, 255, 255)), static_cast<int>(inside.size()) / 2) << "on white";
    // Has to come before the click, since it applies to the next print.
    platform::testing::PrintNextToPdf(pdf);
    Click(dialog, FReportPresentDialog::kPrintId);
    // Printing leaves the dialog open, so New can still end it and give DoModal its result.
    Click(dialog, FReportPresentDialog::kNewId);
    return IDCANCEL;
  });
  EXPECT_EQ(present.DoModal(), FReportPresentDialog::kNewId);
  const auto pages = platform::testing::ReadPdfPages(pdf);
  ASSERT_FALSE(pages.empty());
  const std::string text = platform::testing::PageText(pages[0]);
  EXPECT_NE(text.find("Totals"), std::string::npos) << text;
  // With the start at "00000000" the period line names only its end, as day, month and two-digit
  // year.
  EXPECT_NE(text.find("Period: to 31/12/15"), std::string::npos) << text;
}

TEST_F(StatisticsDialogTest, TheCommandRunsSelectionAndReportAgainUntilThePilotCancels) {
  std::vector<std::string> captions;
  // Three scripts are lined up before the command runs, one for each dialog in turn: selection,
  // report, selection.
  WhenNextDialogStarts([&](HWND dialog) {
    captions.push_back(StatisticsCaption(dialog));
    Choose(dialog, 275, 3);
    Click(dialog, IDOK);
    return IDCANCEL;
  });
  WhenNextDialogStarts([&](HWND dialog) {
    captions.push_back(StatisticsCaption(dialog));
    platform::testing::ProcessPendingMessages();
    SavePng(dialog, "statistics_monthly.png");
    // New makes the command start over with a selection; the cancel in the third script is what
    // ends it.
    Click(dialog, FReportPresentDialog::kNewId);
    return IDCANCEL;
  });
  WhenNextDialogStarts([&](HWND dialog) {
    // Adds the report selected at the start, which proves that the choice made in the first round
    // was kept.
    captions.push_back(StatisticsCaption(dialog) + ": " + ItemText(dialog, 275).str());
    return IDCANCEL;
  });
  RunLogbookStatistics(logbook_.get());
  EXPECT_EQ(captions, (std::vector<std::string>{"Logbook Statistics Selection", "Monthly Summary",
                                                "Logbook Statistics Selection: Monthly Summary"}));
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
