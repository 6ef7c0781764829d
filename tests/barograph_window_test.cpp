// The barograph over real flights: heights against time, the replay cursor, scrolling, the
// document's hints, the pointer and the clipboard. Looked at through the window's pixels.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "analysis/flight_summary.h"
#include "analysis/thermal_analysis.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "flight/flight_range.h"
#include "foundation/colour.h"
#include "foundation/colour_list.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/testing/message_pump.h"
#include "platform/win/clipboard.h"
#include "platform/win/pointer.h"
#include "replay/replay_control.h"
#include "tests/barograph_test_support.h"

namespace {

constexpr COLORREF kBackground = FBarographWindow::kBackground & 0xFFFFFF;
constexpr COLORREF kFill = FBarographWindow::kRuling & 0xFFFFFF;

const std::filesystem::path kLasham = SKORVELAN_SOURCE_DIR "/data/sample_flight_lasham.igc";

class Barograph : public BarographTest {
 protected:
  // The column of the reference trace, well inside the flight, whose height is the largest.
  LONG HighColumn() {
    const FBarographTrace* trace = Window().GetTraces().GetFirstTrace();
    const FIntegerRange range = trace->GetColumnRange();
    LONG best = range.GetLowInt();
    for (LONG c = range.GetLowInt(); c <= range.GetHighInt(); ++c)
      if (trace->GetColumnAt(c)->height > trace->GetColumnAt(best)->height) best = c;
    return best;
  }
  LONG Height(LONG column) { return Window().GetTraces().GetFirstTrace()->GetColumnAt(column)->height; }
  // Pixels of the colour in the client column x between the client rows (both included); the
  // snapshot holds the window's one-pixel border too.
  static int Count(const platform::testing::WindowSnapshot& shot, LONG x, LONG top, LONG bottom, COLORREF colour) {
    int n = 0;
    for (LONG y = std::max<LONG>(top, 0); y <= bottom && y + 2 < shot.height; ++y) n += shot.At(x + 1, y + 1) == colour;
    return n;
  }
  void SavePng(const char* name) {
    platform::testing::SaveWindowPng(Window().m_hWnd, programFolder.File(name));
  }
};

TEST_F(Barograph, ARealFlightShowsItsHeightsAgainstTimeFilledUpToTheCurve) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  CFlight* flight = Import(kLasham);
  ASSERT_NE(flight, nullptr);
  OpenView(1200, 127);
  FBarographWindow& window = Window();
  platform::testing::ProcessPendingMessages();
  SavePng("barograph_lasham.png");

  // The axis spans take-off to landing with three minutes and a part column either side.
  const FFlightRange flying = flight->GetFlightRange();
  const LONG takeOff = flying.GetStartTime().GetSeconds();
  const LONG landing = flying.GetEndTime().GetSeconds();
  EXPECT_EQ(window.GetTimeRange().GetStartTime().GetSeconds(), (takeOff - 180) / 30 * 30);
  EXPECT_EQ(window.GetTimeRange().GetEndTime().GetSeconds(), ((landing + 180) / 30 + 1) * 30);
  EXPECT_EQ(window.GetColumnCount(), window.GetTimeRange().GetDurationSeconds() / 30);
  EXPECT_EQ(window.GetCursorColumn(), window.GetColumnCount() - 1) << "no replay: the whole trace shows";

  const FBarographTrace* trace = window.GetTraces().GetFirstTrace();
  ASSERT_NE(trace, nullptr);
  EXPECT_EQ(trace->GetFlight(), flight);
  const LONG high = HighColumn();
  const LONG h = Height(high);
  const FPoint origin = window.GetTraceOrigin();
  EXPECT_GT(h, origin.y / 2) << "the highest column reaches the upper half";
  EXPECT_LE(h, window.GetDrawingHeight());

  const auto shot = Snapshot();
  const LONG x = window.ColumnToX(high);
  EXPECT_EQ(Count(shot, x, origin.y - h + 4, origin.y - 1, kBackground), 0) << "filled below the curve";
  EXPECT_GT(Count(shot, x, 1, origin.y - h - 3, kBackground), 0) << "open above it";
  const COLORREF line = RGBOfPacked(FlightColours(*flight).GetValueAt(0));
  EXPECT_GT(Count(shot, x - 1, origin.y - h - 2, origin.y - h + 2, line) + Count(shot, x, origin.y - h - 2, origin.y - h + 2, line), 0)
      << "the curve in the flight's colour";
  // Before take-off and after landing nothing is drawn in the flight's colour.
  EXPECT_EQ(Count(shot, window.ColumnToX(0), 0, shot.height - 1, line), 0);

