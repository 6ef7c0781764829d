// The instrument panel's small map over a real flight: its place in the panel, its layers, and
// the pixels of the task, the track and the outline of the main map's view.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/master_layer_places.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "flight/flight_range.h"
#include "foundation/colour_list.h"
#include "geo/grid_rect.h"
#include "geo/oro_transform.h"
#include "geo/waypoint.h"
#include "platform/core/clock.h"
#include "replay/auxiliary_map_window.h"
#include "replay/frame_layer.h"
#include "replay/panel_clock_window.h"
#include "replay/panel_frame.h"
#include "replay/replay_control.h"
#include "shell/tool_manager.h"
#include "tasks/task.h"
#include "tests/barograph_test_support.h"

namespace {

// A real flight inside the test chart (the shared samples lie outside Southern England, where
// the chart clips their tracks away).
const std::filesystem::path kSample = SKORVELAN_SOURCE_DIR "/data/sample_flight_lasham.igc";

class AuxiliaryMap : public BarographTest {
 protected:
  // The program draws tracks through GDI+ and fills the maps' layer places at its start.
  void SetUp() override {
    BarographTest::SetUp();
    app.StartGdiPlus();
    InstallMasterLayerPlaces();
  }
  void TearDown() override {
    if (panel) {
      document.RemoveView(panel);
      panel->DestroyWindow();
    }
    app.ShutdownGdiPlus();
    BarographTest::TearDown();
  }
  void OpenPanel() {
    ready.frame.ShowWindow(SW_SHOW);
    panel = new CCPView;
    document.AddView(panel);
    panel->CreateEx(0, nullptr, "Panel", WS_CHILD | WS_VISIBLE, FRect(0, 0, 200, 700), &ready.frame, 2);
    panel->OnInitialUpdate();
    platform::testing::ProcessPendingMessages();
  }
  FTrackWindow& Map() { return *panel->GetAuxiliaryMap()->GetMap(); }
  FPoint Pixel(const FDecPoint& grid) { return Map().GetMapTransform()->GridToPixel(FGridPoint(grid.GetX(), grid.GetY())); }
  // The map as it stands once its full-quality drawing has followed the quick one.
  platform::testing::WindowSnapshot Shot() {
    platform::testing::ServeEventsUntil([&] { return Map().GetRedrawTimer() == 0; });
    ::RedrawWindow(Map().m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    platform::testing::ProcessPendingMessages();
    return platform::testing::SnapshotWindow(Map().m_hWnd);
  }
  // Pixels of the colour within two pixels of the point.
  static int Around(const platform::testing::WindowSnapshot& shot, const FPoint& p, COLORREF colour) {
    int found = 0;
    for (int y = p.y - 2; y <= p.y + 2; ++y)
      for (int x = p.x - 2; x <= p.x + 2; ++x)
        if (x >= 0 && y >= 0 && x < shot.width && y < shot.height) found += shot.At(x, y) == colour;
    return found;
  }
  // The main map showing the middle of the rectangle, a third of its size.
  void ShowOnMainMap(const FGridRect& around, double shiftX) {
    const double w = around.Width() / 3, h = around.Height() / 3;
    const FDecPoint c = around.GetCentre();
    document.SetMapExtent(FGridRect(FGridPoint(c.GetX() - w / 2 + shiftX, c.GetY() + h / 2),
                                    FGridPoint(c.GetX() + w / 2 + shiftX, c.GetY() - h / 2)),
                          100.0);
  }

  CCPView* panel = nullptr;
};

TEST_F(AuxiliaryMap, ASquareMapAboveTheClockWithTheTaskTheFlightAndTheLayersInOrder) {
  OpenPanel();
  FAuxiliaryMapWindow& clam = *panel->GetAuxiliaryMap();
  ASSERT_TRUE(clam.IsCreated());
  FTrackWindow& map = Map();
  EXPECT_EQ(map.GetId(), FTrackWindow::kId);
  const FRect shown = map.GetRectRelativeTo(panel);
  EXPECT_EQ(shown.Size().x, clam.GetContent().GetClientWidth());
  EXPECT_EQ(shown.Size().y, shown.Size().x);
  EXPECT_GE(shown.Size().x, 190);
  EXPECT_EQ(panel->GetClock()->GetRectInParent().top, clam.GetRectInParent().bottom);
  EXPECT_EQ(map.GetText(), "Panel Track");
  ROroLayerOblist& layers = map.GetLayers();
  ASSERT_EQ(layers.GetCount(), 3);
  const LONG ids[] = {9348, 9346, FFrameLayer::kLayerId};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<ROroLayer*>(layers.GetItemAt(i))->GetId(), ids[i]) << i;
  EXPECT_EQ(static_cast<ROroLayer*>(layers.GetItemAt(2))->GetDisplayName(), "Master Frame");

