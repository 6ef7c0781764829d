// The master view on a real map child frame of the flight document: its window and layers, the
// update hints, following the replay, the emphasis, the pointer shortcuts, painting and its
// private messages.
#include "map/master_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/tool_manager.h"
#include "graphics/graphics_test_support.h"
#include "map/master_test_fixture.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/application_state.h"
#include "platform/win/painting.h"
#include "platform/win/pointer.h"
#include "platform/win/window_messages.h"
#include "storage/string_option.h"

namespace master_view_test {

using graphics_testing::ShownSites;
using master_testing::Log;
using master_testing::MasterFixture;
using master_testing::TestLayerPlaces;

class MasterView : public MasterFixture {
 protected:
  void SetUp() override {
    Start();
    Open();
  }
  TestLayerPlaces places_;
  std::vector<std::string> Drawn() const { return Log().Starting("draw"); }
  std::vector<std::string> Hints() const { return Log().Starting("hint"); }
};

std::string Corners(const FGridRect& rect) {
  char text[120];
  std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", rect.Left(), rect.Top(), rect.Right(), rect.Bottom());
  return text;
}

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
  EXPECT_EQ(map.GetWindowFlags() & 0xFFFF, 0x9u);
  EXPECT_EQ(LayerIds(map), (std::vector<LONG>{9351, 9352, 9350, 9349, 9348, 9346}));
  const std::vector<DWORD> flags{0x30000000, 0x10000000, 0x10000000, 0x10000000, 0x10000000, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(static_cast<ROroLayer*>(map.GetLayers().GetItemAt(i))->GetLayerFlags(), flags[i]) << i;

  // Before an initial view the map shows its background.
  ::UpdateWindow(map.m_hWnd);
  const auto shown = platform::testing::SnapshotBackingImage(map.m_hWnd);
  ASSERT_GT(shown.width, 100);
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

TEST(MasterWindowPlaces, ALayerNotBuiltYetLeavesItsPlaceEmpty) {
  map_testing::MapApplication app("[MAP LAYERS]\nBackground=(10,20,30)\n");
  FMasterWindow window;
  EXPECT_EQ(window.GetLayers().GetCount(), 0);
  EXPECT_EQ(window.GetBackgroundColour(), RGB(10, 20, 30));
}

TEST_F(MasterView, HintsWithoutAMapActionChangeNothingButTheToolBarIsStillRefreshed) {
  ShowChart();
  const std::string view = Corners(Map().GetViewGridRect());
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
  EXPECT_EQ(Hints(), (std::vector<std::string>{"hint 9351 2001A 7", "hint 9352 2001A 7", "hint 9350 2001A 7",
                                               "hint 9349 2001A 7", "hint 9348 2001A 7", "hint 9346 2001A 7"}));
}


TEST_F(MasterView, InitialViewsResetsAndLayerRedraws) {
  // Hint 2: the layers reset, then the chart's rectangle fitted to its scales.
  Hint(2);
  EXPECT_EQ(Log().Starting("build").size(), 6u);
  ASSERT_NE(Map().GetMapTransform(), nullptr);
  EXPECT_GE(Map().GetViewGridRect().Width(), 399000);
  EXPECT_GE(Map().GetViewGridRect().Height(), 299000);
  EXPECT_FALSE(Drawn().empty()) << "drawn at once";

  // Hints 31 and 48: the document's extent, notified without drawing at once.
  AddFlight(51);
  for (LPARAM hint : {31, 48}) {
    SCOPED_TRACE(hint);
    Hint(30);
    Log().Clear();
    Hint(hint);
    ASSERT_NE(Map().GetMapTransform(), nullptr);
    const FGridRect view = Map().GetViewGridRect();
    EXPECT_TRUE(view.Contains(FGridPoint(-1500, 148500)));
    EXPECT_TRUE(view.Contains(FGridPoint(51500, 151500)));
    EXPECT_LT(view.Width(), 200000) << "the flight's extent, not the chart's";
    EXPECT_EQ(Hints().size(), 6u);
    EXPECT_TRUE(Drawn().empty());
  }

  // Hint 30: the view is gone.
  Hint(30);
  EXPECT_EQ(Map().GetMapTransform(), nullptr);

  // Hint 15: the layer of the id drawn again at full quality, restoring the base snapshot.
  ShowChart();
  Hint(15, reinterpret_cast<CObject*>(INT_PTR{9349}));
  const auto drawn = Drawn();
  EXPECT_EQ(drawn.size(), 5u) << "all but the base layer";
  EXPECT_TRUE(Hints().empty());
}

TEST_F(MasterView, Hint7ZoomsBySubCodeAboutTheCentreOrDuringTheReplayAboutTheCurrentFix) {
  ShowChart();
  const double own = FChart::GetDefaultScale();
  auto scale = [&] { return Map().GetScale().GetValue(); };
  auto zoom = [&](LONG subCode) { Hint(7, reinterpret_cast<CObject*>(static_cast<INT_PTR>(subCode))); };

  zoom(4);
  EXPECT_EQ(scale(), own);
  const FGridPoint centre = Map().GetViewGridRect().GetCentre();
  EXPECT_NEAR(centre.GetX(), 200000, 1000) << "the view centre, to a pixel of the chart's view";
  EXPECT_NEAR(centre.GetY(), 150000, 1000);
  zoom(64);
  EXPECT_EQ(scale(), own / 4) << "two steps in";
  zoom(2);
  EXPECT_EQ(scale(), own / 2);
  zoom(1);
  EXPECT_EQ(scale(), own / 4);
  zoom(5);
  EXPECT_LT(scale(), own / 4) << "any other sub-code: one step in";
  EXPECT_NEAR(Map().GetViewGridRect().GetCentre().GetX(), centre.GetX(), 32) << "about the centre";
  const double in = scale();
  zoom(18);
  EXPECT_GT(scale(), in) << "out on the second list";
  zoom(32);
  EXPECT_GE(Map().GetViewGridRect().Width(), 399000);
  EXPECT_NEAR(Map().GetViewGridRect().GetCentre().GetX(), 200000, 1000);

  // The working extent: the flight (0 to 50 km east) and 2 km round it.
  AddFlight(51);
  zoom(8);
  const FGridRect extent = Map().GetViewGridRect();
  EXPECT_LT(extent.Width(), 100000);
  EXPECT_TRUE(extent.Contains(FGridPoint(-1900, 150000)));
  EXPECT_TRUE(extent.Contains(FGridPoint(51900, 150000)));

  // During the replay the current fix keeps its pixel, else the centre its place.
  SetReplayFix(10);
  const FGridPoint fix(10000, 150000);
  const FGridPoint middle = extent.GetCentre();
  zoom(1);
  EXPECT_NEAR(Map().GetViewGridRect().GetCentre().GetX(), middle.GetX(), scale()) << "not replaying";
  zoom(2);
  document_->GetProcessManager()->SetCurrentProcess(3, nullptr);
  const FPoint before = Map().GetMapTransform()->GridToPixel(fix);
  zoom(1);
  const FPoint after = Map().GetMapTransform()->GridToPixel(fix);
  EXPECT_NEAR(after.x, before.x, 1);
  EXPECT_NEAR(after.y, before.y, 1);
  EXPECT_GT(std::fabs(Map().GetViewGridRect().GetCentre().GetX() - middle.GetX()), 5000);
  document_->GetProcessManager()->SetCurrentProcess(0, nullptr);
}

TEST_F(MasterView, AReplayStepInsideTheViewNotifiesOutsideItTheViewJumpsAhead) {
  AddFlight(400);  // 0 to 399 km east
  ShowChart();
  Hint(7, reinterpret_cast<CObject*>(INT_PTR{4}));  // 32 m a pixel about (200, 150) km
  const FGridRect view = Map().GetViewGridRect();
  ASSERT_LT(view.Width(), 40000);

  SetReplayFix(200);
  Log().Clear();
  Hint(38);
  EXPECT_EQ(Log().Starting("range"), std::vector<std::string>{"range 9346"});
  EXPECT_EQ(Hints().size(), 6u);
  EXPECT_EQ(Hints().front(), "hint 9351 26 0");
  EXPECT_EQ(Corners(Map().GetViewGridRect()), Corners(view));

  // Outside: the fix and the fixes ahead up to 0.9 of the view's width, centred.
  SetReplayFix(250);
  Log().Clear();
  Hint(38);
  EXPECT_TRUE(Hints().empty());
  const FGridRect jumped = Map().GetViewGridRect();
  const double ahead = std::floor(0.9 * view.Width() / 1000) * 1000;
  // Within the half of a scroll bar, which the new view shows.
  EXPECT_NEAR(jumped.GetCentre().GetX(), 250000 + ahead / 2, 400);
  EXPECT_NEAR(jumped.GetCentre().GetY(), 150000, 400);
  EXPECT_FALSE(Drawn().empty());
  for (const std::string& line : Drawn())
    EXPECT_EQ(std::stoul(line.substr(line.rfind(' ') + 1), nullptr, 16) & 0x20, 0u) << "at full quality: " << line;

  // Backward: the fixes behind.
  SetReplayFix(100);
  Hint(39);
  EXPECT_NEAR(Map().GetViewGridRect().GetCentre().GetX(), 100000 - ahead / 2, 400);

  // No current position: nothing beyond the index range.
  const std::string before = Corners(Map().GetViewGridRect());
  SetReplayFix(1000);
  Log().Clear();
  Hint(38);
  EXPECT_EQ(Log().Lines(), std::vector<std::string>{"range 9346"});
  EXPECT_EQ(Corners(Map().GetViewGridRect()), before);
}

}  // namespace master_view_test