  // The trace outlives its flight until the traces are rebuilt: the flight closed, it holds
  // none and answers nothing of it.
  document.RemoveFlight(flight, FALSE);
  EXPECT_EQ(trace->GetFlight(), nullptr);
  EXPECT_EQ(trace->GetFlightFileName(), "");
  EXPECT_EQ(window.GetTraces().FindTraceOfFlight(flight), nullptr);
}

TEST_F(Barograph, TheCursorFollowsTheReplayForwardAndBack) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  CFlight* flight = Import(kLasham);
  ASSERT_NE(flight, nullptr);
  OpenView(1200, 127);
  FBarographWindow& window = Window();
  CReplayControl* replay = document.GetReplayControl();
  const LONG high = HighColumn();

  FTime time = window.ColumnToTime(high - 20);
  replay->SetReplayTime(time);
  document.UpdateAllViews(nullptr, 37);
  EXPECT_EQ(window.GetCursorColumn(), high - 20);
  time.AddSeconds(30 * 25);
  replay->SetReplayTime(time);
  document.UpdateAllViews(nullptr, 38);
  EXPECT_EQ(window.GetCursorColumn(), high + 5) << "a step forward shows the new columns";
  auto shot = Snapshot();
  const FPoint origin = window.GetTraceOrigin();
  EXPECT_EQ(Count(shot, window.ColumnToX(high), origin.y - Height(high) + 4, origin.y - 1, kBackground), 0);
  SavePng("barograph_replay.png");

  time.AddSeconds(-30 * 10);
  replay->SetReplayTime(time);
  document.UpdateAllViews(nullptr, 39);
  EXPECT_EQ(window.GetCursorColumn(), high - 5);
  shot = Snapshot();
  const LONG h = Height(high);
  EXPECT_GT(Count(shot, window.ColumnToX(high), origin.y - h + 4, origin.y - 1, kBackground), (h - 4) / 2)
      << "the columns after the cursor show only the background";

  document.UpdateAllViews(nullptr, 40);
  EXPECT_EQ(window.GetCursorColumn(), window.GetColumnCount() - 1) << "the replay ended: the whole trace";
}

TEST_F(Barograph, ANarrowViewScrollsWithItsButtons) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  ASSERT_NE(Import(kLasham), nullptr);
  CBgView& bg = OpenView(100, 127);
  FBarographWindow& window = Window();
  ASSERT_GT(window.GetColumnCount() + 8, 100);
  EXPECT_TRUE(bg.AreButtonsShown());
  const FRect placed = window.GetRectInParent();
  EXPECT_EQ(placed.left, 19);
  EXPECT_EQ(placed.right - placed.left, 62);
  EXPECT_FALSE(::IsWindowEnabled(bg.GetLeftButton().m_hWnd)) << "at the earliest times";
  EXPECT_TRUE(::IsWindowEnabled(bg.GetRightButton().m_hWnd));

  bg.SendMessage(WM_COMMAND, CBgView::kRightButtonId, 0);
  EXPECT_EQ(window.GetOffset(), -40) << "half of 62 is raised to 40";
  EXPECT_TRUE(::IsWindowEnabled(bg.GetLeftButton().m_hWnd));
  while (!window.IsAtRightEnd()) bg.SendMessage(WM_COMMAND, CBgView::kRightButtonId, 0);
  EXPECT_EQ(window.GetOffset(), window.GetClientWidth() - 8 - window.GetColumnCount()) << "the traces end at the right edge";
  EXPECT_FALSE(::IsWindowEnabled(bg.GetRightButton().m_hWnd));

  bg.MoveWindow(0, 0, window.GetColumnCount() + 8, 127);
  EXPECT_FALSE(bg.AreButtonsShown());
  EXPECT_EQ(window.GetOffset(), 0);
  EXPECT_EQ(window.GetRectInParent().left, 0);
}

TEST_F(Barograph, OnlyLayerChangesOfTheFlightOrTaskRebuildTheTraces) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  ASSERT_NE(Import(kLasham), nullptr);
  OpenView(600, 127);
  // The trace is marked, not remembered by address: a rebuilt one may take its place in memory.
  const auto first = [&] { return const_cast<FBarographTrace*>(Window().GetTraces().GetFirstTrace()); };
  ASSERT_NE(first(), nullptr);
  const LONG column = first()->GetColumnRange().GetLowInt();
  first()->SetColumn(column, -12345, 0);
  const auto marked = [&] { return first() && first()->GetColumnAt(column) && first()->GetColumnAt(column)->height == -12345; };
  document.UpdateAllViews(nullptr, 18, reinterpret_cast<CObject*>(9349));
  EXPECT_TRUE(marked()) << "waypoints: no rebuild";
  document.UpdateAllViews(nullptr, 18, reinterpret_cast<CObject*>(9346));
  EXPECT_FALSE(marked());
}

