// The CSV merge's set-up dialog with its column window, the CUP merge's choice of turn-point
// styles, and the end dialogs, all run by the merge as Waypoint > File > Merge runs it.
#include "waypoints_ui/waypoint_merge_setup_dialog.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/dword_option.h"
#include "graphics/text_extent.h"
#include "platform/core/text_format.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "platform/win/pointer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "ui/box_report_sink.h"
#include "ui/selection_dialogs.h"
#include "ui/status_bar_progress.h"
#include "waypoints_ui/waypoint_dialog_test_support.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints_ui/waypoint_merge_dialogs.h"

namespace {

using Setup = FWptMergeSetupDialog;

// Fixture for merges that ask the pilot. A test queues its answers with WhenNextDialogStarts or
// AnswerMessageBoxes before it calls Merge, since the dialogs open and close inside that call. The
// handlers can therefore capture the test's locals by reference and fill them for checks made
// after Merge returns.
class WaypointMergeSetup : public WaypointDialogTest {
 protected:
  // The merge as the menu command runs it: the pilot is asked.
  std::unique_ptr<FWaypointMerge> Merge(const std::string& path) {
    auto merge = std::make_unique<FWaypointMerge>(path.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows());
    FWaypointMergeSettings settings;
    settings.ask = TRUE;
    merge->Merge(Table(), settings);
    return merge;
  }

  // FromHandlePermanent returns only a wrapper already attached to the handle, never a temporary
  // CWnd, so the cast reaches the dialog's own window object and its state, not just its handle.
  static FColumnNamesDefnWindow& Columns(HWND dialog) {
    auto* window = dynamic_cast<FColumnNamesDefnWindow*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, Setup::kColumnWindow)));
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // A click on the column window at the point (client pixels).
  static void ClickColumns(HWND dialog, LONG x, LONG y) {
    ::SendMessage(Columns(dialog).m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  // The column's name cell clicked and the name chosen from the drop-down list.
  static void Choose(HWND dialog, int column, const char* name) {
    FColumnNamesDefnWindow& window = Columns(dialog);
    // GetCell counts from the start of the columns, unscrolled, and row 1 is the name row. The
    // scroll position comes off x to give a client pixel: a cell centred at 500 in a window
    // scrolled by 200 is clicked at 300.
    const FPoint centre = window.GetCell(column, 1).Centre();
    const int scroll = ::GetScrollPos(window.m_hWnd, SB_HORZ);
    ClickColumns(dialog, centre.x - scroll, centre.y);
    PickInCombo(window, name);
  }
  // Needs a click on a name cell first, which shows the combo over that cell. Selecting by program
  // sends no notification in Win32, so the CBN_SELENDOK that a pilot's choice would bring is sent
  // by hand.
  static void PickInCombo(FColumnNamesDefnWindow& window, const char* name) {
    FWaypointNamesCombo& combo = window.GetCombo();
    EXPECT_TRUE(combo.IsWindowVisible());
    EXPECT_TRUE(combo.SelectByText(name)) << name;
    ::SendMessage(window.m_hWnd, WM_COMMAND, MAKEWPARAM(FWaypointNamesCombo::kId, CBN_SELENDOK),
                  reinterpret_cast<LPARAM>(combo.m_hWnd));
  }
  static std::vector<std::string> Names(HWND dialog) {
    std::vector<std::string> names;
    const FStringList& list = Columns(dialog).GetNames();
    for (POSITION at = list.GetHeadPosition(); at;) names.push_back(list.GetNext(at).GetString());
    return names;
  }
  // Pending messages are processed even when no folder is set, so a test takes the same path with
  // and without pictures.
  static void SavePng(HWND window, const char* name) {
    platform::testing::ProcessPendingMessages();
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(window, std::string(folder) + "/" + name);
  }
  // The default is an empty string, so a key that was never written and one stored empty read
  // alike.
  std::string Setting(const char* key) const { return manager.ReadChartString(key, CString()).GetString(); }

  // The texts of the five count statics from the first id on.
  static std::vector<std::string> Counts(HWND dialog, int firstId) {
    // The ids must run on without a gap: 317 to 321 in the completed dialog, 1042 to 1046 in the
    // terminated one. Lines read come first.
    std::vector<std::string> counts;
    for (int id = firstId; id < firstId + 5; ++id) counts.push_back(Text(dialog, id));
    return counts;
  }
};

}  // namespace