  // Folded, the clock and the instruments move up under the strip.
  const LONG clockTop = panel->GetClock()->GetRectInParent().top;
  clam.Toggle();
  platform::testing::ProcessPendingMessages();
  EXPECT_FALSE(map.IsVisible());
  EXPECT_EQ(panel->GetClock()->GetRectInParent().top, clam.GetRectInParent().bottom);
  EXPECT_LT(panel->GetClock()->GetRectInParent().top, clockTop - 150);
}

TEST_F(AuxiliaryMap, ShowsTheTaskTheTrackAndTheMainMapsOutlineWhichFollowsTheMainMap) {
  if (!std::filesystem::exists(kSample)) FAIL() << "no staged sample flight";
  CFlight* flight = Import(kSample);
  ASSERT_NE(flight, nullptr);
  // A task over three of the flight's own positions.
  const LONG count = static_cast<LONG>(flight->GetFixRange().GetHigh());
  ASSERT_GT(count, 100);
  auto* task = new FTask(0, 1);
  for (const LONG fix : {count / 5, count / 2, 4 * count / 5}) {
    const FFixCursor at(flight, fix);
    ASSERT_TRUE(task->AppendPoint(FWaypoint(at.GetGeoPoint(), at.GetGridPoint(), CString(), CString())));
  }
  document.SetCurrentTask(task, nullptr);
  document.UpdateAllViews(nullptr, 48, nullptr);
  OpenPanel();
  const FGridRect content = panel->GetDocumentExtent();
  ShowOnMainMap(content, 0);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(panel->m_hWnd, std::string(folder) + "/panel_map_before.png");
  // The clock stands still, so the replay's own timer does not move the time on.
  platform::SetFixedClock(platform::CurrentTimeMilliseconds());
  document.GetProcessManager()->StartProcess(FProcessManager::kProcessReplay);
  document.GetReplayControl()->SetReplayTime(FFixCursor(flight, count / 2).GetTime());
  document.UpdateAllViews(nullptr, 38, nullptr);
  platform::testing::ProcessPendingMessages();
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(panel->m_hWnd, std::string(folder) + "/panel_map.png");

  const auto shot = Shot();
  // The background away from everything: the map's corner.
  EXPECT_EQ(shot.At(2, 2), FTrackWindow::kBackground);
  // The outline's edges at their middles, in white.
  const FGridRect& frame = document.GetMapExtent();
  const FDecPoint c = frame.GetCentre();
  for (const FDecPoint& edge : {FDecPoint(c.GetX(), frame.Top()), FDecPoint(c.GetX(), frame.Bottom()),
                                FDecPoint(frame.Left(), c.GetY()), FDecPoint(frame.Right(), c.GetY())})
    EXPECT_GT(Around(shot, Pixel(edge), FFrameLayer::kOutline), 0) << edge.GetX() << " " << edge.GetY();
  // The legs at their middles, in the task style's line colour (none stored: pale yellow).
  for (int i = 1; i < task->GetPointCount(); ++i) {
    const FGridPoint a = task->GetGridPoint(i - 1), b = task->GetGridPoint(i);
    EXPECT_GT(Around(shot, Pixel(FDecPoint((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2)), RGB(255, 255, 128)), 0) << i;
  }

  // The track up to the replay position, in the flight's colours, and none after it (a fix
  // on the way back, away from the legs).
  const FColourList colours = FlightColours(*flight);
  const auto track = [&](const platform::testing::WindowSnapshot& picture, LONG fix) {
    const FPoint at = Map().GetMapTransform()->GridToPixel(FFixCursor(flight, fix).GetGridPoint());
    return Around(picture, at, colours.GetHeadRGB()) + Around(picture, at, colours.GetTailRGB());
  };
  for (const LONG fix : {count / 4, count / 3, 2 * count / 5})
    EXPECT_GT(track(shot, fix), 0) << fix;
  EXPECT_EQ(track(shot, 19 * count / 20), 0);

  // The main map scrolls east by its own width: the outline moves with it.
  const FPoint oldLeft = Pixel(FDecPoint(frame.Left(), c.GetY()));
  const double width = frame.Width();
  ShowOnMainMap(content, content.Width() / 3);
  platform::testing::ProcessPendingMessages();
  const auto moved = Shot();
  EXPECT_GT(Around(moved, Pixel(FDecPoint(frame.Left() + width, c.GetY())), FFrameLayer::kOutline), 0);
  EXPECT_EQ(Around(moved, oldLeft, FFrameLayer::kOutline), 0);
}

TEST_F(AuxiliaryMap, OnlyTheMainMapsExtentChangeRedrawsTheOutline) {
  OpenPanel();
  FFrameLayer layer(nullptr);
  for (const LPARAM hint : {0, 1, 5, 7, 21, 31, 37, 38, 40, 48})
    EXPECT_EQ(layer.OnUpdateHint(nullptr, hint, nullptr), 0u) << hint;
  EXPECT_EQ(layer.OnUpdateHint(nullptr, 6, nullptr), 3u);
  // Without a flight, a task or a stored extent the map is its background only.
  const auto empty = Shot();
  int white = 0;
  for (int y = 0; y < empty.height; ++y)
    for (int x = 0; x < empty.width; ++x) white += empty.At(x, y) == FFrameLayer::kOutline;
  EXPECT_EQ(white, 0);
  EXPECT_EQ(empty.At(empty.width / 2, empty.height / 2), FTrackWindow::kBackground);
  // A stored extent inside the chart's shows its outline.
  ShowOnMainMap(panel->GetDocumentExtent(), 0);
  platform::testing::ProcessPendingMessages();
  const auto outlined = Shot();
  const FGridRect& frame = document.GetMapExtent();
  EXPECT_GT(Around(outlined, Pixel(FDecPoint(frame.Left(), frame.GetCentre().GetY())), FFrameLayer::kOutline), 0);
}

}  // namespace