TEST_F(Barograph, CopyPutsTheWholeTraceOnTheClipboard) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  ASSERT_NE(Import(kLasham), nullptr);
  OpenView(300, 127);
  document.UpdateAllViews(nullptr, 53);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  auto* bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  BITMAP header{};
  ::GetObject(bitmap, sizeof header, &header);
  ::CloseClipboard();
  EXPECT_EQ(header.bmWidth, Window().GetColumnCount() + 8) << "every column, whatever the view's width";
  EXPECT_EQ(header.bmHeight, Window().GetClientHeight());
  EXPECT_EQ(Window().GetOffset(), 0);
}

TEST_F(Barograph, CtrlClickMarksTheFixUnderThePointerForTheOtherViews) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  ASSERT_NE(Import(kLasham), nullptr);
  OpenView(1200, 127);
  const LONG column = HighColumn();
  const LONG x = Window().ColumnToX(column);
  Window().SendMessage(WM_LBUTTONDOWN, MK_CONTROL, MAKELPARAM(x, 20));
  const auto hints = Hints();
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[0].first, 8);
  const FFlightFix& marked = document.GetFlightList()->GetMarkedFix();
  EXPECT_EQ(hints[0].second, marked.GetRecordNumber());
  EXPECT_EQ(Window().TimeToColumn(marked.GetFixTime()), column) << "the fix at the column's time";
  EXPECT_EQ(hints[1], std::make_pair(LPARAM{7}, LPARAM{4}));
}

// A flight that takes off in the first minutes of the day keeps its barograph: the axis starts
// at midnight instead of failing as an undefined range.
TEST_F(Barograph, AFlightJustAfterMidnightStartsTheAxisAtMidnight) {
  // Fixes every 10 s from 00:00:30, 22 m/s eastward and climbing: flying from the first fix.
  const std::string path = programFolder.File("early.igc");
  {
    std::ofstream out(path, std::ios::binary);
    out << "AXXXABC\r\nHFDTE160516\r\n";
    for (int i = 0; i < 90; ++i) {
      const int s = 30 + 10 * i;
      const int thousandths = 200 * i;
      char line[64];
      std::snprintf(line, sizeof line, "B%02d%02d%02d5230000N%03d%02d%03dEA%05d%05d\r\n", s / 3600, s / 60 % 60, s % 60,
                    thousandths / 60000, thousandths / 1000 % 60, thousandths % 1000, 100 + 5 * i, 100 + 5 * i);
      out << line;
    }
  }
  document.RunImport(path.c_str(), FSkorvelanDoc::kImportAdd);
  ASSERT_NE(document.GetCurrentFlight(), nullptr);
  ASSERT_LT(document.GetFlightList()->GetTimeRange().GetStartTime().GetSeconds(), 180);
  platform::testing::ForgetShownMessageBoxes();
  OpenView(600, 127);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_EQ(Window().GetTimeRange().GetStartTime().GetSeconds(), 0);
  EXPECT_GT(Window().GetColumnCount(), 0);
}

// A ten-minute session with no take-off found (its take-off and landing fixes both the last)
// imported while the barograph is open: the axis is fitted to the fixes drawn, from the first
// fix to the last, and the trace is built without a box.
TEST_F(Barograph, AShortSessionImportedWithTheBarographOpenFitsTheAxisToItsFixes) {
  const std::string path = programFolder.File("short.igc");
  {
    // Fixes every 5 s from 16:27:53 to 16:37:33, creeping north on the ground, never climbing.
    std::ofstream out(path, std::ios::binary);
    out << "AXXXABC\r\nHFDTE160516\r\n";
    for (int i = 0; i < 117; ++i) {
      const int s = 16 * 3600 + 27 * 60 + 53 + 5 * i;
      char line[64];
      std::snprintf(line, sizeof line, "B%02d%02d%02d5230%03dN00115000EA0050000520\r\n", s / 3600, s / 60 % 60,
                    s % 60, i);
      out << line;
    }
  }
  OpenView(600, 127);
  platform::testing::ForgetShownMessageBoxes();
  document.RunImport(path.c_str(), FSkorvelanDoc::kImportAdd);
  CFlight* flight = document.GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  // The hint the import summary's "&Display" posts to the main frame, which hands it on.
  document.UpdateAllViews(nullptr, kHintFlightOpened, reinterpret_cast<CObject*>(flight));
  platform::testing::ProcessPendingMessages();
  ASSERT_TRUE(flight->GetSummary()->IsTakeOffMissing());
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  SavePng("barograph_short_session.png");
  // 16:27:53 less three minutes, down to a column: 16:24:30; 16:37:33 and three minutes, up
  // to the next column: 16:41:00.
  EXPECT_EQ(Window().GetTimeRange().GetStartTime().GetSeconds(), 16 * 3600 + 24 * 60 + 30);
  EXPECT_EQ(Window().GetTimeRange().GetEndTime().GetSeconds(), 16 * 3600 + 41 * 60);
  const FBarographTrace* trace = Window().GetTraces().GetFirstTrace();
  ASSERT_NE(trace, nullptr);
  const FIntegerRange columns = trace->GetColumnRange();
  // 16:27:53 is in the seventh column (16:27:30), 16:37:33 in the twenty-seventh (16:37:30).
  EXPECT_EQ(columns.GetLowInt(), 6);
  EXPECT_EQ(columns.GetHighInt(), 26);
  EXPECT_GT(trace->GetColumnAt(16)->height, 0) << "the session's heights are drawn";
}

}  // namespace

