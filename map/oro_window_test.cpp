/*
 * Drives a real map window through redraw flags and window messages, then compares two records of
 * the result: the lines its layers write to a shared call log, and pixels of the backing image. A
 * test first calls Make, which creates the window and fills in the layer pointers, and mostly
 * View, which sets the view, serves queued messages and empties both records. A line such as "draw
 * 9351 20" names a layer and the drawing mode it was given, so an expected list shows both what
 * was redrawn and how. Tests of delayed drawing move the clock themselves and serve messages after
 * each step.
 */
#include <functional>
// The map window: quick then full redraws over the snapshots, abandoning, the messages it
// passes on, its views and scroll bars, and pointer input. Each test makes a real window under
// a recording parent with a base layer (id 9351), a fixed and a moving layer, each filling its
// own square, and reads the backing image at interior points of the squares.
#include "map/oro_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "geo/scale_list.h"
#include "graphics/graphics_test_support.h"
#include "map/map_redraw_batch.h"
#include "map/test_map_window.h"
#include "messages/private_messages.h"
#include "platform/core/clock.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/application_state.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_scroll_bars.h"

namespace map_window_test {

using graphics_testing::ShownSites;
using map_testing::CallLog;
using map_testing::SquareLayer;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

const FGridRect& kView = map_testing::kSquaresView;
// Two opposite corners fix a rectangle, so the comparison is as strict as the points' own ==.
bool SameRect(const FGridRect& a, const FGridRect& b) {
  return a.GetTopLeft() == b.GetTopLeft() && a.GetBottomRightCorner() == b.GetBottomRightCorner();
}
// The probes stay away from the squares' corners, where selections are drawn too: (11, 21) turns
// black in the snapshot test. kOutside lies in no square and so shows the background.
const FPoint kInBase(30, 40);
const FPoint kInFixed(90, 40);
const FPoint kInMoving(150, 40);
const FPoint kOutside(100, 120);

class MapWindow : public ::testing::Test {
 protected:
  // The layer pointers do not own anything; they are kept so that a test can change a layer's
  // colour or answers after the window exists. Passing another baseId gives a window in which no
  // layer has the base id.
  void Make(DWORD flags, LONG baseId = ROroWindow::kBaseLayerId) {
    map_testing::SquareLayers layers;
    window_ = map_testing::MakeSquaresWindow(flags, parent_.hwnd(), log_, layers, baseId);
    ASSERT_NE(window_, nullptr);
    base_ = layers.base;
    fixed_ = layers.fixed;
    moving_ = layers.moving;
  }
  // The view, drawn and every message served.
  void View() {
    // Messages are served before the records are emptied, otherwise lines from this first drawing
    // would be counted in the test that follows.
    window_->SetInitialRect(kView, TRUE, FALSE);
    platform::testing::ProcessPendingMessages();
    log_.Clear();
    parent_.Clear();
  }
  COLORREF At(const FPoint& point) const {
    // Takes a new snapshot at each call, so a pixel read after a step shows the state after that
    // step.
    return platform::testing::SnapshotBackingImage(window_->m_hWnd).At(point.x, point.y);
  }
  std::vector<std::string> Drawn() const { return log_.Starting("draw"); }

