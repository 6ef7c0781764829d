// The engine-noise trace of a motor glider's real flight on a barograph window of the engine
// page's kind: one flight, its heights and its noise, the threshold and the trial runs.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "analysis/engine_noise.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "foundation/colour.h"
#include "foundation/colour_list.h"
#include "foundation/profile_map.h"
#include "replay/engine_trace.h"
#include "tests/barograph_test_support.h"

namespace {

// Imports a recorded flight and shows it in a barograph window opened in trial-runs mode, then
// checks the last trace in that window. The first test follows the trace from its stored bars and
// axis level to the pixels on the screen; the second reads back the text report written as the
// trace is built. Both need the import before OpenPage, because the window finds its flight
// through the parent view.
const std::filesystem::path kSamples = SKORVELAN_SOURCE_DIR "/import/testdata/real";

class EngineTrace : public BarographTest {
 protected:
  // The page is a child window of the view, so it is destroyed first, while everything the base
  // class set up still stands.
  void TearDown() override {
    page.reset();
    BarographTest::TearDown();
  }
  // The window of the engine page, over the view as its parent (which names the current flight).
  FBarographWindow& OpenPage() {
    // The view comes first because Create takes it as the parent; Rebuild then fills the traces
    // the tests read, so none exist before it.
    OpenView(800, 160);
    page = std::make_unique<FBarographWindow>(FBarographWindow::kModeTrialRuns);
    page->Create(FRect(0, 0, 700, 150), view);
    page->Rebuild(TRUE);
    return *page;
  }
  std::unique_ptr<FBarographWindow> page;
};

TEST_F(EngineTrace, TheNoiseIsShadedWithJoinedBarsUnderItsThresholdAndTrialRuns) {
  const auto path = kSamples / "0asljd01.igc";
  if (!std::filesystem::exists(path)) FAIL() << "no sample IGC files";
  CFlight* flight = Import(path);
  ASSERT_NE(flight, nullptr);
  FEngineNoise* noise = flight->GetEngineNoise();
  ASSERT_NE(noise, nullptr) << "the recorder gave ENL";
  FBarographWindow& window = OpenPage();

  ASSERT_EQ(window.GetTraces().GetCount(), 2);
  auto* engine = dynamic_cast<FEngineTrace*>(window.GetTraces().GetLastTrace());
  ASSERT_NE(engine, nullptr) << "the noise is the last trace";
  // -1 stands for no threshold, the state until SetThreshold is called below.
  EXPECT_EQ(engine->GetThreshold(), -1);
  const FIntegerRange columns = engine->GetColumnRange();
  ASSERT_GT(columns.GetHighInt(), columns.GetLowInt());
  // One bar per column filled; the last step may end with the range, unstored.
  const LONG bars = static_cast<LONG>(engine->GetBars().size());
  // With columns 10 to 19, ten bars or nine are accepted.
  ASSERT_LE(bars, columns.GetHighInt() - columns.GetLowInt() + 1);
  ASSERT_GE(bars, columns.GetHighInt() - columns.GetLowInt());
  // A bar's low and high ends may lie either way round on the screen, hence the min and max.
  // Sharing one pixel row is enough to join: 40 to 60 joins 60 to 75, but not 61 to 75.
  for (size_t i = 1; i < engine->GetBars().size(); ++i) {
    const auto& a = engine->GetBars()[i - 1];
    const auto& b = engine->GetBars()[i];
    const LONG aTop = std::min(a.low.y, a.high.y), aBottom = std::max(a.low.y, a.high.y);
    const LONG bTop = std::min(b.low.y, b.high.y), bBottom = std::max(b.low.y, b.high.y);
    ASSERT_TRUE(bTop <= aBottom && aTop <= bBottom) << "bars " << i - 1 << " and " << i << " join";
  }
  // The noise axis: 0 at the base line less 10 units, the graph's top at the drawing height.
  const FPoint origin = window.GetTraceOrigin();
  // Graph top divided by drawing height gives noise units per pixel, and adding 0.5 before the
  // cast rounds to the nearest pixel. With a top of 500 over 100 pixels a pixel is 5 units, so
  // level 0 lies 2 pixels above the origin. The range is in the parent's coordinates, so the
  // window's top is taken off before comparing.
  EXPECT_EQ(engine->GetVerticalRange(origin).GetHighInt() - window.GetRectInParent().top,
            origin.y - static_cast<LONG>(10.0 / (noise->GetGraphRange().GetHighInt() / double(window.GetDrawingHeight())) + 0.5))
      << "the level of noise 0";

  const LONG threshold = noise->GetAutomaticThreshold();
  // Set on the window, the threshold must reach the trace already built: the engine pointer is not
  // fetched again.
  window.SetThreshold(threshold);
  EXPECT_EQ(engine->GetThreshold(), threshold);
  noise->TryThreshold(0);  // every fix loud: one run over the whole flying range
  // The pixel check at the end indexes the first run, so an empty list has to stop the test here.
  ASSERT_EQ(noise->GetTrialRuns().size(), 1u);
  ::RedrawWindow(window.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  platform::testing::SaveWindowPng(window.m_hWnd, programFolder.File("engine.png"));
  // Taken after the forced repaint, so the picture holds the new threshold and the trial run.
  const auto shot = platform::testing::SnapshotWindow(window.m_hWnd);
  const double scale = noise->GetGraphRange().GetHighInt() / double(window.GetDrawingHeight());
  // The axis starts at -10, so 10 is added before scaling: at 5 units a pixel, a threshold of 190
  // is drawn 40 pixels above the origin.
  const LONG y = origin.y - static_cast<LONG>((threshold + 10) / scale + 0.5);
  const LONG x = window.ColumnToX((columns.GetLowInt() + columns.GetHighInt()) / 2);
  // The snapshot holds the one-pixel border.
  EXPECT_EQ(shot.At(x + 1, y + 1), RGB(255, 255, 255)) << "the threshold line";
  EXPECT_EQ(shot.At(x + 1, y + 2), RGB(0, 0, 0)) << "and its shadow";
  const COLORREF strip = FColour(RGBOfPacked(FlightColours(*flight).GetValueAt(0)), 255).VaryBrightness(128);
  const FRect stripRect = window.GetStripRect();
  int stripPixels = 0;
  // Each comparison adds 0 or 1. One match is enough, since the trial run covers part of the strip
  // in white.
  for (LONG sx = 0; sx < stripRect.right; ++sx) stripPixels += shot.At(sx + 1, stripRect.top + 2) == strip;
  EXPECT_GT(stripPixels, 0) << "the trial-runs strip in the flight's colour";
  // The run is given in fixes and has to be turned into columns before it can be found on the
  // screen; its middle keeps the sample away from the run's ends.
  const FIntegerRange run = engine->ColumnRangeOfFixes(noise->GetTrialRuns()[0]);
  EXPECT_EQ(shot.At(window.ColumnToX((run.GetLowInt() + run.GetHighInt()) / 2) + 1, stripRect.top + 2), RGB(255, 255, 255))
      << "the trial run in white";
}

TEST_F(EngineTrace, AskedForInTheProfileTheBuildReportsEveryStep) {
  const auto path = kSamples / "0asljd01.igc";
  if (!std::filesystem::exists(path)) FAIL() << "no sample IGC files";
  const std::string report = programFolder.File("report.txt");
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // Load reads it.
  std::ofstream(programFolder.File("profile.ini"), std::ios::binary)
      << "[REPORTS]\r\nGraphFlags = 1\r\n[PATHS]\r\nReport = " << report << "\r\n";
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(programFolder.File("profile.ini").c_str(), FALSE));
  // The profile must be in place before OpenPage, because the report is written while the page
  // builds its traces.
  app.SetProfile(profile);
  std::ofstream{report};  // reports go only into a report file the user made
  ASSERT_NE(Import(path), nullptr);
  FBarographWindow& window = OpenPage();
  const auto* engine = dynamic_cast<const FEngineTrace*>(window.GetTraces().GetLastTrace());
  ASSERT_NE(engine, nullptr);

  std::ifstream in(report, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string steps = "Steps: " + std::to_string(window.GetColumnCount());
  for (const std::string& part : {std::string("Engine Graph -"), std::string("0asljd01.igc"), steps, std::string("Base: -10"),
                                  std::string("step -start --end- --min- --max- -next- height"),
                                  std::string("End of Engine Graph Report")})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text.substr(0, 2000);
  // A row for every column the noise filled, each with its seven cells.
  size_t rows = 0;
  // Each pass takes the line after a newline, so the first line of the report is never counted. A
  // last line without a line end runs to the end of the text.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    const size_t end = text.find_first_of("\r\n", at + 1);
    const std::string line = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    int cells = 0;
    bool inCell = false;
    for (char c : line) {
      // A cell starts at a non-space that follows a space or the line's start, so "12  30 -4"
      // counts as three.
      if (c != ' ' && !inCell) ++cells;
      inCell = c != ' ';
    }
    // The column heading also has seven cells; its letters are what keep it out of the count.
    rows += cells == 7 && line.find_first_not_of(" 0123456789.-") == std::string::npos;
  }
  EXPECT_EQ(rows, engine->GetBars().size());
}

}  // namespace
