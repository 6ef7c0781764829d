// The Flight Summary over a real motor-glider flight imported into the program's document,
// opened with File > Analysis > Flight Summary: its tabs, each page rendered and looked at,
// what the heights and recorder pages apply to the flight and what Cancel leaves alone, the QNH
// estimate, and the engine page's slider, timer, trial runs and automatic threshold.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "analysis/engine_noise.h"
#include "analysis/fix_summary_dialog.h"
#include "analysis/flight_summary.h"
#include "analysis/height_summary_dialog.h"
#include "analysis/performance.h"
#include "analysis/record_summary_dialog.h"
#include "app/string_ids.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/profile_map.h"
#include "foundation/string_map.h"
#include "foundation/string_option.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/tab_control.h"
#include "platform/win/timers.h"
#include "replay/engine_summary_dialog.h"
#include "replay/flight_summary_dialog.h"
#include "tasks_ui/active_task.h"
#include "tasks/task.h"
#include "tests/barograph_test_support.h"
#include "ui/decimal_wnd.h"
#include "ui/slider.h"
#include "ui/status_bar_progress.h"
#include "ui/toggle_button.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::WhenNextDialogStarts;

// The sample lies in the source tree, so its path is fixed when the tests are built. Whether it
// exists is checked when it is imported.
const fs::path kMotorGlider = SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc";

