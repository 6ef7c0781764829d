// The master view on a real map child frame of the flight document: its window and layers, the
// update hints, the emphasis, the pointer shortcuts, painting and its private messages (the
// hints that read flights and follow the replay: flight/master_view_replay_test.cpp).
#include "shell/master_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/string_option.h"
#include "graphics/graphics_test_support.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/application_state.h"
#include "platform/win/painting.h"
#include "platform/win/pointer.h"
#include "platform/win/window_messages.h"
#include "shell/flight_status_bar.h"
#include "shell/master_test_fixture.h"
#include "shell/tool_manager.h"

namespace master_view_test {

using graphics_testing::ShownSites;
using master_testing::Corners;
using master_testing::Log;

// Takes frame_, view_, document_, toolBar_ and the helpers Map() and Hint() from the base fixture,
// so each test starts with the view already open.
class MasterView : public master_testing::OpenMasterView {
};

// Walks the layer list by index, so the vector keeps the list's own order and one comparison
// checks both the ids and their sequence.
std::vector<LONG> LayerIds(ROroWindow& window) {
  std::vector<LONG> ids;
  for (int i = 0; i < window.GetLayers().GetCount(); ++i)
    ids.push_back(static_cast<ROroLayer*>(window.GetLayers().GetItemAt(i))->GetId());
  return ids;
}

TEST_F(MasterView, FillsItsViewWithTheMapWindowNamedMasterAndItsLayersInOrder) {
  FMasterWindow& map = Map();
  ASSERT_NE(map.m_hWnd, nullptr);
  CString name;
  map.GetWindowText(name);
  EXPECT_EQ(name, "Master");
  EXPECT_EQ(map.GetDlgCtrlID(), 112);
  // The mask drops the high 16 bits, so the check covers only the low flags and other bits may be
  // set without failing it.
  EXPECT_EQ(map.GetWindowFlags() & 0xFFFF, 0x9u);
  // The ids do not run in sequence: the order is that in which the window's constructor adds the
  // layers, backdrop first and flight last.
  EXPECT_EQ(LayerIds(map), (std::vector<LONG>{9351, 9352, 9350, 9349, 9348, 9346}));
  // The bit 0x10000000 is the one EmphasisGroupFlags tests to find a fixed-group layer. The first
  // five carry it; the last, 9346, does not.
  const std::vector<DWORD> flags{0x30000000, 0x10000000, 0x10000000, 0x10000000, 0x10000000, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(static_cast<ROroLayer*>(map.GetLayers().GetItemAt(i))->GetLayerFlags(), flags[i]) << i;

  // Before an initial view the map shows its background.
  ::UpdateWindow(map.m_hWnd);
  const auto shown = platform::testing::SnapshotBackingImage(map.m_hWnd);
  ASSERT_GT(shown.width, 100);
  // The colour is the constructor's default for "MAP LAYERS,Background". The points lie near two
  // opposite corners and in the centre, so a background that fills just part of the image fails.
  for (const auto& [x, y] : {std::pair{10, 10}, {shown.width / 2, shown.height / 2}, {shown.width - 30, shown.height - 30}})
    EXPECT_EQ(shown.At(x, y), RGB(144, 168, 144)) << x << "," << y;

  // The window covers the view's client area, and follows it.
  RECT client{};
  view_->GetClientRect(&client);
  EXPECT_EQ(map.GetClientRect().Size(), FRect(client).Size());
  frame_.MoveWindow(0, 0, 800, 500);
  platform::testing::ProcessPendingMessages();
  view_->GetClientRect(&client);
  EXPECT_EQ(map.GetWindowRect().Size(), FRect(client).Size());
  EXPECT_LT(client.right, 800);
}

TEST_F(MasterView, HintsWithoutAMapActionChangeNothingButTheToolBarIsStillRefreshed) {
  ShowChart();
  // Taken once before the loop, so small shifts that add up over several hints would show as well.
  const std::string view = Corners(Map().GetViewGridRect());
  // 0x10001 and 0x20006 have the low words 1 and 6, so they must be as inert as the hints 1 and 6
  // themselves.
  for (LPARAM hint : {1, 6, 11, 13, 14, 27, 28, 50, 51, 52, 53, 54, 56, 57, 100, 0xFFFF, 0x10001, 0x20006}) {
    SCOPED_TRACE(hint);
    const int before = toolBar_->refreshes;
    Hint(hint);
    EXPECT_TRUE(Log().Lines().empty()) << Log().Lines().front();
    EXPECT_EQ(Corners(Map().GetViewGridRect()), view);
    EXPECT_EQ(toolBar_->refreshes, before + 1);
  }
  const int before = toolBar_->refreshes;
  Hint(0);
  EXPECT_EQ(toolBar_->refreshes, before) << "hint 0 leaves the tool bar";

  // The low 16 bits choose; the layers get the whole value.
  Hint(0x2001A, reinterpret_cast<CObject*>(INT_PTR{7}));
  // The low word of 0x2001A is 0x1A, hint 26, which goes to the layers in list order. The 7 is a
  // marker to find again in the log and not an object, so nothing on this path may dereference it.
  EXPECT_EQ(Hints(), (std::vector<std::string>{"hint 9351 2001A 7", "hint 9352 2001A 7", "hint 9350 2001A 7",
                                               "hint 9349 2001A 7", "hint 9348 2001A 7", "hint 9346 2001A 7"}));
}

// The layers drawn by a redraw tell its flags: the base layer only with 0x40, the fixed ones
// only with 0x20 (else their snapshots are restored).
TEST_F(MasterView, TheFirstEmphasisHintOnALayerRecordsItFurtherOnesStepTheLevel) {
  ShowChart();
  const FStringOption emphasis("MAP LAYERS", "Emphasis", CString());
  // Each step starts from valid snapshots and an empty log, so the draw lines left afterwards come
  // from hint 20 alone and show which groups it made stale.
  auto step = [&] {
    Map().RedrawPaint(ROroWindow::kRedrawFull);  // every snapshot valid
    Log().Clear();
    Hint(20);
  };
  step();
  EXPECT_EQ(emphasis.GetValue(), "Task") << "recorded; the level stays as stored";
  EXPECT_EQ(Map().GetEmphasisLayer(), 9348);
  EXPECT_EQ(Map().GetEmphasisLevel(), 0u);
  EXPECT_EQ(Drawn().front(), "draw 9352 20") << "fixed group again, base restored";
  // Five of the six layers: the base layer 9351 comes back from its snapshot and leaves no draw
  // line.
  EXPECT_EQ(Drawn().size(), 5u);
  // "Task" without a level reads as level 0, so the next one is 60. After 150, the last in the
  // list, the cycle starts again at 0.
  for (const char* expected : {"Task,60", "Task,90", "Task,120", "Task,150", "Task,0", "Task,60"}) {
    step();
    EXPECT_EQ(emphasis.GetValue(), expected);
  }
  EXPECT_EQ(Map().GetEmphasisLevel(), 60u);

  // A level not in the list steps to 0; from 90 three steps return to 0.
  emphasis.SetValue("Task,75");
  step();
  EXPECT_EQ(emphasis.GetValue(), "Task,0");
  emphasis.SetValue("Task,90");
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(emphasis.GetValue(), "Task,0");

  // Another active layer is recorded first, keeping the stored level; the backdrop is
  // concerned, so the base group is drawn again too.
  FStringOption("MAP LAYERS", "Active", CString()).SetValue("Backdrop");
  // Changing the active layer makes the next step record a name, so 120 must survive it; the step
  // after that moves on to 150.
  emphasis.SetValue("Task,120");
  step();
  EXPECT_EQ(emphasis.GetValue(), "Backdrop,120");
  EXPECT_EQ(Map().GetEmphasisLayer(), 9351);
  EXPECT_EQ(Map().GetEmphasisLevel(), 120u);
  // The draw now starts with 9351, because the backdrop's id adds the base group's redraw flag to
  // that of the fixed group.
  EXPECT_EQ(Drawn().front(), "draw 9351 20");
  step();
  EXPECT_EQ(emphasis.GetValue(), "Backdrop,150");
}

TEST_F(MasterView, ShiftCentresCtrlZoomsToTheChartsScaleAndADoubleClickAsCtrl) {
  ShowChart();
  // This state lives outside the fixture, so the test sets it back to FALSE at its end to keep it
  // from reaching later tests.
  platform::SetApplicationActive(true);
  // Reads the transform of the moment, so the point has to be taken before the press: afterwards
  // the same pixel lies over another place.
  auto grid = [&](int x, int y) { return Map().GetMapTransform()->PixelToGrid(FPoint(x, y)); };
  auto press = [&](UINT message, WPARAM keys, int x, int y) { Map().SendMessage(message, keys, MAKELPARAM(x, y)); };
  // The tolerance is 20 pixels at the scale in force when it is called, so it shrinks on the
  // ground as the map zooms in.
  auto near = [&](const FGridPoint& a, const FGridPoint& b) {
    const double pixel = Map().GetScale().GetValue() * 20;  // within a scroll bar's shift
    return std::fabs(a.GetX() - b.GetX()) < pixel && std::fabs(a.GetY() - b.GetY()) < pixel;
  };
  const double fitted = Map().GetScale().GetValue();

  FGridPoint point = grid(200, 150);
  press(WM_LBUTTONDOWN, MK_SHIFT | MK_LBUTTON, 200, 150);
  EXPECT_TRUE(near(Map().GetViewGridRect().GetCentre(), point));
  // Shift alone moves the map and must leave the scale exactly as it was fitted.
  EXPECT_EQ(Map().GetScale().GetValue(), fitted);

  point = grid(300, 200);
  press(WM_LBUTTONDOWN, MK_CONTROL | MK_LBUTTON, 300, 200);
  EXPECT_EQ(Map().GetScale().GetValue(), FChart::GetDefaultScale());
  EXPECT_TRUE(near(Map().GetViewGridRect().GetCentre(), point));

  point = grid(100, 100);
  press(WM_LBUTTONDOWN, MK_CONTROL | MK_SHIFT | MK_LBUTTON, 100, 100);
  // Two steps further in, each halving the scale, give a quarter of the chart's own scale.
  EXPECT_EQ(Map().GetScale().GetValue(), FChart::GetDefaultScale() / 4);
  EXPECT_TRUE(near(Map().GetViewGridRect().GetCentre(), point));

  point = grid(400, 300);
  press(WM_LBUTTONDBLCLK, MK_LBUTTON, 400, 300);
  EXPECT_EQ(Map().GetScale().GetValue(), FChart::GetDefaultScale());
  EXPECT_TRUE(near(Map().GetViewGridRect().GetCentre(), point));

  // The layers hear only plain presses and releases.
  for (int i = 0; i < Map().GetLayers().GetCount(); ++i)
    static_cast<map_testing::SquareLayer*>(Map().GetLayers().GetItemAt(i))->pointer_ = TRUE;
  // Drops what the earlier presses logged, so the counts below belong to the releases and the one
  // plain click.
  Log().Clear();
  press(WM_LBUTTONUP, MK_SHIFT, 100, 100);
  press(WM_LBUTTONUP, MK_CONTROL, 100, 100);
  EXPECT_TRUE(Log().Starting("up").empty());
  press(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
  press(WM_LBUTTONUP, 0, 100, 100);
  // One line from each of the six layers, all of which had pointer_ set above.
  EXPECT_EQ(Log().Starting("down").size(), 6u);
  EXPECT_EQ(Log().Starting("up").size(), 6u);
  platform::SetApplicationActive(false);
}

class MasterViewWithoutChart : public MasterView {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    // The chart is taken away between Start and Open, so the view is created and first painted
    // without one.
    document_->SetCurrentChart(nullptr);
    ASSERT_TRUE(Open());
  }
};

TEST_F(MasterViewWithoutChart, PaintingRunsTheDocumentsActionsAndLogsTheFirstPaintWithAChart) {
  // Compares whole log lines, so the count rises only for this exact entry.
  const auto painted = [&] {
    int count = 0;
    for (const std::string& line : LogLines()) count += line == "I0099  Map Painted";
    return count;
  };
  // UpdateWindow paints before it returns, so the caller can check the result at once without
  // pumping messages.
  const auto paint = [&] {
    Map().Invalidate(TRUE);
    ::UpdateWindow(Map().m_hWnd);
  };
  paint();
  EXPECT_EQ(painted(), 0) << "no chart yet";
  EXPECT_FALSE(Map().IsPaintedOnce());
  document_->SetCurrentChart(&chart_);
  // Delivers the action messages that earlier paints posted; left in the queue, they would be
  // counted together with the three below.
  platform::testing::ProcessPendingMessages();
  const int before = frame_.documentActions;
  for (int i = 0; i < 3; ++i) paint();
  // The paints only post their message, so the frame's counter moves when the queue is pumped.
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(frame_.documentActions - before, 3) << "posted at each paint";
  // Three paints with a chart, one line: paintedOnce_ is set with the first and ends the logging.
  EXPECT_EQ(painted(), 1);
  EXPECT_TRUE(Map().IsPaintedOnce());
}

TEST_F(MasterView, AnswersItsPrivateMessages) {
  EXPECT_EQ(view_->SendMessage(WM_QUERY_PROCESS, 0, 0), 2210);
  EXPECT_EQ(view_->SendMessage(WM_QUERY_FRAME_KIND, 0, 0), 1);
  // The cast to the base comes first because the message answers with a ROroWindow pointer; the
  // integer compared must be the address of that base.
  EXPECT_EQ(view_->SendMessage(WM_GET_MAP_WINDOW, 0, 0), reinterpret_cast<LRESULT>(static_cast<ROroWindow*>(&Map())));
  EXPECT_EQ(document_->GetMainMapWindow(), &Map());

  ShowChart();
  // The message makes the view hand its visible rectangle and scale to the document, which the
  // next two checks read back.
  EXPECT_EQ(view_->SendMessage(WM_MAP_EXTENT_CHANGED, 0, 0), 0);
  EXPECT_EQ(Corners(document_->GetMapExtent()), Corners(Map().GetViewGridRect()));
  EXPECT_EQ(document_->GetMapScale(), Map().GetMetresPerPixel());

  // The map window hands hints to the document's views: to every view, or to all others.
  Log().Clear();
  Map().SendMessage(WM_VIEW_UPDATE_ALL, 26, 0);
  // Six lines, one for each layer of the single master view.
  EXPECT_EQ(Hints().size(), 6u);
  Log().Clear();
  Map().SendMessage(WM_VIEW_UPDATE_OTHERS, 26, 0);
  EXPECT_TRUE(Hints().empty()) << "the master view sent it";
}

TEST_F(MasterView, AnInitialViewOfNoAreaIsALogicError) {
  ShowChart();
  Map().SetInitialRect(FGridRect(), FALSE);
  // Both corners have x = 1000, so the rectangle is defined but has no width and takes the same
  // report as the undefined one before it.
  Map().SetInitialRect(FGridRect(FGridPoint(1000, 2000), FGridPoint(1000, 1000)), FALSE);
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0501 MstrWnd:SetIniRect:E001"}))
      << "the second report of the same site is dropped";
  // Without this the last check would still find the report made above.
  platform::testing::ForgetShownMessageBoxes();
  Map().SetInitialRect(FGridRect(FGridPoint(0, 300000), FGridPoint(400000, 0)), FALSE);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(MasterView, ThePointersPositionShowsInTheStatusBarUntilHint0) {
  auto* bar = new FFlightStatusBar;
  ASSERT_TRUE(bar->Create(&frame_));
  frame_.SetStatusBar(bar);
  ShowChart();
  Map().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 150));
  // Takes the same way as the window's OnMouseMove: pixel to grid, then grid to geographic point
  // with the argument 1.
  const FGeoPoint expected = document_->GridToGeo(Map().GetMapTransform()->PixelToGrid(FPoint(200, 150)), 1);
  ASSERT_FALSE(expected.IsUndefined());
  EXPECT_EQ(std::string(bar->GetPaneText(1)), std::string(expected.Format()));
  const int refreshes = toolBar_->refreshes;
  Hint(0);
  EXPECT_EQ(std::string(bar->GetPaneText(1)), "");
  EXPECT_EQ(toolBar_->refreshes, refreshes);
}

TEST_F(MasterView, TheRequestedExtentZoomsTheMapAndAnUndefinedOneLeavesIt) {
  ShowChart();
  // A square of 100000 by 100000 with its centre at (250000, 150000), the values expected below.
  const FGridRect tiles(FGridPoint(200000, 200000), FGridPoint(300000, 100000));
  document_->ShowExtent(tiles, 0);
  const FGridRect view = Map().GetViewGridRect();
  EXPECT_NEAR(view.GetCentre().GetX(), 250000, 1000);
  EXPECT_NEAR(view.GetCentre().GetY(), 150000, 1000);
  EXPECT_TRUE(view.Contains(tiles.GetCentre()));
  EXPECT_LT(view.Width(), 399000) << "closer in than the whole chart";
  // The view may be larger than the square, since its shape differs, but it must not cut the
  // square by more than the tolerance of 1000.
  EXPECT_GE(view.Width(), 99000);
  EXPECT_GE(view.Height(), 99000);

  document_->ShowExtent(FGridRect(), 0);
  // Compared exactly, unlike above: an undefined extent must not even cause a refit to the same
  // place.
  EXPECT_EQ(Map().GetViewGridRect().GetCentre().GetX(), view.GetCentre().GetX()) << "nothing picked: the map stays";
  EXPECT_EQ(Map().GetViewGridRect().Width(), view.Width());
}

}  // namespace master_view_test