  // Members are destroyed in reverse order, so the window goes before the log its layers write to,
  // its parent and the application object. Keep window_ declared after those three.
  map_testing::MapApplication app_;
  platform::testing::RecordingWindow parent_{nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE};
  CallLog log_;
  std::unique_ptr<ROroWindow> window_;
  SquareLayer* base_ = nullptr;
  SquareLayer* fixed_ = nullptr;
  SquareLayer* moving_ = nullptr;
};

TEST_F(MapWindow, BeforeAViewNothingIsDrawnAndTheFirstPaintShowsTheBackground) {
  Make(0x8);
  // With no view set there is nothing to draw, and the request says so by returning false.
  EXPECT_FALSE(window_->RedrawPaint(0));
  window_->Invalidate(TRUE);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(At(kInBase), kGrey);
  EXPECT_EQ(At(kOutside), kGrey);
  EXPECT_TRUE(log_.Lines().empty());

  window_->SetInitialRect(kView, FALSE, FALSE);
  // 0x3000 asks for a quick (0x1000) and a full (0x2000) drawing at once. The call still returns
  // true, but it draws nothing, leaves the grey background and reports one error.
  EXPECT_TRUE(window_->RedrawPaint(0x3000));
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 MapWnd:RdrwPnt:E001"});
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_EQ(At(kInBase), kGrey);
}

TEST_F(MapWindow, AQuickDrawingAtOnceThenOneFullDrawingFiftyMillisecondsAfterTheLastRequest) {
  // The clock is fixed before the window is made, so no timer of this window can run on real time.
  platform::SetFixedClock(0);
  platform::FreezeTickCount();  // the redraw timer runs only as the test moves the clock
  Make(0x8);
  window_->SetInitialRect(kView, FALSE, FALSE);
  // 0x502 names neither quality, so the window draws quickly now and owes a full drawing. The
  // pending flags become 0x502 | 0x2000 | 0x4000 = 0x6502: full, and abandonable.
  ASSERT_TRUE(window_->RedrawPaint(0x502));
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"draw 9351 20", "draw 9350 20", "draw 9346 20"})) << "quick";
  EXPECT_EQ(log_.Count("prep 9351"), 1u);
  EXPECT_EQ(At(kInBase), kRed);
  EXPECT_EQ(At(kInFixed), kGreen);
  EXPECT_EQ(At(kInMoving), kBlue);
  EXPECT_EQ(At(kOutside), kGrey);
  EXPECT_EQ(window_->GetPendingRedrawFlags(), 0x6502u);
  EXPECT_EQ(window_->GetRedrawTimer(), ROroWindow::kRedrawTimer);
  EXPECT_TRUE(window_->HasWindowFlags(ROroWindow::kWindowOutstanding));

  // The requests come at 0 and 30 ms. At 60 ms the first is more than 50 ms old but the last only
  // 30, so nothing is drawn; at 80 ms the last is exactly 50 ms old and the full drawing runs.
  platform::AdvanceClock(30);
  platform::testing::ProcessPendingMessages();
  log_.Clear();
  window_->RedrawPaint(0x502);  // re-arms the same timer
  EXPECT_EQ(window_->GetRedrawTimer(), ROroWindow::kRedrawTimer);
  log_.Clear();
  platform::AdvanceClock(30);
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(Drawn().empty()) << "50 ms after the last request, not the first";
  platform::AdvanceClock(20);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"draw 9351 40000", "draw 9350 40000", "draw 9346 40000"}))
      << "one full drawing, abandonable";
  EXPECT_EQ(log_.Count("prep 9346"), 1u);
  EXPECT_EQ(window_->GetPendingRedrawFlags(), 0u);
  EXPECT_FALSE(window_->HasWindowFlags(ROroWindow::kWindowOutstanding));
  EXPECT_EQ(window_->GetRedrawTimer(), 0u);
  log_.Clear();
  // The timer does not repeat: once the owed drawing is done, no layer is called again.
  platform::AdvanceClock(200);
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(log_.Lines().empty());
  platform::ResetClock();
}

