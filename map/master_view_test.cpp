// The master view on a real map child frame of the flight document: its window and layers, the
// update hints, following the replay, the emphasis, the pointer shortcuts, painting and its
// private messages.
#include "map/master_view.h"

#include <gtest/gtest.h>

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

}  // namespace master_view_test