// Drives the modal summary from inside: RunSummary() sets an action that runs while the dialog is
// up, and the action's result ends the dialog. The pages are child windows whose control id is
// their template id, so the helpers find them with GetDlgItem. What OK or Cancel did to the flight
// is checked after RunSummary() has returned.
class FlightSummaryDialog : public BarographTest {
 protected:
  // Heights in metres, so that the fields show what the flight holds.
  void SetUp() override {
    // The base goes first, because the program folder and the application used below belong to its
    // set-up.
    BarographTest::SetUp();
    const std::string path = programFolder.File("profile.ini");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Load() reads it. Binary mode keeps the line ends as they are spelled.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "[UNITS]\r\nHeight = 1\r\n";
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(path.c_str(), FALSE));
    app.SetProfile(profile);
  }
  // The page of that template in the open dialog.
  template <typename Page>
  static Page* PageOf(HWND dialog) {
    // FromHandlePermanent gives null for a window without a lasting CWnd object, and the cast
    // gives null for a page of another type. A caller that can't be sure of the page has to test
    // the result.
    return dynamic_cast<Page*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, static_cast<int>(Page::kTemplateId))));
  }
  static std::string Text(HWND page, int id) {
    char text[256] = "";
    ::GetWindowText(::GetDlgItem(page, id), text, sizeof text);
    std::string trimmed = text;
    // For a text of blanks only, the first search gives npos and the erase empties the string. The
    // second search then also gives npos, and npos + 1 wraps to 0, so erasing from there does no
    // harm.
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    return trimmed;
  }
  // Clicks five pixels inside the tab's rectangle, in the tab control's own coordinates. A click
  // makes the control notify its parent, which setting the selection by message would not do, so
  // the pages switch as they do for a user.
  static void ClickTab(HWND dialog, int index) {
    HWND tabs = ::GetDlgItem(dialog, FTabOwnerDialog::kTabsId);
    RECT r{};
    ::SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    ::SendMessage(tabs, WM_LBUTTONDOWN, 1, MAKELONG(r.left + 5, r.top + 5));
    ::SendMessage(tabs, WM_LBUTTONUP, 0, MAKELONG(r.left + 5, r.top + 5));
    platform::testing::ProcessPendingMessages();
  }
  void Save(HWND window, const char* name) {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(window, std::string(folder) + "/" + name);
  }
  // The command goes to the page and not to the dialog around it, so it is the page that applies
  // its edits. The actions still return IDOK afterwards to end the dialog.
  static void ClickOk(HWND page) { ::SendMessage(page, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  // Setting the text of a single-line edit control sends EN_CHANGE to its parent, so the page
  // reacts as it does to typing.
  static void Type(HWND edit, const char* text) { ::SetWindowText(edit, text); }
  // The summary of the current flight, the action run once it shows.
  void RunSummary(std::function<int(HWND)> action) {
    // The action has to be in place before the command is sent, because the command comes back
    // only when the dialog has been closed.
    WhenNextDialogStarts(std::move(action));
    Command(kCmdFlightSummary);
  }
  // Null stands for a missing sample file as well as for a failed import. The tests turn it into a
  // failure before they touch the flight.
  CFlight* ImportMotorGlider() { return fs::exists(kMotorGlider) ? Import(kMotorGlider) : nullptr; }
};

TEST_F(FlightSummaryDialog, QnhFollowsTheHeightDifferenceThroughTheTable) {
  struct Case {
    double metres;
    double qnh;
  };
  // The QNH is 1013.25 plus the metres divided by the metres per hectopascal, a figure that grows
  // with height. 55.5 m add 6.623 hPa, about 8.38 m for each, while the outer cases use 8.12 at
  // -1000 m and 8.96 at 2000 m.
  const Case cases[] = {{0, 1013.25}, {55.5, 1019.873}, {190.5, 1035.715}, {-1000, 1013.25 - 1000 / 8.12},
                        {2000, 1013.25 + 2000 / 8.96}};
  for (const Case& c : cases) EXPECT_NEAR(QnhForHeightDifference(c.metres), c.qnh, 0.0005) << c.metres;
}

TEST_F(FlightSummaryDialog, AMotorGliderShowsFourPagesOfItsFlight) {
  CFlight* flight = ImportMotorGlider();
  if (!flight) FAIL() << "no sample IGC files";
  ASSERT_NE(flight->GetEngineNoise(), nullptr);
  // With no offset the heights on the page can be compared directly with the recorded altitudes
  // that GetAltitude(0) gives.
  flight->SetAltitudeOffset(0);
  const FFlightSummary& summary = *flight->GetSummary();
  EXPECT_GT(summary.GetHighPointFix(), summary.GetTakeOffFix()) << "the height points were found on opening";
  // Set inside the action and checked at the end. If the dialog never opened, the expectations in
  // the action would be skipped and the test would pass without them.
  bool shown = false;
  RunSummary([&](HWND dialog) {
    shown = true;
    char caption[128] = "";
    ::GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Flight Summary - 0asljd01.igc");
    EXPECT_EQ(::SendMessage(::GetDlgItem(dialog, FTabOwnerDialog::kTabsId), TCM_GETITEMCOUNT, 0, 0), 4);

    HWND fixes = ::GetDlgItem(dialog, FFixSummaryDialog::kTemplateId);
    Save(dialog, "flight_summary_fixes.png");
    EXPECT_EQ(Text(fixes, FFixSummaryDialog::kFixCountId), std::to_string(flight->CountRecords()));
    EXPECT_EQ(Text(fixes, FFixSummaryDialog::kTakeOffFixId), std::to_string(summary.GetTakeOffFix()));
    EXPECT_EQ(Text(fixes, FFixSummaryDialog::kTakeOffTimeId),
              FFixCursor(flight, summary.GetTakeOffFix()).GetTime().Format24Hour().str());
    EXPECT_EQ(Text(fixes, FFixSummaryDialog::kLandingFixId), std::to_string(summary.GetLandingFix()));
    const int seconds = flight->GetFlightDuration(FALSE);
    char duration[32];
    // 3725 seconds, for example, are written as 1:02:05: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 %
    // 60 is 5.
    std::snprintf(duration, sizeof duration, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    EXPECT_EQ(Text(fixes, FFixSummaryDialog::kDurationId), duration);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(fixes, IDOK))) << "nothing to apply yet";

    ClickTab(dialog, 1);
    HWND heights = ::GetDlgItem(dialog, FHeightSummaryDialog::kTemplateId);
    EXPECT_TRUE(::IsWindowVisible(heights));
    Save(dialog, "flight_summary_heights.png");
    EXPECT_EQ(Text(heights, 1331), std::to_string(summary.GetHighPointFix()));
    // The imported flight's site is its own take-off altitude: the Import source is chosen, so
    // the altitudes are the recorded ones.
    auto* page = PageOf<FHeightSummaryDialog>(dialog);
    EXPECT_NE(page, nullptr);
    // The fatal ASSERT macros return without a value and can't be used in a lambda that returns
    // int. An expectation followed by IDCANCEL leaves the dialog before the null pointer is used.
    if (!page) return IDCANCEL;
    EXPECT_NEAR(page->GetSiteValue(), page->GetRecordedTakeOffAltitude(), 0.5);
    EXPECT_EQ(::SendMessage(::GetDlgItem(heights, FHeightSummaryDialog::kImportId), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The control's value is read instead of its text, so the comparison does not depend on how
    // the number is formatted.
    const auto* high = dynamic_cast<CDecimalWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(heights, 1334)));
    EXPECT_NE(high, nullptr);
    if (!high) return IDCANCEL;
    EXPECT_NEAR(high->GetValue(), FFixCursor(flight, summary.GetHighPointFix()).GetAltitude(0), 0.5);
    EXPECT_NE(Text(heights, FHeightSummaryDialog::kAltimeterId).find(": 1013.25"), std::string::npos)
        << Text(heights, FHeightSummaryDialog::kAltimeterId);

    ClickTab(dialog, 2);
    Save(dialog, "flight_summary_record.png");
    ClickTab(dialog, 3);
    HWND engine = ::GetDlgItem(dialog, FEngineSummaryDialog::kTemplateId);
    EXPECT_TRUE(::IsWindowVisible(engine));
    // The first fill started the timer; its tick (here, unless it came already) shows the trial
    // runs at the current threshold.
    auto* enginePage = PageOf<FEngineSummaryDialog>(dialog);
    EXPECT_NE(enginePage, nullptr);
    if (!enginePage) return IDCANCEL;
    if (enginePage->GetTimerId() != 0) ::SendMessage(engine, WM_TIMER, FEngineSummaryDialog::kTimerId, 0);
    // The timer runs once per change: its tick clears the id, and 0 means that no timer is
    // waiting.
    EXPECT_EQ(enginePage->GetTimerId(), 0u);
    const FEngineNoise* noise = flight->GetEngineNoise();
    // The runs are worked out again from the threshold, sample and persistence in force, to be
    // compared one by one with those the tick stored.
    const auto expected = noise->FindRuns(noise->GetActiveThreshold(), noise->GetSample(), noise->GetPersistence());
    EXPECT_EQ(noise->GetTrialRuns().size(), expected.size());
    // Bounded by both lists, because the size check above does not end the action: lists of
    // different length would otherwise be read past the end of the shorter one.
    for (size_t i = 0; i < expected.size() && i < noise->GetTrialRuns().size(); ++i)
      EXPECT_TRUE(noise->GetTrialRuns()[i].GetLow() == expected[i].GetLow() &&
                  noise->GetTrialRuns()[i].GetHigh() == expected[i].GetHigh());
    EXPECT_EQ(Text(engine, FEngineSummaryDialog::kStartsId), std::to_string(flight->GetEngineNoise()->GetTrialRuns().size()));
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Save(dialog, "flight_summary_engine.png");
    // The graph is drawn inside the page, on the barograph's background.
    const FRect graph = enginePage->GetGraph()->GetRectInParent();
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(engine);
    // The mask drops the top byte of the colour constant, so that only red, green and blue are
    // compared. The point lies six pixels inside the graph, clear of its edge.
    EXPECT_EQ(shot.At(graph.left + 6, graph.top + 6), FBarographWindow::kBackground & 0xFFFFFF);
    return IDCANCEL;
  });
  EXPECT_TRUE(shown);
}