TEST_F(MapWindow, SnapshotsSpareTheGroupsThatDidNotChange) {
  Make(0);
  View();
  // View leaves snapshots of quick quality, so this request has to draw all three layers. It
  // leaves full snapshots, which the cases below build on.
  window_->RedrawPaint(0x2000);
  ASSERT_EQ(Drawn().size(), 3u) << "the quick snapshots are not reused by a full drawing";
  EXPECT_EQ(window_->GetBaseBits().state, 3u);

  struct Case {
    const char* what;
    DWORD flags;
    std::vector<std::string> drawn;
  };
  // The cases run in order, each relying on the full snapshots left by the one before. The groups
  // are stacked base, fixed, moving, and a change in one forces those above it to be drawn again:
  // 0x20 spares only the base, 0x40 spares nothing. The moving layer is drawn every time. The
  // quick case stands last.
  const Case cases[] = {
      {"a full drawing over full snapshots", 0x2000, {"draw 9346 0"}},
      {"0x20: the fixed group changed", 0x2020, {"draw 9350 0", "draw 9346 0"}},
      {"0x40: the base group changed", 0x2040, {"draw 9351 0", "draw 9350 0", "draw 9346 0"}},
      {"0x2: prepare and draw all", 0x2002, {"draw 9351 0", "draw 9350 0", "draw 9346 0"}},
      {"a quick drawing reuses full snapshots", 0x1000, {"draw 9346 20"}},
  };
  for (const Case& c : cases) {
    log_.Clear();
    window_->RedrawPaint(c.flags);
    EXPECT_EQ(Drawn(), c.drawn) << c.what;
    // Selections go over the finished picture, so all three layers draw theirs even when their
    // squares come from a snapshot.
    EXPECT_EQ(log_.Starting("sel").size(), 3u) << c.what;
  }
  EXPECT_EQ(log_.Count("prep 9351"), 0u);

  // The moving layer alone over the fixed snapshot; the lower squares keep their pixels.
  log_.Clear();
  // The colours change without the window being told. A pixel in the old colour therefore came
  // from a snapshot, and one in the new colour was drawn afresh.
  base_->SetColour(kYellow);
  fixed_->SetColour(kYellow);
  moving_->SetColour(kMagenta);
  window_->RedrawLayer(9346);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"draw 9346 0"});
  EXPECT_EQ(At(kInBase), kRed);
  EXPECT_EQ(At(kInFixed), kGreen);
  EXPECT_EQ(At(kInMoving), kMagenta);
  EXPECT_EQ(At(FPoint(11, 21)), RGB(0, 0, 0)) << "selections drawn over the snapshot";
  // A quick snapshot is never reused by a full drawing.
  window_->RedrawPaint(0x1040);
  log_.Clear();
  window_->RedrawPaint(0x2000);
  EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(MapWindow, WithoutTheBaseLayerEveryRequestDrawsAll) {
  // Id 9352 leaves the window without a layer 9351. Even a second full request over an unchanged
  // map then draws all three layers.
  Make(0, 9352);
  View();
  window_->RedrawPaint(0x2000);
  log_.Clear();
  window_->RedrawPaint(0x2000);
  EXPECT_EQ(Drawn().size(), 3u);
  log_.Clear();
  window_->RedrawLayer(4711);
  EXPECT_EQ(Drawn().size(), 3u) << "an unknown layer redraws all (0x2060)";
}

TEST_F(MapWindow, RequestsWhileABatchIsHeldDrawOnceAtItsEndWithWhatTheyAllAskedFor) {
  Make(0x8);
  View();
  // Full snapshots must exist beforehand, or the base layer could not be spared when the batch
  // ends.
  window_->RedrawPaint(0x2000);
  log_.Clear();
  {
    const FMapRedrawBatch outer;
    {
      const FMapRedrawBatch inner;
      // The held requests are 0x1000, 0x6020 and 0x2000. Full wins over quick, 0x20 is kept so the
      // fixed group is drawn again, and 0x4000 is dropped because two of them lack it; hence mode
      // 0 and not 40000. A held request returns true although nothing has been drawn yet.
      EXPECT_TRUE(window_->RedrawPaint(0x1000));
      EXPECT_TRUE(window_->RedrawPaint(0x6020));
    }
    EXPECT_TRUE(Drawn().empty()) << "the outer batch is still held";
    window_->RedrawPaint(0x2000);
    EXPECT_TRUE(Drawn().empty());
  }
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"draw 9350 0", "draw 9346 0"}))
      << "full wins over quick, the fixed group changed, and one request did not allow abandoning";
  EXPECT_FALSE(window_->HasWindowFlags(ROroWindow::kWindowOutstanding));

  log_.Clear();
  {
    const FMapRedrawBatch batch;
    // A request without a quality outweighs the plain quick one: the result is the same as for
    // 0x502 alone.
    window_->RedrawPaint(0x1000);
    window_->RedrawPaint(0x502);
  }
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"draw 9351 20", "draw 9350 20", "draw 9346 20"}));
  EXPECT_EQ(window_->GetPendingRedrawFlags(), 0x6502u) << "without a quality: quick now, full later";

  log_.Clear();
  {
    const FMapRedrawBatch batch;
    window_->RedrawPaint(0x2000);
    // The window is destroyed while the batch still holds a request for it, so the end of the
    // batch must not reach for the window.
    window_.reset();
  }
  EXPECT_TRUE(Drawn().empty()) << "a window gone owes nothing";
}