TEST_F(WaypointMergeSetup, TheSetUpMapsTheColumnsSkipsTheHeaderAndStoresItsChoice) {
  // Six fields a line. The quoted note has a comma that must not split it, one elevation is bare
  // and the other carries its unit, and the names are in lower case to show that they are stored
  // in title case.
  const std::string path = WriteFile("clubs.csv",
                                     "Code,Title,Lat,Lon,Alt,Notes\r\n"
                                     "ABE,aberystwyth field,52 25.000 N,004 05.000 W,300,\"Beach, landing\"\r\n"
                                     "BRE,brecon,51 57.000 N,003 23.000 W,1000ft,\r\n");
  // Two names for six fields: the dialog has to fill the other four with blanks.
  manager.WriteChartString("WaypointMergeColumns", "LABEL,NAME");
  std::vector<std::string> shownNames, completed;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    EXPECT_EQ(Caption(dialog), "Merge Setup");
    EXPECT_EQ(Text(dialog, Setup::kSourcePathStatic).find("clubs.csv") != std::string::npos, true);
    EXPECT_NE(Text(dialog, Setup::kTablePathStatic).find("club.wpt"), std::string::npos);
    shownNames = Names(dialog);
    EXPECT_EQ(Columns(dialog).GetSample().GetAt(0), "Code") << "the first line is the sample";
    Click(dialog, Setup::kSkip);
    EXPECT_EQ(Columns(dialog).GetSample().GetAt(0), "ABE");
    EXPECT_TRUE(Enabled(dialog, Setup::kSkip));
    Choose(dialog, 2, "LATITUDE");
    Choose(dialog, 3, "LONGITUDE");
    Choose(dialog, 4, "ELEVATION");
    Choose(dialog, 5, "DESCRIPTION");
    Type(dialog, Setup::kSourceText, "Club list, 2026");
    ::SendMessage(::GetDlgItem(dialog, Setup::kElevationUnit), CB_SETCURSEL, 1, 0);
    SavePng(dialog, "merge_setup.png");
    // This click ends the dialog with the choice accepted, so the IDCANCEL returned below no
    // longer counts. Had the click been refused, as in the next test, IDCANCEL would close the
    // dialog and the stop code would be kCancelled.
    Click(dialog, Setup::kMerge);
    return IDCANCEL;
  });
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    EXPECT_EQ(Caption(dialog), "Merge Completed");
    completed = Counts(dialog, 317);
    SavePng(dialog, "merge_completed.png");
    return IDOK;
  });
  const auto merge = Merge(path);
  EXPECT_EQ(shownNames, (std::vector<std::string>{"LABEL", "NAME", "", "", "", ""})) << "the saved mapping padded";
  EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead);
  EXPECT_EQ(completed, (std::vector<std::string>{"2", "2", "0", "0", "0"}));
  EXPECT_EQ(Setting("WaypointMergeColumns"), "LABEL,NAME,LATITUDE,LONGITUDE,ELEVATION,DESCRIPTION");
  // The format, the source and the type stand in parentheses because the first two hold commas
  // themselves; the unit's index stands bare between them. "Club list, 2026" thus comes back as
  // one value when the next set-up reads it.
  EXPECT_EQ(Setting("WaypointMergeParms"),
            "(dd mm.mmm N|S ddd mm.mmm E|W,[dec mins - spaced]),1,(Club list, 2026),(TPX)");

  std::unique_ptr<CWaypointRecord> aber = Table()->GetRecordByName("Aberystwyth Field", TRUE);
  ASSERT_NE(aber, nullptr);
  EXPECT_EQ(aber->GetLabel(), "ABE");
  EXPECT_NEAR(platform::ParseDouble(aber->GetElevation().view()), 300, 1e-9) << "a bare number in the chosen unit, metres";
  EXPECT_EQ(aber->GetDescription(), "Beach, landing");
  EXPECT_EQ(aber->GetSource(), "Club list, 2026") << "the source text whole";
  // Minutes are divided by 60 and W gives the minus sign: 52 25.000 N is 52.416667 and 004 05.000
  // W is -4.083333.
  EXPECT_NEAR(aber->GetWaypoint().GetGeoPoint().GetLatitude(), 52 + 25.0 / 60, 1e-9);
  EXPECT_NEAR(aber->GetWaypoint().GetGeoPoint().GetLongitude(), -(4 + 5.0 / 60), 1e-9);
  std::unique_ptr<CWaypointRecord> brecon = Table()->GetRecordByName("Brecon", TRUE);
  ASSERT_NE(brecon, nullptr);
  // The suffix outranks the unit chosen in the dialog: 1000ft is stored as about 304.8 although
  // metres were picked.
  EXPECT_NEAR(platform::ParseDouble(brecon->GetElevation().view()), 1000 / 3.2808, 1e-9);

  // The next set-up shows the stored choice again.
  std::string source, type;
  // -1 is also CB_ERR, so a handler that never ran and a combo with no selection both fail the
  // check for 1.
  LRESULT unit = -1;
  int format = 0;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    shownNames = Names(dialog);
    source = Text(dialog, Setup::kSourceText);
    type = Text(dialog, Setup::kType);
    unit = ::SendMessage(::GetDlgItem(dialog, Setup::kElevationUnit), CB_GETCURSEL, 0, 0);
    format = static_cast<int>(::SendMessage(::GetDlgItem(dialog, Setup::kCoordinates), CB_GETCURSEL, 0, 0));
    return IDCANCEL;
  });
  const auto cancelled = Merge(path);
  EXPECT_EQ(cancelled->GetStopCode(), FWaypointMerge::kCancelled);
  EXPECT_EQ(shownNames, (std::vector<std::string>{"LABEL", "NAME", "LATITUDE", "LONGITUDE", "ELEVATION", "DESCRIPTION"}));
  EXPECT_EQ(source, "Club list, 2026");
  EXPECT_EQ(type, "TPX");
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(format, 0);
}

