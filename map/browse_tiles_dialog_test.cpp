// The Chart Tiles dialog over the first chart, run modally and driven through the harness: the
// tiles window sized to the chart and its placeholder, the buttons following it, picking a
// tile, "&Map", Cancel and the double click, the hit test, and no chart at all.
#include "map/browse_tiles_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
// Stages the chart from SKORVELAN_SOURCE_DIR.
#include "map/backdrop_layer.h"
#include "map/chart_tiles_window.h"
#include "map/staged_first_chart_test_support.h"
#include "map/test_map_window.h"
#include "map/tile_grid_layer.h"
#include "messages/private_messages.h"
#include "platform/core/clock.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/application_state.h"
#include "platform/win/control_messages.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "ui/prompt_test_support.h"

namespace browse_tiles_dialog_test {

std::string Text(const FGridRect& rect) {
  if (rect.IsUndefined()) return "undefined";
  return std::to_string(rect.Left()) + "," + std::to_string(rect.Top()) + "," + std::to_string(rect.Right()) + "," +
         std::to_string(rect.Bottom());
}

TEST(ChartTilesWindow, CellsAreTheLargestWithWhichTheGridFits) {
  struct Case {
    int columns, rows, width, height, cell;
  };
  const Case cases[] = {
      {20, 20, 480, 480, 24},   // shrunk to fit
      {20, 20, 1000, 1000, 50}, // grown to fill
      {20, 20, 1000, 200, 10},  // the tighter side decides
      {6, 3, 281, 204, 46},     // the first chart in its placeholder: names readable
      {400, 1, 100, 100, 1},    // never below one pixel
  };
  for (const Case& c : cases)
    EXPECT_EQ(FChartTilesWindow::FitCellSize(c.columns, c.rows, c.width, c.height), c.cell)
        << c.columns << "x" << c.rows << " in " << c.width << "x" << c.height;
}

TEST(ChartTilesWindow, WithoutAChartNothingIsMade) {
  map_testing::MapApplication started;
  FChartTilesWindow window(nullptr, ROroWindow::kWindowInteractive);
  EXPECT_FALSE(window.FitToChart(nullptr, 1165, nullptr));
  EXPECT_TRUE(window.GetSelectedTilesBounds().IsUndefined());
  ASSERT_EQ(window.GetLayers().GetCount(), 2);
  auto* backdrop = dynamic_cast<FBackdropLayer*>(window.FindLayerById(9351));
  ASSERT_TRUE(backdrop);
  EXPECT_EQ(backdrop->GetCreatorFlags(), 1u) << "no sea under the grid";
  EXPECT_TRUE(window.GetGridLayer());

  // Without a current chart the dialog makes no window and its initialisation answers 0.
  started.document.chart = nullptr;
  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(GetDlgItem(dialog, FChartTilesWindow::kWindowId), nullptr);
    return IDCANCEL;
  });
  FBrowseTilesDialog dialog(&started.document);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(started.document.GetExtentToShow().IsUndefined());
}

// The first chart staged and loaded by the flight document, the application active.
class ChartTiles : public StagedFirstChartTest {
 protected:
  void SetUp() override {
    StagedFirstChartTest::SetUp();
    ASSERT_TRUE(document.LoadData());
    chart_ = document.GetCurrentChart();
    ASSERT_TRUE(chart_);
    TakeBoxes();
    platform::SetApplicationActive(true);
  }

  static void Serve() {
    platform::AdvanceClock(60);
    platform::testing::ProcessPendingMessages();
  }
  static void Post(HWND window, UINT message, DWORD keys, const FPoint& at) {
    ::PostMessage(window, message, keys, MAKELPARAM(at.x, at.y));
    platform::testing::ProcessPendingMessages();
  }
  // The tiles window of the running dialog.
  static FChartTilesWindow* Tiles(HWND dialog) {
    return dynamic_cast<FChartTilesWindow*>(CWnd::FromHandle(GetDlgItem(dialog, FChartTilesWindow::kWindowId)));
  }
  FPoint CentreOf(FChartTilesWindow* tiles, int column, int row) const {
    return tiles->GetMapTransform()->GridToPixel(chart_->GetTileRect(column, row).GetCentre());
  }

  FChart* chart_ = nullptr;
};