TEST_F(MapWindow, TheEmphasisVeilsWhatLiesBelowTheEmphasisedLayer) {
  Make(0);
  View();
  window_->SetEmphasis(0, 9350);
  // 0x40 makes every group be drawn again, so no pixel comes from a snapshot taken under an
  // earlier emphasis.
  window_->RedrawPaint(0x2040);
  EXPECT_EQ(At(kInBase), kRed) << "level 0 draws no veil";
  window_->SetEmphasis(90, 9350);
  window_->RedrawPaint(0x2040);
  // Red veiled at alpha 90 towards the scheme's "background" (40, 45, 65).
  const COLORREF veiled = At(kInBase);
  // The expected veiled red is 165 + 14.1, about 179; green is about 15.9 and blue about 22.9. The
  // margin of 3 allows for rounding in the blend.
  auto near = [](int value, double expected) { return std::abs(value - expected) <= 3; };
  EXPECT_TRUE(near(GetRValue(veiled), 255 - 255 * 90 / 255.0 + 40 * 90 / 255.0)) << GetRValue(veiled);
  EXPECT_TRUE(near(GetGValue(veiled), 45 * 90 / 255.0)) << GetGValue(veiled);
  EXPECT_TRUE(near(GetBValue(veiled), 65 * 90 / 255.0)) << GetBValue(veiled);
  EXPECT_EQ(At(kInFixed), kGreen) << "nothing above it";
  EXPECT_EQ(At(kInMoving), kBlue);
}

TEST_F(MapWindow, APendingKeyAbandonsAnAbandonablePassAfterTheCurrentLayer) {
  Make(0);
  View();
  window_->RedrawPaint(0x2000);
  // The new colour shows whether an abandoned pass reaches the backing image: the base layer is
  // drawn in yellow, yet the image must stay red.
  base_->SetColour(kYellow);
  log_.Clear();
  ::PostMessage(window_->m_hWnd, WM_KEYDOWN, 'Q', 0);
  // 0x6040 is full, abandonable and with the base group changed. The waiting key is noticed only
  // after a layer is finished, so one layer is drawn and no selections follow.
  window_->RedrawPaint(0x6040);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"draw 9351 40000"}) << "stopped after the current layer";
  EXPECT_TRUE(log_.Starting("sel").empty());
  EXPECT_EQ(At(kInBase), kRed) << "the backing image as it was";
  EXPECT_TRUE(window_->HasWindowFlags(ROroWindow::kWindowOutstanding));
  MSG msg;
  // Taking the message out proves that the interrupted pass only looked at the queue and did not
  // consume the key.
  ASSERT_TRUE(::PeekMessage(&msg, window_->m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "the key stays queued";
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('Q'));
  log_.Clear();
  // This request names no changed group, yet all three layers are drawn, because the abandoned
  // pass left the base group's change undrawn.
  window_->RedrawPaint(0x2000);
  EXPECT_EQ(Drawn().size(), 3u) << "the next request draws in full";
  EXPECT_EQ(At(kInBase), kYellow);
  EXPECT_FALSE(window_->HasWindowFlags(ROroWindow::kWindowOutstanding));
}