TEST_F(WaypointMergeSetup, AMissingRequiredColumnKeepsTheDialogOpenAndCancelWritesNothing) {
  const std::string path = WriteFile("few.csv", "ABE,Aberystwyth,52 25.000 N,004 05.000 W\r\n");
  bool endShown = false;
  platform::testing::AnswerMessageBoxes({IDOK, IDOK});
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    // No mapping is saved, so all the names are blank here. A refused Merge shows one box and
    // stops there: this click names LATITUDE although NAME is missing too, and NAME is named only
    // by the second click, after the other columns are set.
    Click(dialog, Setup::kMerge);
    Choose(dialog, 2, "LATITUDE");
    Choose(dialog, 3, "LONGITUDE");
    Choose(dialog, 0, "LABEL");
    Click(dialog, Setup::kMerge);
    EXPECT_TRUE(::IsWindow(dialog)) << "still open";
    return IDCANCEL;
  });
  // Queued only to notice an end dialog; the test passes when it does not run.
  platform::testing::WhenNextDialogStarts([&](HWND) {
    endShown = true;
    return IDOK;
  });
  const auto merge = Merge(path);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"W1781  Warning - required waypoint column 'LATITUDE' not specified",
                                                   "W1781  Warning - required waypoint column 'NAME' not specified"}));
  EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kCancelled);
  EXPECT_FALSE(endShown) << "a cancelled merge shows no end";
  // The names chosen in the dialog are dropped with it: nothing is stored unless Merge is
  // accepted.
  EXPECT_EQ(Setting("WaypointMergeColumns"), "");
  EXPECT_EQ(Setting("WaypointMergeParms"), "");
  EXPECT_EQ(Table()->CountRecords(), 2);
}

TEST_F(WaypointMergeSetup, AnEmptyFileIsAWarningAndTheMergeEndsAsCancelled) {
  const std::string path = WriteFile("empty.csv", "");
  const auto merge = Merge(path);
  const std::vector<std::string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // Only the start is compared, since the file's path follows it. rfind from position 0 can match
  // nowhere but at the beginning.
  EXPECT_EQ(boxes[0].rfind("W0111  Warning - file '", 0), 0u) << boxes[0];
  EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kCancelled);
  EXPECT_EQ(merge->GetLinesRead(), 0);
}