TEST_F(ChartTiles, ThePickedTilesBecomeTheRequestedExtent) {
  ASSERT_EQ(chart_->GetColumnCount(), 6);
  ASSERT_EQ(chart_->GetRowCount(), 3);
  const FGridRect picked = chart_->GetTileRect(4, 1);
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    FChartTilesWindow* tiles = Tiles(dialog);
    EXPECT_TRUE(tiles);
    if (!tiles) return IDCANCEL;
    EXPECT_NE(::GetWindowLong(tiles->m_hWnd, GWL_STYLE) & WS_BORDER, 0);

    // The largest cells with which the grid fits the placeholder (its dialog units in pixels),
    // large enough for a tile's name; the border widens the window.
    auto* self = static_cast<FDialog*>(CWnd::FromHandle(dialog));
    const FRect window = self->GetItemRect(FChartTilesWindow::kWindowId);
    const FRect placeholder = self->GetItemRect(FBrowseTilesDialog::kPlaceholderId);
    const int cell = std::min((placeholder.right - placeholder.left) / 6, (placeholder.bottom - placeholder.top) / 3);
    EXPECT_GE(cell, 40);
    EXPECT_EQ(window.TopLeft(), placeholder.TopLeft());
    EXPECT_EQ(window.right - window.left, 6 * cell + 2 * ::GetSystemMetrics(SM_CXBORDER));
    EXPECT_EQ(window.bottom - window.top, 3 * cell + 2 * ::GetSystemMetrics(SM_CYBORDER));

    // The buttons moved by the window's extra width; the client area ends at Cancel's right
    // edge and the window's bottom, plus the frame margin.
    const int dx = (window.right - window.left) - (placeholder.right - placeholder.left);
    const FRect map = self->GetItemRect(FBrowseTilesDialog::kMapButton);
    const FRect cancel = self->GetItemRect(IDCANCEL);
    EXPECT_EQ(map.left - window.right, cancel.left - window.right);
    EXPECT_LE(dx, 2 * ::GetSystemMetrics(SM_CXBORDER)) << "no wider than the placeholder";
    const FRect client = self->GetClientRect();
    EXPECT_EQ(client.right, cancel.right + self->GetFrameMargin());
    EXPECT_EQ(client.bottom, std::max(window.bottom, cancel.bottom) + self->GetFrameMargin());

    // The whole chart in view; "&Map" waits for a pick.
    EXPECT_TRUE(tiles->GetViewGridRect().Contains(chart_->GetGridRect().GetCentre()));
    EXPECT_EQ(::IsWindowEnabled(GetDlgItem(dialog, FBrowseTilesDialog::kMapButton)), FALSE);
    Serve();

    const FPoint at = CentreOf(tiles, 4, 1);
    Post(tiles->m_hWnd, WM_MOUSEMOVE, 0, at);
    Post(tiles->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(tiles->m_hWnd, WM_LBUTTONUP, 0, at);
    Serve();
    EXPECT_EQ(::IsWindowEnabled(GetDlgItem(dialog, FBrowseTilesDialog::kMapButton)), TRUE);
    EXPECT_EQ(LOWORD(::SendMessage(dialog, DM_GETDEFID, 0, 0)), FBrowseTilesDialog::kMapButton);
    EXPECT_EQ(Text(tiles->GetSelectedTilesBounds()), Text(picked));
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/chart_tiles.png");

    // The hit test over the dialog takes the tile highlight off first.
    Post(tiles->m_hWnd, WM_MOUSEMOVE, 0, CentreOf(tiles, 1, 1));
    EXPECT_FALSE(tiles->GetPointerPosition().IsUndefined());
    ::SendMessage(dialog, WM_NCHITTEST, 0, MAKELPARAM(1, 1));
    EXPECT_TRUE(tiles->GetPointerPosition().IsUndefined());

    prompt_testing::Click(dialog, FBrowseTilesDialog::kMapButton);
    return 0;
  });
  FBrowseTilesDialog dialog(&document);
  EXPECT_EQ(dialog.DoModal(), FBrowseTilesDialog::kMapButton);
  EXPECT_EQ(Text(document.GetExtentToShow()), Text(picked));

  // Cancel changes nothing.
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    FChartTilesWindow* tiles = Tiles(dialog);
    Post(tiles->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, CentreOf(tiles, 0, 0));
    Post(tiles->m_hWnd, WM_LBUTTONUP, 0, CentreOf(tiles, 0, 0));
    prompt_testing::Click(dialog, IDCANCEL);
    return 0;
  });
  EXPECT_EQ(FBrowseTilesDialog(&document).DoModal(), IDCANCEL);
  EXPECT_EQ(Text(document.GetExtentToShow()), Text(picked));
}

TEST_F(ChartTiles, ADoubleClickMapsEvenWithNothingPicked) {
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    FChartTilesWindow* tiles = Tiles(dialog);
    if (!tiles) return IDCANCEL;
    Serve();
    // The double-click message alone: no click before it picks a tile.
    Post(tiles->m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, CentreOf(tiles, 2, 1));
    return IDCANCEL;
  });
  FBrowseTilesDialog dialog(&document);
  EXPECT_EQ(dialog.DoModal(), FBrowseTilesDialog::kMapButton);
  EXPECT_TRUE(document.GetExtentToShow().IsUndefined());
}

}  // namespace browse_tiles_dialog_test