TEST_F(MapWindow, RedrawMessagesLayerMessagesAndHints) {
  Make(0);
  View();
  ::SendMessage(window_->m_hWnd, WM_MAP_REDRAW, 1, -1);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"draw 9346 20"}) << "a quick redraw";
  log_.Clear();
  ::SendMessage(window_->m_hWnd, WM_MAP_REDRAW, 0, 7);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(log_.Starting("sel").size(), 3u) << "the selections only";
  platform::testing::ProcessPendingMessages();
  // The parent hears of the second message only, and only after messages are served. The thread is
  // copied from the record itself, so that field is not really compared.
  EXPECT_EQ(parent_.Messages(WM_MAP_REDRAW, WM_MAP_REDRAW),
            (std::vector<platform::testing::RecordedMessage>{{WM_MAP_REDRAW, 0, 7, true, parent_.Messages()[0].thread}}));

  log_.Clear();
  ::SendMessage(window_->m_hWnd, WM_LAYER_MESSAGE, 9350, 5);
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"message 9350 5"});

  struct Case {
    DWORD answer;
    std::vector<std::string> calls;
  };
  // The fixed layer alone gives the answer, but its effect is wider: 1 redraws that layer's group
  // and those above it, while 8 and 0x10 call on all three layers.
  const Case cases[] = {
      {1, {"draw 9350 20", "draw 9346 20"}},  // 0x21: the fixed group and above, quick
      {8, {"sel 9351", "sel 9350", "sel 9346"}},
      {0x10, {"highlight 9351", "highlight 9350", "highlight 9346"}},
  };
  for (const Case& c : cases) {
    fixed_->hintResult_ = c.answer;
    log_.Clear();
    window_->NotifyLayers(37, nullptr, FALSE);
    std::vector<std::string> calls;
    // Lines about the lost pointer and selections can accompany any answer, so they are left out,
    // except for answer 8, where the selections are the result itself.
    for (const std::string& line : log_.Lines())
      if (line.rfind("lost", 0) != 0 && line.rfind("sel", 0) != 0) calls.push_back(line);
    if (c.answer == 8) calls = log_.Starting("sel");
    EXPECT_EQ(calls, c.calls) << c.answer;
  }
}

TEST_F(MapWindow, InitialViewsZoomsAndMoves) {
  Make(0);
  View();
  const FGridPoint centre = kView.GetCentre();
  // An undefined point zooms about the view's centre, at the chart's scale, one step in.
  window_->ZoomPoint(FDecPoint(), 0, 1);
  // The expected scale is taken from the chart's own list, as the next step in from 32.
  FScaleList listA(*app_.chart.GetFirstZoomScales());
  EXPECT_EQ(window_->GetScale().GetValue(), listA.ZoomIn(32.0));
  // The bars shown since narrowed the view from the right and bottom.
  const FGridPoint shown = window_->GetGridRectOfPixels(window_->GetClientRectWithoutBars()).GetCentre();
  // The centre is measured over the client area without bars and may be off by one pixel's worth
  // of metres.
  EXPECT_NEAR(shown.GetX(), centre.GetX(), window_->GetMetresPerPixel());
  EXPECT_NEAR(shown.GetY(), centre.GetY(), window_->GetMetresPerPixel());
  // A point outside the projection is neither zoomed to nor centred on.
  const FGridRect before = window_->GetViewGridRect();
  window_->ZoomPoint(FDecPoint(4e9, 4e9), 0, 0);
  window_->MoveToPoint(FDecPoint(4e9, 4e9), 0);
  EXPECT_TRUE(SameRect(window_->GetViewGridRect(), before));
  // Zooming about a point keeps it under its pixel.
  View();
  const FDecPoint point(3000, 11000);
  // The pixel is taken before the zoom and compared exactly afterwards, so the zoom must shift the
  // origin as well as change the scale.
  const FPoint pixel = window_->GetMapTransform()->GridToPixel(point);
  window_->ZoomInAbout(point, 1);
  EXPECT_LT(window_->GetScale().GetValue(), 100.0);
  EXPECT_EQ(window_->GetMapTransform()->GridToPixel(point), pixel);
  // 0x805B moves the content left and up by the offset.
  View();
  ::SendMessage(window_->m_hWnd, WM_MAP_MOVE_TO_POINT, 10, 5);
  // After a move by (10, 5), pixel (45, 57) shows what was at (55, 62), outside the base square.
  // Pixels (5, 17) and (38, 50) show what was at (15, 22) and (48, 55), inside it.
  EXPECT_EQ(At(FPoint(45, 57)), kGrey);
  EXPECT_EQ(At(FPoint(5, 17)), kRed);
  EXPECT_EQ(At(FPoint(38, 50)), kRed);

  // Without a transform an undefined point does nothing.
  window_->ResetView();
  window_->ZoomPoint(FDecPoint(), 0, 1);
  EXPECT_EQ(window_->GetMapTransform(), nullptr);
}