TEST_F(WaypointMergeSetup, TheColumnWindowIsPaintedInItsRowsAndEditedByClicks) {
  const std::string path = WriteFile("three.csv",
                                     "ABE,Aberystwyth,52 25.000 N,004 05.000 W\r\n"
                                     "BRE,Brecon,51 57.000 N,003 23.000 W\r\n");
  manager.WriteChartString("WaypointMergeColumns", "LABEL,NAME,LATITUDE,LONGITUDE");
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    FColumnNamesDefnWindow& window = Columns(dialog);
    // Geometry: the widest column name plus 18, three rows in the client area less 4.
    int widest = 0;
    {
      // Measured in the dialog's font, as the width of a name depends on the font selected into
      // the DC.
      FMeasuringDC measuring(window.m_hWnd, reinterpret_cast<HFONT>(::SendMessage(dialog, WM_GETFONT, 0, 0)));
      for (const char* name : {"LATITUDE", "LONGITUDE", "LABEL", "NAME", "NUMBER", "TYPE", "SOURCE", "ELEVATION",
                               "EXACTPOINT", "DESCRIPTION"})
        widest = std::max(widest, static_cast<int>(GetDCTextExtent(measuring.Get(), name).cx));
    }
    EXPECT_EQ(window.GetColumnWidth(), widest + 18);
    const FPoint client = window.GetClientSize();
    EXPECT_EQ(window.GetRowHeight(), (client.y - 4) / 3);
    // Shows that the rows fill the client area with no pixel over. The division above rounds down,
    // so with rows of 20 a client height of 65 would pass it as well as 64, but only 64 is 3 * 20
    // + 4.
    EXPECT_EQ(client.y, 3 * window.GetRowHeight() + 4);
    // Colours at the cells' corners, clear of their texts.
    const auto shown = platform::testing::SnapshotWindow(window.m_hWnd);
    const FRect number = window.GetCell(0, 0), name = window.GetCell(0, 1), sample = window.GetCell(0, 2);
    EXPECT_EQ(shown.At(number.left + 1, number.top + 1), FColumnNamesDefnWindow::kNumberBack);
    EXPECT_EQ(shown.At(name.left + 1, name.top + 1), FColumnNamesDefnWindow::kNameBack);
    EXPECT_EQ(shown.At(sample.left + 1, sample.top + 1), FColumnNamesDefnWindow::kBackground);
    EXPECT_EQ(shown.At(number.right + 1, number.top + 1), FColumnNamesDefnWindow::kBackground) << "the gap between columns";
    // Some text in each row, light grey on purple and black on white.
    bool numberText = false, nameText = false;
    // One pass serves two rows. Each pixel of the number cell is also looked at in the name cell
    // below by adding the distance between their tops, which works because the rows are equally
    // high.
    for (LONG x = number.left; x < number.right; ++x)
      for (LONG y = number.top; y < number.bottom; ++y) {
        numberText |= shown.At(x, y) == FColumnNamesDefnWindow::kBackground;
        const COLORREF c = shown.At(x, y + (name.top - number.top));
        // Dark rather than exactly black, so that smoothed letter edges count as text too.
        nameText |= GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64;
      }
    EXPECT_TRUE(numberText);
    EXPECT_TRUE(nameText);
    SavePng(window.m_hWnd, "merge_columns.png");

    // Right of the last column edits the last; "null" clears it.
    ClickColumns(dialog, client.x - 2, window.GetCell(0, 1).Centre().y);
    // The click was to the right of the last column only if all four fit the window. In a narrower
    // one the same point would lie inside a column and say nothing about this rule.
    if (window.GetTotalWidth() <= client.x) {
      EXPECT_EQ(window.GetEditedColumn(), 3);
      PickInCombo(window, "null");
      EXPECT_EQ(Names(dialog), (std::vector<std::string>{"LABEL", "NAME", "LATITUDE", ""}));
      EXPECT_EQ(window.GetEditedColumn(), -1);
      EXPECT_FALSE(window.GetCombo().IsWindowVisible());
    } else {
      ADD_FAILURE() << "four columns should fit";
    }
    // Skip to the last line, then past it: Skip is disabled and nothing is left to merge.
    Click(dialog, Setup::kSkip);
    // The last line is shown now and Skip still works, since passing over that line is a valid
    // choice; it is disabled only once no line is left.
    EXPECT_TRUE(Enabled(dialog, Setup::kSkip));
    Click(dialog, Setup::kSkip);
    EXPECT_FALSE(Enabled(dialog, Setup::kSkip));
    EXPECT_EQ(window.GetSample().GetCount(), 0);
    // Column 3 was cleared by "null" above and gets its name back before Merge is clicked.
    Choose(dialog, 3, "LONGITUDE");
    Click(dialog, Setup::kMerge);
    return IDCANCEL;
  });
  const auto merge = Merge(path);
  EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead);
  // The offset is at the end of the file, so the merge runs normally and reads nothing; it does
  // not count as cancelled.
  EXPECT_EQ(merge->GetLinesRead(), 0);
  EXPECT_EQ(Table()->CountRecords(), 2) << "only the file's two first records";
}