namespace {

TEST_F(Barograph, ASelectedThermalResultTintsItsTimeSpanAndIsDrawnOverByTheNext) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  CFlight* flight = Import(kLasham);
  ASSERT_NE(flight, nullptr);
  const auto* analysis = dynamic_cast<const FThermalAnalysis*>(flight->GetThermalAnalysesList()->GetAtOrNull(0));
  ASSERT_NE(analysis, nullptr);
  OpenView(1200, 127);
  FBarographWindow& window = Window();
  const FBarographTrace* trace = window.GetTraces().GetFirstTrace();
  // A climb in the middle of the flight and the glide after it.
  const FThermalResult* climb = nullptr;
  const FThermalResult* glide = nullptr;
  for (int i = analysis->GetResultCount() / 2; i + 1 < analysis->GetResultCount() && !glide; ++i)
    if (analysis->GetResult(i)->IsClimb()) {
      climb = analysis->GetResult(i);
      glide = analysis->GetResult(i + 1);
    }
  ASSERT_NE(glide, nullptr);
  const FIntegerRange columns = trace->ColumnRangeOfFixes(climb->GetIndexRange());
  ASSERT_LE(columns.GetLowInt(), columns.GetHighInt());
  EXPECT_EQ(trace->ResultAtColumn(columns.GetHighInt()), climb) << "a column shared with the glide is the climb's";

  document.UpdateAllViews(nullptr, 44, reinterpret_cast<CObject*>(const_cast<FThermalResult*>(climb)));
  EXPECT_EQ(window.GetSelectedResult(), climb);
  SavePng("barograph_selected.png");
  // Above the curve, where the background showed, the span takes the highlighted colour.
  const COLORREF tint = climb->GetSymbolColour(TRUE) & 0xFFFFFF;
  const auto shot = Snapshot();
  const LONG x = window.ColumnToX((columns.GetLowInt() + columns.GetHighInt()) / 2);
  EXPECT_GT(Count(shot, x, 1, 6, tint), 0);
  EXPECT_EQ(Count(shot, x, 1, 6, kBackground), 0);

  document.UpdateAllViews(nullptr, 44, reinterpret_cast<CObject*>(const_cast<FThermalResult*>(glide)));
  const auto after = Snapshot();
  EXPECT_EQ(Count(after, x, 1, 6, tint), 0) << "the climb's tint is gone";
  EXPECT_GT(Count(after, x, 1, 6, kBackground), 0);
}

}  // namespace

namespace {

TEST_F(Barograph, TheTaskPointsAchievedAreMarkedOnTheCurrentFlight) {
  const std::filesystem::path path = SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc";
  if (!std::filesystem::exists(path)) FAIL() << "no sample IGC files";
  CFlight* flight = Import(path);
  ASSERT_NE(flight, nullptr);
  ASSERT_NE(document.GetCurrentTask(), nullptr) << "the declared task is the document's";
  OpenView(1200, 127);
  const FBarographTrace* trace = Window().GetTraces().GetFirstTrace();
  const FDWORDList& markers = trace->GetTaskMarkers();
  ASSERT_GT(markers.GetCount(), 0) << "the points reached, or the cut-off";
  const COLORREF first = RGBOfPacked(FlightColours(*flight).GetValueAt(0));
  const COLORREF second = RGBOfPacked(FlightColours(*flight).GetValueAt(1));
  const auto shot = Snapshot();
  const LONG y0 = Window().GetTraceOrigin().y;
  for (int i = 0; i < static_cast<int>(markers.GetCount()); ++i) {
    const LONG column = trace->ColumnOfFix(markers.GetValueAt(i));
    ASSERT_GE(column, 0);
    const LONG x = Window().ColumnToX(column);
    EXPECT_EQ(Count(shot, x, y0 - 3, y0 - 1, first), 3) << "marker " << i << " fills its column";
    // The cut-off at the landing may stand where the next column holds no height to colour.
    if (const auto* next = trace->GetColumnAt(column + 1); next && next->height >= 3) {
      EXPECT_EQ(Count(shot, x + 1, y0 - 3, y0 - 1, second), 3) << "and the next in the second colour, marker " << i << " of column " << column;
    }
  }
}

}  // namespace