TEST_F(MapWindow, FittingToTheChartStepsOutWhileTheChartsSmallestScaleIsLarger) {
  window_ = std::make_unique<ROroWindow>("map", nullptr, 0);
  const RECT rect{0, 0, 1300, 100};
  ASSERT_TRUE(window_->CreateMapWindow(rect, CWnd::FromHandle(parent_.hwnd()), 112, 0));
  // In a window 1300 by 100, the width decides the fit: 1001 / 1300 is about 0.77, against 50 /
  // 100 = 0.5 for the height. That gives a scale below 1.
  const FGridRect narrow(FGridPoint(0, 50), FGridPoint(1001, 0));
  window_->SetInitialRect(narrow, FALSE, FALSE);
  EXPECT_LT(window_->GetScale().GetValue(), 1.0);
  // The last argument turns on fitting to the chart, which raises the scale to the chart's
  // smallest. The home rectangle and the extent then follow the view actually shown, not the
  // narrower one asked for.
  window_->SetInitialRect(narrow, FALSE, TRUE);
  EXPECT_EQ(window_->GetScale().GetValue(), app_.chart.GetFirstZoomScales()->GetSmallest());
  EXPECT_TRUE(SameRect(window_->GetHomeRect(), window_->GetViewGridRect()));
  EXPECT_TRUE(SameRect(window_->GetExtent(), window_->GetHomeRect()));
}

