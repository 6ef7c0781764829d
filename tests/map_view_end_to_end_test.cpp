// The main map's view of the flight as a pilot meets it, in the program started with its own
// main frame on a screen-sized window (the fixture stages the checkout's data/,
// SKORVELAN_SOURCE_DIR): the fitted flight keeps a margin inside the map, and stays whole in
// the room the docked barograph and panel leave.
#include <algorithm>

#include <gtest/gtest.h>

#include "flight/flight.h"
#include "platform/mfc/framework_ids.h"
#include "platform/sys/recent_file_list.h"
#include "platform/win/application_state.h"
#include "geo/grid_rect.h"
#include "geo/oro_transform.h"
#include "replay/barograph_view.h"
#include "platform/testing/window_snapshot.h"
#include "replay/panel_frame.h"
#include "tests/running_program.h"

namespace {

class MapView : public running_program::ClockedProgram {
 protected:
  void SetUp() override {
    mainWindow = "\n[SETTINGS]\nMainframe=(0,0,1024,768,1)\n";
    ClockedProgram::SetUp();
  }
  // The flight's bounding rectangle in screen pixels.
  static RECT FlightOnScreen(FMasterWindow& map, const CFlight& flight) {
    const FGridRect bounds = flight.GetBoundingGridRect();
    const ROroTransform& transform = *map.GetMapTransform();
    POINT a = transform.GridToPixel(FGridPoint(bounds.Left(), bounds.Top()));
    POINT b = transform.GridToPixel(FGridPoint(bounds.Right(), bounds.Bottom()));
    ::ClientToScreen(map.m_hWnd, &a);
    ::ClientToScreen(map.m_hWnd, &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
  // The flight lies whole in the map, at least the margin from each edge, and above the docked
  // barograph and left of the docked panel.
  void ExpectFitted(FSkorvelanDoc* document, const char* when) {
    FMasterWindow& map = MasterView(document)->GetMapWindow();
    const RECT flight = FlightOnScreen(map, *document->GetCurrentFlight());
    RECT client{};
    ::GetClientRect(map.m_hWnd, &client);
    POINT corner{client.right, client.bottom};
    ::ClientToScreen(map.m_hWnd, &corner);
    POINT origin{0, 0};
    ::ClientToScreen(map.m_hWnd, &origin);
    constexpr LONG kMargin = 10;
    EXPECT_GE(flight.left, origin.x + kMargin) << when;
    EXPECT_GE(flight.top, origin.y + kMargin) << when;
    EXPECT_LE(flight.right, corner.x - kMargin) << when;
    EXPECT_LE(flight.bottom, corner.y - kMargin) << when;
    // Fitted, not lost in the middle: the flight fills most of one of the map's sides.
    EXPECT_TRUE(flight.right - flight.left > (corner.x - origin.x) * 3 / 4 ||
                flight.bottom - flight.top > (corner.y - origin.y) * 3 / 4)
        << when;
    for (CWnd* pane : {static_cast<CWnd*>(FindView<CBgView>(document)), static_cast<CWnd*>(FindView<CCPView>(document))}) {
      if (!pane) continue;
      RECT frame{};
      ::GetWindowRect(::GetParent(pane->m_hWnd), &frame);
      const bool apart = flight.right <= frame.left || frame.right <= flight.left || flight.bottom <= frame.top ||
                         frame.bottom <= flight.top;
      EXPECT_TRUE(apart) << when;
    }
  }
};

TEST_F(MapView, TheFittedFlightKeepsAMarginAndStaysWholeWhenThePanesDockAndAfterZoomingToIt) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  Import(programFolder.File("sample_flight_lasham.igc"));
  Run(200);
  ASSERT_NE(document->GetCurrentFlight(), nullptr);
  ExpectFitted(document, "imported");

  // The barograph docks along the bottom and the panel along the right: the map's frame
  // shrinks, and the flight is fitted again into the room left.
  Command(kCmdBarograph);
  Command(kCmdPanel);
  Run(200);
  ASSERT_NE(FindView<CBgView>(document), nullptr);
  ASSERT_NE(FindView<CCPView>(document), nullptr);
  ExpectFitted(document, "docked");
  SavePng(app_->m_pMainWnd->m_hWnd, "map_fitted_docked.png");

  // Zoomed in, Shift+F12 fits the flight again.
  Command(kCmdZoomIn);
  Command(kCmdZoomIn);
  const FGridRect zoomed = MasterView(document)->GetMapWindow().GetViewGridRect();
  Command(kCmdZoom8);
  ExpectFitted(document, "zoomed to the flight");
  EXPECT_GT(MasterView(document)->GetMapWindow().GetViewGridRect().Width(), zoomed.Width());
}

TEST_F(MapView, TheStartDrawsTheFirstChartOnceAtFullQualityAndALaterCommandStillRedraws) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  FMasterWindow& map = MasterView(document)->GetMapWindow();
  ASSERT_NE(map.GetMapTransform(), nullptr);
  EXPECT_EQ(map.GetDrawingCount(TRUE), 1);
  EXPECT_EQ(map.GetDrawingCount(FALSE), 0) << "no quick picture drawn again in full straight after";
  EXPECT_EQ(map.GetRedrawTimer(), 0u);
  EXPECT_TRUE(map.GetFullBits().state & ROroWindow::kBitsFull);
  // The picture reached the screen: more than the background's colour.
  const platform::testing::WindowSnapshot shown = platform::testing::SnapshotBackingImage(map.m_hWnd);
  ASSERT_FALSE(shown.pixels.empty());
  EXPECT_TRUE(std::any_of(shown.pixels.begin(), shown.pixels.end(),
                          [&](COLORREF colour) { return colour != shown.pixels.front(); }));

  // A zoom is still answered quick at once, then in full.
  Command(kCmdZoomIn);
  EXPECT_EQ(map.GetDrawingCount(FALSE), 1);
  EXPECT_EQ(map.GetDrawingCount(TRUE), 2);
}

}  // namespace

namespace {

using RecentFlight = running_program::ClockedProgram;

TEST_F(RecentFlight, ReopeningASavedFlightFromTheRecentFilesShowsItWithoutASystemError) {
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  Import(programFolder.File("sample_flight_lasham.igc"));
  Run(200);
  ASSERT_NE(document->GetCurrentFlight(), nullptr);
  // Saved, closed and opened again with File > Open, it heads the recent files.
  const std::string saved = programFolder.File("saved");
  platform::testing::ChooseFiles({saved});
  Command(kCmdFileSaveAs);
  ASSERT_TRUE(std::filesystem::exists(saved + ".fli"));
  Command(kCmdFileClose);
  platform::testing::ChooseFiles({saved + ".fli"});
  Command(kCmdFileOpen);
  Run(200);
  ASSERT_NE(app_->m_pRecentFileList, nullptr);
  ASSERT_GT(app_->m_pRecentFileList->GetSize(), 0);
  EXPECT_EQ(std::string((*app_->m_pRecentFileList)[0].GetString()), saved + ".fli");
  // The pilot's program is the active one, so a failed copy to the screen is a system error.
  platform::SetApplicationActive(true);
  // Twice, each time over the flight on show.
  Command(ID_FILE_MRU_FIRST);
  Run(300);
  Command(ID_FILE_MRU_FIRST);
  Run(500);
  EXPECT_NE(document->GetCurrentFlight(), nullptr);
  platform::SetApplicationActive(false);
  for (const std::string& line : LogLinesWith("E0505")) ADD_FAILURE() << line;
}

}  // namespace
