// The "Make Map Tiles" page over the staged first chart: the tiles window in place of its
// placeholder, Make rendering every tile into the chart's "Tiles" folder with Next offered
// afterwards, and Next ending the page. (The staged chart comes from SKORVELAN_SOURCE_DIR's
// data folder, made anew over two cells of its grid: every tile of the chart is still what Make
// must render.)
#include "setup/make_tiles_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "map/chart_tiles_window.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shown_paints.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "setup/staged_chart_test_support.h"
#include "setup/two_cell_chart_test_support.h"

namespace {

class MakeTilesPage : public StagedChartTest {
 protected:
  // The staged chart over two cells, its tiles to be made.
  void UseTwoCellChart() {
    ASSERT_TRUE(MakeTwoCellFirstChart(programFolder.Path()));
    twoCells_ = std::make_unique<FChartManager>(programFolder.File("charts.ini").c_str(),
                                                programFolder.File("Charts").c_str(), "Charts");
    ASSERT_TRUE(twoCells_->Load());
    chart = twoCells_->GetChartList().GetAt(0);
    chart->GetTileManager()->BuildTiles(CString());
    TakeBoxes();
    RemoveTileFiles();
  }
  // The progress bar stands over its hidden placeholder, under the same id.
  static HWND ProgressBar(HWND dialog) {
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (::GetDlgCtrlID(child) == FMakeTilesDialog::kProgressPlaceholder && ::IsWindowVisible(child)) return child;
    }
    return nullptr;
  }

  std::unique_ptr<FChartManager> twoCells_;
};

TEST_F(MakeTilesPage, MakeRendersEveryTileThenNextGoesOn) {
  UseTwoCellChart();
  FMakeTilesDialog page(chart);
  platform::testing::WhenNextDialogStarts([this, &page](HWND dialog) {
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, FMakeTilesDialog::kMakeId)));
    EXPECT_EQ(LOWORD(::SendMessage(dialog, DM_GETDEFID, 0, 0)), FMakeTilesDialog::kMakeId);
    HWND window = ::GetDlgItem(dialog, FChartTilesWindow::kWindowId);
    EXPECT_TRUE(window && ::IsWindowVisible(window));
    char caption[128] = {};
    ::GetWindowText(dialog, caption, sizeof caption);
    EXPECT_EQ(std::string(caption), "Make Map Tiles - " + std::string(chart->GetName().GetString()));

    // The page's loop waits until the making ends: what shows before then, the making showed.
    HWND bar = ProgressBar(dialog);
    EXPECT_NE(bar, nullptr);
    platform::testing::ProcessPendingMessages();  // the window system shows the page
    platform::testing::ShownPaints tilesShown(window);
    platform::testing::ShownPaints barShown(bar);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FMakeTilesDialog::kMakeId, BN_CLICKED), 0);
    EXPECT_GE(tilesShown.Count(), 2) << "the grid shows after each tile made";
    EXPECT_GE(barShown.Count(), 2 * 2) << "the bar shows each tile's caption and its steps";
    EXPECT_TRUE(page.IsComplete());
    EXPECT_EQ(chart->GetColumnCount() * chart->GetRowCount(), 2);
    EXPECT_EQ(CountTileFiles(), 2 * 2) << "track and briefing of every cell";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, FMakeTilesDialog::kMakeId)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, FMakeTilesDialog::kNextId)));
    EXPECT_EQ(LOWORD(::SendMessage(dialog, DM_GETDEFID, 0, 0)), FMakeTilesDialog::kNextId);
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/setup_make_tiles.png");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FMakeTilesDialog::kNextId, BN_CLICKED), 0);
    return IDCANCEL;
  });
  EXPECT_EQ(page.DoModal(), IDOK);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>());
}

// Enter, as the page opens, makes the tiles: Make has the focus, not Next before it.
TEST_F(MakeTilesPage, EnterMakesTheTiles) {
  UseTwoCellChart();
  FMakeTilesDialog page(chart);
  HWND focused = nullptr;
  platform::testing::WhenNextDialogStarts([&focused](HWND dialog) {
    focused = ::GetFocus();
    EXPECT_EQ(focused, ::GetDlgItem(dialog, FMakeTilesDialog::kMakeId));
    ::PostMessage(focused, WM_KEYDOWN, VK_RETURN, 0);
    return IDCANCEL;
  });
  page.DoModal();
  EXPECT_TRUE(page.IsComplete());
  EXPECT_EQ(CountTileFiles(), 2 * 2);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>());
}

TEST_F(MakeTilesPage, WithoutAChartThePageCloses) {
  FMakeTilesDialog page(nullptr);
  EXPECT_NE(page.DoModal(), IDOK);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("MkeTilesDlg:nIniDlg:E001"), std::string::npos);
}

}  // namespace