TEST_F(MapWindow, ScrollBarsRangeOverTheExtent) {
  Make(0);
  View();
  // The extent no larger than the view: no bars, and scrolling does nothing.
  EXPECT_EQ(window_->GetClientRect(), FRect(0, 0, 200, 150));
  const FGridPoint home = window_->GetMapTransform()->GetOrigin();
  ::SendMessage(window_->m_hWnd, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(window_->GetMapTransform()->GetOrigin(), home);

  // Zooming in makes the view smaller than the extent, which brings up the bars. The client area
  // is read only after that, since the steps below are fractions of the reduced size.
  window_->ZoomInAbout(FDecPoint(kView.GetCentre()), 1);
  platform::testing::ProcessPendingMessages();
  const FRect client = window_->GetClientRect();
  ASSERT_LT(client.right, 200) << "the vertical bar shown";
  ASSERT_LT(client.bottom, 150) << "the horizontal bar shown";
  const double metres = window_->GetMetresPerPixel();
  auto originX = [&] { return window_->GetMapTransform()->GetOrigin().GetX(); };
  auto originY = [&] { return window_->GetMapTransform()->GetOrigin().GetY(); };

  struct Step {
    UINT message;
    UINT code;
    LONG pixels;
  };
  // A line is a tenth of the client area and a page is half of it, in whole pixels; positive means
  // east or south. Codes 5, 6 and 7 move nothing.
  const Step steps[] = {{WM_HSCROLL, SB_LINEDOWN, client.right / 10},  {WM_HSCROLL, SB_LINEUP, -(client.right / 10)},
                        {WM_HSCROLL, SB_PAGEDOWN, client.right / 2},   {WM_VSCROLL, SB_LINEDOWN, client.bottom / 10},
                        {WM_VSCROLL, SB_PAGEUP, -(client.bottom / 2)}, {WM_HSCROLL, SB_THUMBTRACK, 0},
                        {WM_HSCROLL, 6, 0},                            {WM_HSCROLL, 7, 0}};
  for (const Step& step : steps) {
    const double x = originX();
    const double y = originY();
    const FGridRect view = window_->GetViewGridRect();
    const FGridRect& extent = window_->GetExtent();
    // The step is cut so that the view stays within the extent. The lower limit is the room left
    // to the west, zero or negative, and the upper one the room to the east. std::clamp needs them
    // in that order, which holds while the view lies inside the extent.
    const double east = std::clamp(step.pixels * metres, extent.Left() - view.Left(), extent.Right() - view.Right());
    // Grid y grows northwards, so southward movement is counted as the fall in y and the limits
    // change sign.
    const double south =
        std::clamp(step.pixels * metres, -(extent.Top() - view.Top()), view.Bottom() - extent.Bottom());
    log_.Clear();
    ::SendMessage(window_->m_hWnd, step.message, step.code, 0);
    if (step.message == WM_HSCROLL) {
      EXPECT_NEAR(originX() - x, east, metres) << step.code;
    } else {
      EXPECT_NEAR(y - originY(), south, metres) << step.code;
    }
    if (step.code >= 5 && step.code <= 7) {
      EXPECT_TRUE(log_.Lines().empty()) << step.code;
    }
  }
  // Positions: 16383 x offset / scrollable, half away from zero.
  const double expected = 16383.0 * window_->GetHorizontalOffset() / window_->GetScrollableWidth();
  // An offset of half the scrollable width gives 8191.5, which rounds to 8192. The cap keeps the
  // result within the bar's range.
  EXPECT_EQ(::GetScrollPos(window_->m_hWnd, SB_HORZ), std::min(16383, static_cast<int>(std::lround(expected))));
  // The thumb's release moves, the end of scrolling draws at full quality.
  ::SendMessage(window_->m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
  // Thumb position 0 stands for the western edge of the extent.
  EXPECT_NEAR(originX(), kView.Left(), 1.0);
  log_.Clear();
  ::SendMessage(window_->m_hWnd, WM_HSCROLL, SB_ENDSCROLL, 0);
  EXPECT_EQ(log_.Starting("draw 9346"), std::vector<std::string>{"draw 9346 0"});
  // A scroll stops at the extent's edge.
  for (int i = 0; i < 10; ++i) ::SendMessage(window_->m_hWnd, WM_HSCROLL, SB_PAGEDOWN, 0);
  // At the edge the bar reads its highest position, and further pages no longer move the view.
  EXPECT_NEAR(window_->GetViewGridRect().Right(), kView.Right(), metres);
  EXPECT_EQ(::GetScrollPos(window_->m_hWnd, SB_HORZ), 16383);
}

TEST_F(MapWindow, PointerInputReachesTheLayersAndThePointerBitmapTheScreen) {
  Make(ROroWindow::kWindowInteractive);
  View();
  moving_->pointer_ = TRUE;
  platform::SetApplicationActive(false);
  ::SendMessage(window_->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
  EXPECT_TRUE(log_.Lines().empty()) << "ignored while the application is inactive";
  platform::SetApplicationActive(true);
  // The busy flag is set by hand to stand in for a message still being handled, and must be
  // cleared again or the later input would be ignored too.
  window_->SetWindowFlags(window_->GetWindowFlags() | ROroWindow::kWindowBusy);
  ::SendMessage(window_->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
  EXPECT_TRUE(log_.Lines().empty()) << "ignored while busy";
  window_->SetWindowFlags(window_->GetWindowFlags() & ~ROroWindow::kWindowBusy);

  ::SendMessage(window_->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  // A press is followed by a move to the same layer. The two digits tell whether the left button
  // and Shift were down: 1 0 here, 0 1 at the release with Shift.
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"down 9346", "move 9346 1 0"}));
  EXPECT_EQ(At(FPoint(100, 100)), kMagenta) << "the pointer bitmap copied to the screen";
  log_.Clear();
  ::SendMessage(window_->m_hWnd, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(120, 100));
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"up 9346", "move 9346 0 1"}));
  EXPECT_EQ(window_->GetPointerPosition(), FPoint(120, 100));
  EXPECT_FALSE(window_->HasWindowFlags(ROroWindow::kWindowBusy));

  ::SendMessage(window_->m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 100));
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(parent_.Numbers(WM_MAP_DBLCLK, WM_MAP_DBLCLK), std::vector<UINT>{WM_MAP_DBLCLK});

  // Leaving the client area takes the transient drawing off.
  POINT inside{100, 100};
  ::ClientToScreen(window_->m_hWnd, &inside);
  ::SendMessage(window_->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y));
  // WM_NCHITTEST carries screen coordinates, hence the conversion. The first test, inside, sets
  // the code that the second, 1000 pixels to the right, then changes.
  log_.Clear();
  ::SendMessage(window_->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(inside.x + 1000, inside.y));
  EXPECT_EQ(log_.Starting("lost"), (std::vector<std::string>{"lost 9351 0", "lost 9350 0", "lost 9346 0"}));
  log_.Clear();
  ::SendMessage(window_->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(inside.x + 1000, inside.y));
  EXPECT_TRUE(log_.Lines().empty()) << "only when the code changes";
}