// Without a take-off the flight's range is all of its fixes, and the page shows "none" for the two
// fixes and leaves the time and the duration blank.
TEST_F(FlightSummaryDialog, AFlightWithoutATakeOffIsFlownWholeAndSaysSo) {
  // A session on the ground by launch: a fix every 5 s creeping 2 m north, never fast, never climbing.
  const std::string path = programFolder.File("ground.igc");
  {
    // The stream lives in a block of its own, so that the file is complete and closed before the
    // import opens it.
    std::ofstream igc(path, std::ios::binary);
    igc << "AXXXABC\r\nHFDTE160516\r\n";
    for (int i = 0; i < 40; ++i) {
      // 36000 seconds are 10:00:00, and the last fix, i = 39, comes at 36195 seconds, 10:03:15.
      // Each step adds a thousandth of a minute of latitude, about 1.85 m in 5 s or 0.4 m/s, and
      // both altitudes stay the same throughout.
      const int seconds = 36000 + 5 * i;
      char line[64];
      std::snprintf(line, sizeof line, "B%02d%02d%02d5230%03dN00115000EA0050000520\r\n", seconds / 3600,
                    seconds / 60 % 60, seconds % 60, i);
      igc << line;
    }
  }
  document.RunImport(path.c_str(), FSkorvelanDoc::kImportAdd);
  CFlight* flight = document.GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  ASSERT_EQ(flight->CountRecords(), 40);
  EXPECT_TRUE(flight->GetSummary()->IsTakeOffMissing());
  const FFlightRange drawn = flight->GetFlightRange();
  // Fixes are numbered from 1 and both ends belong to the range, so 1 to 40 covers all 40 records.
  EXPECT_EQ(drawn.GetLow(), 1u);
  EXPECT_EQ(drawn.GetHigh(), 40u);
  bool shown = false;
  RunSummary([&](HWND dialog) {
    shown = true;
    HWND fixes = ::GetDlgItem(dialog, FFixSummaryDialog::kTemplateId);
    EXPECT_EQ(Text(fixes, FFixSummaryDialog::kTakeOffFixId), "none");
    EXPECT_EQ(Text(fixes, FFixSummaryDialog::kLandingFixId), "none");
    EXPECT_EQ(Text(fixes, FFixSummaryDialog::kTakeOffTimeId), "");
    EXPECT_EQ(Text(fixes, FFixSummaryDialog::kDurationId), "");
    return IDCANCEL;
  });
  EXPECT_TRUE(shown);
}

