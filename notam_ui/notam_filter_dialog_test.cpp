// NOTAMs > Filter: the "NOTAM Filter" dialog driven through its pages' buttons and tabs, what
// each page stores in the chart's settings, and what a save or a cancel runs afterwards. With
// SKORVELAN_SAVE_PNG set, both pages are written there.
#include "messages/update_hints.h"
#include "notam_ui/notam_filter_dialog.h"

#include <cstdlib>

#include "notam/notam_filter.h"
#include "notam_ui/notam_source_test_support.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/pointer_click.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_styles.h"
#include "platform/win/tab_control.h"

namespace {

// Runs FilterNotams on the test chart with an action scripted into its modal dialog, and keeps the
// views' hints and the summary for the tests to check.
class NotamFilterDialogTest : public NotamSourceTest {
 protected:
  void SetUp() override {
    NotamSourceTest::SetUp();
    // FilterNotams takes the application's main window as the dialog's parent, and the dialog
    // reports an error without one.
    main_ = std::make_unique<platform::testing::MainWindowStandIn>();
  }
  void TearDown() override {
    main_.reset();
    NotamSourceTest::TearDown();
  }
  static HWND Page(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }
  // Sends the page the command a clicked button would send; it doesn't show whether a pointer
  // could reach the button, which the click test covers.
  static void Press(HWND page, int id) { ::SendMessage(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static void OpenTab(HWND dialog, int index) {
    HWND tabs = ::GetDlgItem(dialog, 1299);
    ::SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Selecting a tab by message raises no TCN_SELCHANGE, so the notification is sent by hand;
    // without it the page wouldn't change and the dialog wouldn't note the Q-code page as opened.
    NMHDR header{tabs, 1299, TCN_SELCHANGE};
    ::SendMessage(dialog, WM_NOTIFY, 1299, reinterpret_cast<LPARAM>(&header));
  }
  static std::string Text(HWND window) {
    char text[256] = {};
    ::GetWindowText(window, text, sizeof text);
    return text;
  }
  static void SavePng(HWND window, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) platform::testing::SaveWindowPng(window, std::string(folder) + "/" + name);
  }
  // The ticked rows' texts of a check list.
  static Lines Ticked(HWND list) {
    Lines rows;
    // Finds only a control object attached to this window, so a list that was never subclassed
    // gives no rows.
    auto* box = dynamic_cast<FCheckListbox*>(CWnd::FromHandlePermanent(list));
    if (!box) return rows;
    for (LRESULT i = 0; i < ::SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
      if (!box->IsChecked(static_cast<int>(i))) continue;
      char row[256] = {};
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
      std::string text = row;
      // Keeps the code between the indent and the dash: in "  R - Restrictions" the text starts at
      // 2 and the dash's blank is at 3, which leaves "R".
      rows.push_back(text.substr(text.find_first_not_of(' '), text.find(" - ") - text.find_first_not_of(' ')));
    }
    return rows;
  }
  // The dialog runs with the action; the filter afterwards, when saved.
  void Filter(std::function<void(HWND)> action, bool summary = true) {
    platform::testing::WhenNextDialogStarts([action](HWND dialog) {
      action(dialog);
      // Closes a dialog the action left open; after a Save the dialog has already ended, and that
      // result stands.
      return IDCANCEL;
    });
    summaryShown = false;
    if (summary) ReadNextSummary();
    // Emptied so that a test sees only the notices of this run.
    view.hints.clear();
    FilterNotams(&Airspace());
  }
  std::unique_ptr<platform::testing::MainWindowStandIn> main_;
};

TEST_F(NotamFilterDialogTest, DefaultsSavedFromTheLimitsPageRunTheFilter) {
  AddNotam("A0001/16");
  // Values unlike the defaults, so that an unwanted save of the Q-code page would show.
  manager->WriteChartString(kNotamXCategoriesKey, "W");
  manager->WriteChartString(kNotamXCriteriaKey, "PA");
  std::string caption, tabs[2], unit;
  Filter([&](HWND dialog) {
    caption = Text(dialog);
    HWND limits = Page(dialog, FNOTAMLimitsDialog::kTemplateId);
    ASSERT_NE(limits, nullptr);
    EXPECT_TRUE(::IsWindowVisible(limits));
    for (int i = 0; i < 2; ++i) {
      char text[64] = {};
      TCITEM item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      ::SendMessage(::GetDlgItem(dialog, 1299), TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      tabs[i] = text;
    }
    // The ceiling's unit stands right of its entry.
    RECT entry;
    ::GetWindowRect(::GetDlgItem(limits, FNOTAMLimitsDialog::kCeiling), &entry);
    for (HWND child = ::GetWindow(limits, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      RECT r;
      ::GetWindowRect(child, &r);
      // Takes the child that starts less than 20 pixels right of the entry and overlaps it in
      // height.
      if (r.left >= entry.right && r.left - entry.right < 20 && r.top < entry.bottom && r.bottom > entry.top) unit = Text(child);
    }
    SavePng(dialog, "notam_filter_limits.png");
    Press(limits, FNOTAMFilterModeless::kDefaultId);
    // Default ticks the unlimited box, which has to lock the ceiling at once.
    EXPECT_TRUE(::GetWindowLong(::GetDlgItem(limits, FNOTAMLimitsDialog::kCeiling), GWL_STYLE) & ES_READONLY) << "unlimited";
    Press(limits, FNOTAMFilterModeless::kSaveId);
    // Checked inside the action, so that the closing is the Save button's doing and not the
    // script's.
    EXPECT_FALSE(platform::IsModalDialogRunning(dialog));
  });
  EXPECT_EQ(caption, "NOTAM Filter");
  EXPECT_EQ(tabs[0], "Limits");
  EXPECT_EQ(tabs[1], "Q Code");
  EXPECT_EQ(unit, "ft");
  // Only the switch is compared here; the coordinates after it are the chart's edges.
  EXPECT_EQ(Setting(kNotamCoordLimitsKey).rfind("1,", 0), 0u) << Setting(kNotamCoordLimitsKey);
  // The switch, the day of saving and the two days, all on the test's today, 29 May 2016.
  EXPECT_EQ(Setting(kNotamDateLimitsKey), "0,20160529,20160529,20160529");
  // The Default button ends the day at 86399, not at the 86400 used when nothing is stored.
  EXPECT_EQ(Setting(kNotamTimeLimitsKey), "0,0,86399");
  EXPECT_EQ(Setting(kNotamCeilingKey), "1,2450");
  // The Q-code page was never opened: its settings stay.
  EXPECT_EQ(Setting(kNotamXCategoriesKey), "W");
  EXPECT_EQ(Setting(kNotamXCriteriaKey), "PA");
  // Exactly one notice, carrying the 4 that FilterNotams sends after filtering.
  EXPECT_EQ(view.hints, (std::vector<std::pair<LPARAM, uintptr_t>>{{kHintNotamNotice, 4}}));
  EXPECT_TRUE(summaryShown);
  EXPECT_NE(std::find(summaryRows.begin(), summaryRows.end(), "total NOTAMs\t1"), summaryRows.end()) << ::testing::PrintToString(summaryRows);
}

TEST_F(NotamFilterDialogTest, TheQCodePageTicksItsDefaultsAndSavesWithTheLimits) {
  manager->WriteChartString(kNotamXCategoriesKey, "W");
  Lines categories, criteria, before;
  Filter([&](HWND dialog) {
    OpenTab(dialog, 1);
    HWND qCode = Page(dialog, FNOTAMQCodeDialog::kTemplateId);
    ASSERT_NE(qCode, nullptr);
    EXPECT_TRUE(::IsWindowVisible(qCode));
    EXPECT_FALSE(::IsWindowVisible(Page(dialog, FNOTAMLimitsDialog::kTemplateId)));
    // Read before Default is pressed, to show that the stored "W" was ticked when the page was set
    // up.
    before = Ticked(::GetDlgItem(qCode, FNOTAMQCodeDialog::kCategories));
    Press(qCode, FNOTAMFilterModeless::kDefaultId);
    categories = Ticked(::GetDlgItem(qCode, FNOTAMQCodeDialog::kCategories));
    criteria = Ticked(::GetDlgItem(qCode, FNOTAMQCodeDialog::kCriteria));
    SavePng(dialog, "notam_filter_qcode.png");
    // Saved from the other page, after a look back at it.
    OpenTab(dialog, 0);
    // The Q-code page is hidden by now but was opened once, so its ticks have to be saved too.
    Press(Page(dialog, FNOTAMLimitsDialog::kTemplateId), FNOTAMFilterModeless::kSaveId);
  });
  EXPECT_EQ(before, Lines{"W"});
  EXPECT_EQ(categories, (Lines{"F", "M", "L", "C", "N", "P", "S"})) << "no category I";
  // All 26 default criteria are known to the vocabulary, unlike the categories, where one of eight
  // is missing.
  EXPECT_EQ(criteria.size(), 26u);
  EXPECT_EQ(Setting(kNotamXCategoriesKey), "F,M,L,C,N,P,S");
  EXPECT_EQ(Setting(kNotamXCriteriaKey), "AD,AG,AH,AK,AL,AM,AN,AO,AP,AR,AS,AW,CC,CE,CF,CG,CH,CI,CL,CM,CR,CS,CT,HW,HX,TT");
  EXPECT_FALSE(Setting(kNotamCeilingKey).empty()) << "all six settings";
  EXPECT_FALSE(summaryShown) << "no NOTAMs, no summary";
}

TEST_F(NotamFilterDialogTest, CancelOnEitherPageClosesWithoutFiltering) {
  for (int page : {0, 1}) {
    Filter([&](HWND dialog) {
      OpenTab(dialog, page);
      Press(Page(dialog, page ? FNOTAMQCodeDialog::kTemplateId : FNOTAMLimitsDialog::kTemplateId), IDCANCEL);
      EXPECT_FALSE(platform::IsModalDialogRunning(dialog));
    }, false);
    EXPECT_TRUE(view.hints.empty());
    // Each save writes the ceiling, so an empty value proves that none took place.
    EXPECT_EQ(Setting(kNotamCeilingKey), "");
  }
}

// The pointer, not a message to the button: each page's buttons are what a click at their
// centre meets, on either page, and a click on Save saves and closes, one on Cancel closes.
TEST_F(NotamFilterDialogTest, ClicksOnEitherPagesButtonsReachThem) {
  for (int page : {0, 1}) {
    // Save comes last, so the other two buttons are tried while the ceiling is still unset.
    for (int button : {FNOTAMFilterModeless::kDefaultId, static_cast<int>(IDCANCEL), FNOTAMFilterModeless::kSaveId}) {
      SCOPED_TRACE("page " + std::to_string(page) + ", button " + std::to_string(button));
      bool closed = false;
      HWND under = nullptr, target = nullptr;
      Filter([&](HWND dialog) {
        OpenTab(dialog, page);
        HWND shown = Page(dialog, page ? FNOTAMQCodeDialog::kTemplateId : FNOTAMLimitsDialog::kTemplateId);
        target = ::GetDlgItem(shown, button);
        // Taken before the click, which may close the dialog and destroy the button.
        under = platform::testing::WindowUnderCentre(target);
        // A failed assertion leaves only this lambda; the script's IDCANCEL then still ends the
        // dialog.
        ASSERT_TRUE(platform::testing::ClickWindowCentre(target));
        closed = !platform::IsModalDialogRunning(dialog);
        // Default keeps the dialog open, so it is cancelled here.
        if (!closed) ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }, false);
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(under, target);
      EXPECT_EQ(closed, button != FNOTAMFilterModeless::kDefaultId);
      EXPECT_EQ(Setting(kNotamCeilingKey).empty(), button != FNOTAMFilterModeless::kSaveId) << Setting(kNotamCeilingKey);
      // Emptied again, or the value saved on the first page would fail the checks on the second.
      manager->WriteChartString(kNotamCeilingKey, "");
    }
  }
}

TEST_F(NotamFilterDialogTest, DaysSavedBeforeTodayComeBackAsToday) {
  // Saved on 28 May, one day before the test's today, so both June days are dropped.
  manager->WriteChartString(kNotamDateLimitsKey, "0,20160528,20160601,20160602");
  Filter([&](HWND dialog) { Press(Page(dialog, FNOTAMLimitsDialog::kTemplateId), FNOTAMFilterModeless::kSaveId); });
  EXPECT_EQ(Setting(kNotamDateLimitsKey), "0,20160529,20160529,20160529");

  // The same days saved today: opening and saving without an edit has to write all three settings
  // back unchanged.
  manager->WriteChartString(kNotamDateLimitsKey, "1,20160529,20160601,20160602");
  manager->WriteChartString(kNotamTimeLimitsKey, "0,3600,7200");
  manager->WriteChartString(kNotamCeilingKey, "0,55");
  Filter([&](HWND dialog) { Press(Page(dialog, FNOTAMLimitsDialog::kTemplateId), FNOTAMFilterModeless::kSaveId); });
  EXPECT_EQ(Setting(kNotamDateLimitsKey), "1,20160529,20160601,20160602");
  EXPECT_EQ(Setting(kNotamTimeLimitsKey), "0,3600,7200");
  EXPECT_EQ(Setting(kNotamCeilingKey), "0,55");
}

TEST_F(NotamFilterDialogTest, WithoutAParentTheDialogSaysSo) {
  { FNOTAMFilterDialog dialog(nullptr); }
  const std::vector<std::string> boxes = TakeBoxes();
  // The dialog is only constructed, never run, so the one box comes from its constructor.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("NtmFltrDlg:Cstr:E001"), std::string::npos) << boxes[0];
}

}  // namespace