TEST_F(MapWindow, AFailedCopyToTheScreenIsReportedAndThePointerStillServed) {
  Make(ROroWindow::kWindowInteractive);
  View();
  moving_->pointer_ = TRUE;
  // With the pointer bitmap gone the copy to the screen fails. The busy flag must be released all
  // the same, or the next mouse move would be ignored.
  window_->GetPointerBitmap().Reset();
  ::SendMessage(window_->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0505 MapWnd:nMseMove:E001"});
  EXPECT_FALSE(window_->HasWindowFlags(ROroWindow::kWindowBusy));
  log_.Clear();
  ::SendMessage(window_->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(101, 100));
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"move 9346 0 0"}));
}

TEST_F(MapWindow, SaveThePicture) {
  Make(0x8);
  View();
  // 60 ms is past the 50 ms delay, so an owed full drawing is in the picture. The file is written
  // only when the environment variable names a folder.
  platform::AdvanceClock(60);
  platform::testing::ProcessPendingMessages();
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    EXPECT_TRUE(platform::testing::SaveWindowPng(window_->m_hWnd, std::string(folder) + "/map_window.png"));
  }
  EXPECT_EQ(At(kInMoving), kBlue);
}

}  // namespace map_window_test

namespace map_window_test {

// A window hidden, with its redrawing switched off (while the layers hear a hint), or whose
// bitmaps are being made anew has nothing on the screen to take the pointer's drawing off:
// the pointer is still lost, and no system error is shown.
TEST_F(MapWindow, ThePointerLostWhileTheWindowShowsNothingIsNoSystemError) {
  Make(ROroWindow::kWindowInteractive);
  View();
  // Mouse moves are ignored while the application is inactive, and the cases need a pointer to
  // lose.
  platform::SetApplicationActive(true);
  struct Case {
    const char* what;
    std::function<void(ROroWindow&)> before;
    std::function<void(ROroWindow&)> after;
  };
  // Each case brings about one state and then undoes it for the next. Resetting the bitmap has no
  // undoing step, so it stands last.
  const Case cases[] = {
      {"hidden", [](ROroWindow& w) { w.ShowWindow(SW_HIDE); }, [](ROroWindow& w) { w.ShowWindow(SW_SHOW); }},
      {"redraw off", [](ROroWindow& w) { w.SendMessage(WM_SETREDRAW, FALSE, 0); },
       [](ROroWindow& w) { w.SendMessage(WM_SETREDRAW, TRUE, 0); }},
      {"bitmaps made anew", [](ROroWindow& w) { w.GetPointerBitmap().Reset(); }, [](ROroWindow&) {}},
  };
  for (const Case& c : cases) {
    ::SendMessage(window_->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    // Checked first, because an already undefined position would let the later check pass without
    // the pointer being lost.
    ASSERT_EQ(window_->GetPointerPosition(), FPoint(100, 100)) << c.what;
    c.before(*window_);
    window_->MouseLost(0);
    EXPECT_TRUE(ShownSites().empty()) << c.what;
    EXPECT_TRUE(window_->GetPointerPosition().IsUndefined()) << c.what;
    c.after(*window_);
  }
  platform::SetApplicationActive(false);
}

}  // namespace map_window_test