// For a flight without noise values the engine page is left out altogether: there is no fourth tab
// and no window with its template id.
TEST_F(FlightSummaryDialog, AGliderWithoutNoiseHasThreePages) {
  AddFlight();
  ASSERT_NE(document.GetCurrentFlight(), nullptr);
  ASSERT_EQ(document.GetCurrentFlight()->GetEngineNoise(), nullptr);
  RunSummary([&](HWND dialog) {
    EXPECT_EQ(::SendMessage(::GetDlgItem(dialog, FTabOwnerDialog::kTabsId), TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(::GetDlgItem(dialog, FEngineSummaryDialog::kTemplateId), nullptr);
    return IDCANCEL;
  });
}

TEST_F(FlightSummaryDialog, ANewSiteElevationIsAppliedOnlyWithOk) {
  CFlight* flight = ImportMotorGlider();
  if (!flight) FAIL() << "no sample IGC files";
  const double recorded = FFixCursor(flight, flight->GetSummary()->GetTakeOffFix()).GetAltitude(0);
  flight->SetAltitudeOffset(0);
  // Cleared after the offset has been set, so that any flag found later comes from the dialog and
  // not from this preparation.
  flight->ClearModified();
  // Cancel after an edit leaves the flight alone.
  RunSummary([&](HWND dialog) {
    // SetSiteValue() only changes the control. The command sent next, with the site field's id,
    // tells the page that the value was edited, as the control itself would.
    PageOf<FHeightSummaryDialog>(dialog)->SetSiteValue(recorded + 100);
    ::SendMessage(::GetDlgItem(dialog, FHeightSummaryDialog::kTemplateId), WM_COMMAND,
                  MAKEWPARAM(FHeightSummaryDialog::kSiteId, BN_CLICKED), 0);
    return IDCANCEL;
  });
  EXPECT_EQ(flight->GetModifiedFlags(), 0u);
  EXPECT_DOUBLE_EQ(flight->GetAltitudeOffset(), 0);
  // Takes out the hints gathered so far, so that the search at the end sees only those sent by the
  // second dialog.
  Hints();

  RunSummary([&](HWND dialog) {
    auto* page = PageOf<FHeightSummaryDialog>(dialog);
    HWND heights = ::GetDlgItem(dialog, FHeightSummaryDialog::kTemplateId);
    page->SetSiteValue(recorded + 100);
    ::SendMessage(heights, WM_COMMAND, MAKEWPARAM(FHeightSummaryDialog::kSiteId, BN_CLICKED), 0);
    // The typed site clears both sources and lifts every altitude by the difference.
    EXPECT_EQ(::SendMessage(::GetDlgItem(heights, FHeightSummaryDialog::kImportId), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(::SendMessage(::GetDlgItem(heights, FHeightSummaryDialog::kSiteRadioId), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    const auto* high = dynamic_cast<CDecimalWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(heights, 1334)));
    EXPECT_NEAR(high->GetValue(), FFixCursor(flight, flight->GetSummary()->GetHighPointFix()).GetAltitude(0) + 100, 0.5);
    EXPECT_TRUE(page->IsChanged());
    // Pressure altitudes 100 m below the site: the QNH that reads them so.
    EXPECT_NEAR(page->EstimateQnh(), QnhForHeightDifference(100), 1e-9);
    platform::testing::ProcessPendingMessages();
    ClickOk(heights);
    return IDOK;
  });
  EXPECT_NE(flight->GetModifiedFlags() & kModifiedTakeOffAltitude, 0u);
  // The typed site lies 100 m above the recorded take-off, and that difference becomes the
  // flight's offset. The recorded fixes themselves stay as they are.
  EXPECT_NEAR(flight->GetAltitudeOffset(), 100, 0.5);
  bool hinted = false;
  // The results are gathered over all the hints, so it does not matter what else was sent or in
  // which order. The hint must carry this very flight as its object.
  for (const auto& [hint, object] : Hints()) hinted |= hint == 52 && object == reinterpret_cast<LPARAM>(flight);
  EXPECT_TRUE(hinted) << "the views hear of the take-off altitude";
}

TEST_F(FlightSummaryDialog, TheAltimeterNamesItsSource) {
  CFlight* flight = ImportMotorGlider();
  if (!flight) FAIL() << "no sample IGC files";
  struct Case {
    DWORD flags;
    const char* expected;
  };
  // With neither flag set the altitudes are taken as pressure altitudes, and the "(a)" marks that
  // case.
  const Case cases[] = {{kFlightGpsAltitudes, "GPS: 1013.25"},
                        {kFlightPressureAltitudes, "pressure: 1013.25"},
                        {0, "pressure: 1013.25 (a)"}};
  for (const Case& c : cases) {
    // Both source flags are removed before the one under test is added, so no case inherits the
    // flag of the one before. The flight's other flags are kept.
    flight->SetFlightFlags((flight->GetFlightFlags() & ~(kFlightGpsAltitudes | kFlightPressureAltitudes)) | c.flags);
    RunSummary([&](HWND dialog) {
      EXPECT_EQ(PageOf<FHeightSummaryDialog>(dialog)->MakeAltimeterText().str(), c.expected);
      // 55.5 m above the recorded take-off reads 1019.873, shown to the quarter below.
      PageOf<FHeightSummaryDialog>(dialog)->SetSiteValue(PageOf<FHeightSummaryDialog>(dialog)->GetRecordedTakeOffAltitude() + 55.5);
      const std::string text = PageOf<FHeightSummaryDialog>(dialog)->MakeAltimeterText().str();
      // 1019.873 * 4 is 4079.49, cut to 4079 and divided by 4 again gives 1019.75. With GPS
      // altitudes the text keeps 1013.25, whatever site is entered.
      EXPECT_EQ(text.find(c.flags == kFlightGpsAltitudes ? "1013.25" : "1019.75") != std::string::npos, true) << text;
      return IDCANCEL;
    });
  }
}

TEST_F(FlightSummaryDialog, TheRecorderHeaderIsRewrittenFromItsEdits) {
  CFlight* flight = ImportMotorGlider();
  if (!flight) FAIL() << "no sample IGC files";
  flight->ClearModified();
  // A copy of the text from before the dialog, to show that Cancel leaves the header exactly as it
  // was.
  const CString before = flight->GetHeaderText();
  RunSummary([&](HWND dialog) {
    HWND record = ::GetDlgItem(dialog, FRecordSummaryDialog::kTemplateId);
    EXPECT_EQ(Text(record, 374), flight->GetHeaderFields().GetValue("glider type").str());
    Type(::GetDlgItem(record, 1329), "A Pilot");
    return IDCANCEL;
  });
  EXPECT_EQ(flight->GetHeaderText().str(), before.str()) << "Cancel keeps the header";
  EXPECT_EQ(flight->GetModifiedFlags(), 0u);

  RunSummary([&](HWND dialog) {
    HWND record = ::GetDlgItem(dialog, FRecordSummaryDialog::kTemplateId);
    // Typed again, because the edit in the first dialog was dropped with Cancel. OK then carries
    // this field into the header as "pilot1" and field 376 as "glider number".
    Type(::GetDlgItem(record, 1329), "A Pilot");
    Type(::GetDlgItem(record, 376), "K21");
    EXPECT_TRUE(PageOf<FRecordSummaryDialog>(dialog)->IsChanged());
    ClickOk(record);
    return IDOK;
  });
  EXPECT_EQ(flight->GetHeaderFields().GetValue("pilot1").str(), "A Pilot");
  EXPECT_EQ(flight->GetHeaderFields().GetValue("glider number").str(), "K21");
  EXPECT_NE(flight->GetModifiedFlags() & kModifiedFlightData, 0u);
}

TEST_F(FlightSummaryDialog, TheEngineThresholdIsTriedByTimerAndKeptWithOk) {
  CFlight* flight = ImportMotorGlider();
  if (!flight) FAIL() << "no sample IGC files";
  FEngineNoise* noise = flight->GetEngineNoise();
  ASSERT_NE(noise, nullptr);
  const int threshold = noise->GetThreshold();
  // Copied, so that the comparison after Cancel is with the runs of this moment and not with the
  // list the dialog works on.
  const auto runs = noise->GetRuns();

  // Cancel after trying thresholds: runs and threshold stay, only the trial runs differ.
  RunSummary([&](HWND dialog) {
    auto* page = PageOf<FEngineSummaryDialog>(dialog);
    HWND engine = ::GetDlgItem(dialog, FEngineSummaryDialog::kTemplateId);
    // Settles the timer started by the first fill. If it were still waiting, the non-zero id
    // checked after typing would prove nothing.
    if (page->GetTimerId() != 0) ::SendMessage(engine, WM_TIMER, FEngineSummaryDialog::kTimerId, 0);
    const int span = noise->GetGraphRange().GetHighInt() - noise->GetGraphRange().GetLowInt();
    // The slider counts against the threshold: its position is the span minus the value. With a
    // span of 999, typing 100 would put it at 899, and moving it to 959 would give 40.
    EXPECT_EQ(page->GetSlider()->GetRange().GetHighInt(), span);
    // Typing 100 moves the slider to span - 100 and starts the timer once.
    Type(::GetDlgItem(engine, FEngineSummaryDialog::kActiveId), "100");
    EXPECT_EQ(page->GetSlider()->GetPos(), span - 100);
    EXPECT_NE(page->GetTimerId(), 0u);
    EXPECT_TRUE(page->GetAutoButton()->IsUnchecked()) << "a typed value is not automatic";
    ::SendMessage(engine, WM_TIMER, FEngineSummaryDialog::kTimerId, 0);
    EXPECT_EQ(page->GetTimerId(), 0u) << "a fill that keeps the text starts no timer";
    // The tick has looked for the runs at 100. The number shown is compared with a search made
    // here with the same sample and persistence.
    EXPECT_EQ(Text(engine, FEngineSummaryDialog::kStartsId),
              std::to_string(noise->FindRuns(100, noise->GetSample(), noise->GetPersistence()).size()));
    // Dragging the slider sets the threshold it stands for.
    ::SendMessage(engine, WM_SLIDER_MOVED, FEngineSummaryDialog::kSliderId, span - 40);
    EXPECT_EQ(Text(engine, FEngineSummaryDialog::kActiveId), "40");
    return IDCANCEL;
  });
  EXPECT_EQ(noise->GetThreshold(), threshold);
  EXPECT_EQ(noise->GetRuns().size(), runs.size());
  EXPECT_EQ(flight->GetModifiedFlags() & kModifiedEngineAnalysis, 0u);

  // The automatic threshold, kept with OK, goes into the flight and the profile as -1.
  FIntegerOption("ENGINE ANALYSIS,NoiseThreshold,-1").SetValue(150);
  // The option and the flight both start from 150, so that the -1 read from each after OK must
  // have been put there by the dialog.
  noise->SetThreshold(150);
  RunSummary([&](HWND dialog) {
    auto* page = PageOf<FEngineSummaryDialog>(dialog);
    HWND engine = ::GetDlgItem(dialog, FEngineSummaryDialog::kTemplateId);
    EXPECT_TRUE(page->GetAutoButton()->IsUnchecked());
    // Check() changes only the state of the button; the command below tells the page. The field
    // then shows the threshold worked out from the noise, while what OK stores is the -1 that
    // stands for automatic.
    page->GetAutoButton()->Check();
    ::SendMessage(engine, WM_COMMAND, MAKEWPARAM(FEngineSummaryDialog::kAutoId, BN_CLICKED), 0);
    EXPECT_EQ(Text(engine, FEngineSummaryDialog::kActiveId), std::to_string(noise->GetAutomaticThreshold()));
    ClickOk(engine);
    return IDOK;
  });
  EXPECT_EQ(noise->GetThreshold(), -1);
  EXPECT_EQ(FIntegerOption("ENGINE ANALYSIS,NoiseThreshold,-1").GetValue(), -1);
  EXPECT_NE(flight->GetModifiedFlags() & kModifiedEngineAnalysis, 0u);
  bool rebuilt = false;
  for (const auto& [hint, object] : Hints()) rebuilt |= hint == 35;
  EXPECT_TRUE(rebuilt) << "the thermal features are rebuilt";
}

// A performance split at the engine runs follows a new threshold at once, points set by hand kept.
TEST_F(FlightSummaryDialog, ANewThresholdRunsAPerformanceSplitAtTheEngineRunsAgain) {
  CFlight* flight = ImportMotorGlider();
  if (!flight) FAIL() << "no sample IGC files";
  FPerformance* performance = flight->GetPerformance();
  ASSERT_NE(performance, nullptr);
  ASSERT_FALSE(flight->GetEngineNoise()->GetRuns().empty());
  // A task around the flight's own fixes, its second leg flown through the engine run.
  const LONG takeOff = flight->GetSummary()->GetTakeOffFix();
  auto task = std::make_unique<FTask>(FALSE, 1);
  // Offsets from take-off in fixes. The second leg goes from fix +100 to +2600, long enough to
  // hold the engine run, and the last point lies 30 fixes before landing.
  for (LONG fix : {takeOff + 20, takeOff + 100, takeOff + 2600, flight->GetSummary()->GetLandingFix() - 30})
    ASSERT_TRUE(task->AppendPoint(FFixCursor(flight, fix).GetGeoPoint()));
  task->BuildZones();
  // release() hands the task over as a plain pointer, so the unique_ptr no longer deletes it when
  // the test ends.
  GetSkorvelanDoc()->SetCurrentTask(task.release(), nullptr);
  // Read again once the task is set, since the pointer fetched before need not be the one the
  // flight now uses. The lambda below works through this variable.
  performance = flight->GetPerformance();
  // The fixes and flags of the positions: an attempt cut by the engine run ends with an "e".
  const auto positions = [&] {
    // The fixes come first and the flags of each position after them, in one list, so a change in
    // either shows up in a single comparison.
    std::vector<LONG> all = performance->GetAchievingFixes();
    for (int i = 0; i < performance->GetPositionCount(); ++i)
      all.push_back(static_cast<LONG>(performance->GetPositionFlags(i)));
    return all;
  };
  performance->Analyse(GetCurrentTask(), 1, 0, StatusBarProgress());
  const std::vector<LONG> unsplit = positions();
  // Differs from the first analysis only in the third argument, which asks for the split at the
  // engine runs.
  performance->Analyse(GetCurrentTask(), 1, 1, StatusBarProgress());
  const std::vector<LONG> split = positions();
  // The test rests on this: if the split changed nothing, the final comparison would hold even if
  // the new threshold had been ignored.
  ASSERT_NE(split, unsplit) << "the engine run cuts the flight";

  // Above every value a recorder gives (0 to 999): no engine runs are left.
  RunSummary([&](HWND dialog) {
    HWND engine = ::GetDlgItem(dialog, FEngineSummaryDialog::kTemplateId);
    Type(::GetDlgItem(engine, FEngineSummaryDialog::kActiveId), "1000");
    ClickOk(engine);
    return IDOK;
  });
  EXPECT_TRUE(flight->GetEngineNoise()->GetRuns().empty()) << flight->GetEngineNoise()->GetThreshold();
  // The flight must still use the same object, because positions() reads through this pointer.
  ASSERT_EQ(flight->GetPerformance(), performance);
  // The split is still asked for, so the unsplit result below comes from there being no runs left
  // and not from the setting having been dropped.
  EXPECT_TRUE(performance->IsSplitAtEngineRuns());
  EXPECT_EQ(positions(), unsplit);
}

}  // namespace
