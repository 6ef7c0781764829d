// Making the first chart's tiles again over the staged chart, as the setup program does when it
// installs a chart: the same files, rectangles, image sizes and piece grids as committed (the
// JPEG bytes may differ between library versions, so they are not compared), made column by
// column with "track" before "briefing"; a missing backdrop makes nothing.
#include "setup/work_backdrop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "charts/tile_test_support.h"
#include "messages/private_messages.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/recording_window.h"
#include "setup/setup_messages.h"
#include "setup/staged_chart_test_support.h"
#include "setup/work_map_tile.h"
#include "storage/string_option.h"

namespace {

using WorkBackdrop = StagedChartTest;

TEST_F(WorkBackdrop, MakingTheTilesAgainGivesTheCommittedLayout) {
  RemoveTileFiles();
  // The committed tiles are read while the tiles are made: the reader is a process of its own.
  std::future<std::vector<std::string>> committed = std::async(std::launch::async, [] {
    return tile_testing::ReadTileFolder(SKORVELAN_SOURCE_DIR "/data/Charts/SEngland/Tiles");
  });
  FWorkBackdrop backdrop(chart);
  EXPECT_EQ(backdrop.GetName(), "backdrop work");
  // Each tile tells a progress window its caption and steps: one per piece cut, both styles.
  struct TileProgress {
    std::string caption;
    LPARAM total = 0;
    int steps = 0;
    bool ended = false;
  };
  std::vector<TileProgress> tiles;
  platform::testing::RecordingWindow window;
  window.SetHandler([&tiles](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_PROGRESS_BEGIN_TEXT) tiles.push_back({reinterpret_cast<const char*>(wParam), lParam});
    if (!tiles.empty() && !tiles.back().ended && message == WM_PROGRESS_STEP) tiles.back().steps += static_cast<int>(lParam);
    if (!tiles.empty() && message == WM_PROGRESS_END) tiles.back().ended = true;
    return 0;
  });
  CWnd progress;
  progress.Attach(window.hwnd());
  ASSERT_TRUE(backdrop.MakeTiles(&progress));
  progress.Detach();
  ASSERT_EQ(tiles.size(), 18u);
  const FWorkMapTile first(chart, 0, 0, FWorkMapTile::GetModeString());
  EXPECT_EQ(tiles[0].caption, "Making map tile " + std::string(first.GetTileName().GetString()));
  EXPECT_EQ(tiles[0].total, 2 * first.CountPieces());
  for (const TileProgress& tile : tiles) {
    EXPECT_TRUE(tile.ended);
    // A rendering under 129 pixels is one piece that the count leaves out.
    EXPECT_GE(tile.steps, tile.total);
    EXPECT_LE(tile.steps, tile.total + 2 * 6);
  }
  const std::vector<std::string> made = tile_testing::ReadTileFolder(Tiles());
  ASSERT_EQ(made.size(), 36u);
  EXPECT_EQ(made.back().rfind("tile W03N04A-track SEngland 0 100000 300000 200000 200000 Z230_backdrop", 0), 0u) << made.back();
  EXPECT_EQ(made, committed.get());
  EXPECT_EQ(FStringOption("MAP LAYER STYLES", "Backdrop", CString()).GetValue(), "briefing") << "the last style";
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(WorkBackdrop, WithoutTheBackdropFileNothingIsMade) {
  for (const auto& entry : std::filesystem::directory_iterator(Tiles())) std::filesystem::remove(entry.path());
  FWorkBackdrop backdrop(chart);
  EXPECT_FALSE(backdrop.MakeTiles(nullptr));
  EXPECT_TRUE(std::filesystem::is_empty(Tiles()));
  const std::vector<std::string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("MkeTilesDlg:DoMkeTiles:E003"), std::string::npos) << boxes[0];
}

}  // namespace
