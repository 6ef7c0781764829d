// The flight layer in map windows: the main map's own, and a map drawing on its thread while
// the document swaps its flights.
#include <gtest/gtest.h>

#include <memory>

#include "flight_ui/flight_layer.h"
#include "analysis/flight_layer_test_support.h"
#include "foundation/mutex_lock.h"
#include "map/oro_window.h"
#include "map/drawing_thread.h"
#include "platform/sys/sync_object.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"

using flight_layer_testing::Line;
using flight_layer_testing::MakeFlight;
using flight_layer_testing::Near;

namespace {

// Both tests draw through real map windows and read pixels back, so messages are pumped before
// each snapshot is taken.
class FlightLayerWindow : public flight_layer_testing::FlightLayerScene {};

}  // namespace

TEST_F(FlightLayerWindow, TheMainMapShowsTheTrackAtItsFixesOverTheBackground) {
  ASSERT_TRUE(Open());
  // What lies under the track: the chart as the layers below draw it without a flight.
  ShowChart();
  platform::testing::ProcessPendingMessages();
  // Taken before the flight is added, so that a pixel off the track can be compared with the same
  // pixel later.
  const auto under = platform::testing::SnapshotBackingImage(Map().m_hWnd);
  CFlight* flight = Add(MakeFlight(Line(FGridPoint(60000, 100000), FGridPoint(340000, 200000), 200)));
  ShowChart();
  platform::testing::ProcessPendingMessages();
  const ROroTransform* transform = Map().GetMapTransform();
  ASSERT_NE(transform, nullptr);
  const auto shown = platform::testing::SnapshotBackingImage(Map().m_hWnd);
  const COLORREF line = LineColour(flight);
  // Samples fixes 11 to 182 in steps of 19. Fix numbers start at 1, hence `i + 1`.
  for (int i = 10; i < 200; i += 19) {
    const FPoint pixel = transform->GridToPixel(FFixCursor(flight, i + 1).GetGridPoint());
    EXPECT_TRUE(Near(shown.At(pixel.x, pixel.y), line)) << i;
  }
  // 30 pixels off the track, square to it.
  const FPoint middle = transform->GridToPixel(FFixCursor(flight, 100).GetGridPoint());
  // The pixel must be unchanged from the first snapshot. The next check makes sure the chart there
  // is not itself close to the line colour, which would let the checks along the track pass
  // without a track.
  EXPECT_EQ(shown.At(middle.x + 11, middle.y - 28), under.At(middle.x + 11, middle.y - 28));
  EXPECT_FALSE(Near(shown.At(middle.x + 11, middle.y - 28), line));
}

TEST_F(FlightLayerWindow, RedrawingOnTheDrawingThreadWhileTheDocumentSwapsItsFlights) {
  auto window = std::make_unique<ROroWindow>("map", nullptr, ROroWindow::kWindowThreaded);
  auto* layer = new FFlightLayer(window.get(), kFlightLayerMain);
  window->AddLayer(layer);
  const RECT rect{0, 0, 200, 150};
  ASSERT_TRUE(window->CreateMapWindow(rect, &frame_, 113, 0));
  Add(MakeFlight(Line(FGridPoint(1000, 1000), FGridPoint(19000, 14000), 300)));
  window->SetInitialRect(FGridRect(FGridPoint(0, 15000), FGridPoint(20000, 0)), TRUE, FALSE);
  for (int round = 0; round < 12; ++round) {
    {
      // Held while the flight is built and swapped in. The inner block ends before the redraw, so
      // this thread no longer holds the mutex when it asks for the drawing.
      FMutexLock held(&layer->GetMutex());
      ASSERT_TRUE(held.Lock(platform::INFINITE));
      // Both the line and the number of fixes change per round: the start falls from 14000 to 3000
      // and the count rises from 300 to 311. A picture left from the round before would miss the
      // pixel checked at the end by about five pixels.
      CFlight* next = MakeFlight(Line(FGridPoint(1000, 14000 - 1000 * round), FGridPoint(19000, 1000), 300 + round));
      next->GetTrackSelection()->Select(5);
      document_->GetFlightList()->ReplaceAll(next);
    }
    window->RedrawPaint(ROroWindow::kRedrawPrepare | ROroWindow::kRedrawFull);
    platform::testing::ProcessPendingMessages();
  }
  // Waits for the drawing thread to finish before the snapshot, otherwise the picture could still
  // be one from an earlier round or half drawn.
  platform::testing::ServeEventsUntil([&] { return window->GetDrawingThread()->GetDoneEvent().IsSignalled(); });
  platform::testing::ProcessPendingMessages();
  const auto shown = platform::testing::SnapshotBackingImage(window->m_hWnd);
  const CFlight* last = document_->GetFlightList()->GetCurrentFlight();
  const FPoint pixel = window->GetMapTransform()->GridToPixel(FFixCursor(const_cast<CFlight*>(last), 150).GetGridPoint());
  EXPECT_TRUE(Near(shown.At(pixel.x, pixel.y), LineColour(last)));
  window->DestroyWindow();
}