TEST_F(WaypointMergeSetup, SkipLandsOnTheSameLineWhateverTheLineEnds) {
  for (const char* end : {"\n", "\r\n"}) {
    const std::string path = WriteFile("ends.csv", std::string("LABEL,NAME,LAT,LON") + end +
                                                       "ABE,Aberystwyth,52 25.000 N,004 05.000 W" + end +
                                                       "BRE,Brecon,51 57.000 N,003 23.000 W" + end);
    manager.WriteChartString("WaypointMergeColumns", "LABEL,NAME,LATITUDE,LONGITUDE");
    platform::testing::WhenNextDialogStarts([&](HWND dialog) {
      Click(dialog, Setup::kSkip);
      Click(dialog, Setup::kSkip);
      EXPECT_EQ(Columns(dialog).GetSample().GetAt(0), "BRE") << end;
      Click(dialog, Setup::kMerge);
      return IDCANCEL;
    });
    const auto merge = Merge(path);
    EXPECT_EQ(merge->GetLinesRead(), 1) << (end[0] == '\r' ? "CR LF" : "LF");
    EXPECT_NE(Table()->GetRecordByName("Brecon", TRUE), nullptr);
    EXPECT_EQ(Table()->GetRecordByName("Aberystwyth", TRUE), nullptr);
  }
}

TEST_F(WaypointMergeSetup, TheCupStylesChosenAsTurnPointsGiveTheLetters) {
  const std::string path = WriteFile("cup.cup", "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
                                                "\"Red Kite Hill\",\"RKH\",,5230.000N,00400.000W,300.0m,3,,,\"\",\"\"\r\n");
  struct Case {
    bool ok;
    const char* letters;
  };
  // The same style 3 either way: with the styles accepted it gains the turn-point letter T, and
  // with the dialog cancelled it keeps only A.
  for (const Case& c : {Case{true, "TA,3"}, Case{false, "A,3"}}) {
    std::string caption;
    platform::testing::WhenNextDialogStarts([&](HWND dialog) {
      caption = Caption(dialog);
      if (c.ok) SavePng(dialog, "merge_cup_styles.png");
      // Enter takes the styles offered: every one ticked, OK enabled and the default.
      EXPECT_TRUE(Enabled(dialog, IDOK));
      // Posted, not sent: the dialog's message loop turns Enter into the default button, and a
      // sent message would go straight to the control and bypass that loop.
      if (c.ok) ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
      return IDCANCEL;
    });
    const auto merge = Merge(path);
    EXPECT_NE(caption.find("CUP styles that are turnpoints"), std::string::npos) << caption;
    EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kRead) << "the merge goes on either way";
    std::unique_ptr<CWaypointRecord> hill = Table()->GetRecordByName("Red Kite Hill", TRUE);
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill->GetType(), c.letters);
  }
}

TEST_F(WaypointMergeSetup, ALimitEndsWithTheTerminatedDialogAndItsReason) {
  FDwordOption("WAYPOINTS", "ErrorLimit", 50).SetValue(2);
  // The first line has no name and the second has 99 minutes, which makes two errors and meets the
  // limit. The third is valid, so it would show as inserted if the merge read on.
  const std::string path = WriteFile("bad.csv",
                                     "ABE,,52 25.000 N,004 05.000 W\r\n"
                                     "BRE,Brecon,51 99.000 N,003 23.000 W\r\n"
                                     "CAR,Cardigan,52 05.000 N,004 40.000 W\r\n");
  manager.WriteChartString("WaypointMergeColumns", "LABEL,NAME,LATITUDE,LONGITUDE");
  std::string reason;
  std::vector<std::string> counts;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    Click(dialog, Setup::kMerge);
    return IDCANCEL;
  });
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    EXPECT_EQ(Caption(dialog), "Merge Terminated");
    reason = Text(dialog, 1041);
    counts = Counts(dialog, 1042);
    SavePng(dialog, "merge_terminated.png");
    return IDCANCEL;
  });
  const auto merge = Merge(path);
  EXPECT_EQ(merge->GetStopCode(), FWaypointMerge::kErrorLimit);
  EXPECT_EQ(reason, "error limit reached");
  EXPECT_EQ(counts, (std::vector<std::string>{"2", "0", "0", "2", "0"})) << "the third line is never read";
}
