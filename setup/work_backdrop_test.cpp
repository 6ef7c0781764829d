// Making the first chart's tiles again, as the setup program does when it installs a chart: the
// loop over the cells on the two-cell chart (column by column, ending on the style "briefing", the
// progress of every cell), and every cell of the staged chart, a cell a test, giving the
// same files, rectangles, image sizes and piece grids as committed (the JPEG bytes may differ
// between library versions, so they are not compared); a missing backdrop makes nothing.
#include "setup/work_backdrop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart.h"
#include "charts/tile_test_support.h"
#include "foundation/string_option.h"
#include "map/map_bitmap.h"
#include "messages/private_messages.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/recording_window.h"
#include "platform/win/message_pointer.h"
#include "setup/setup_messages.h"
#include "setup/staged_chart_test_support.h"
#include "setup/two_cell_chart_test_support.h"
#include "setup/work_map_tile.h"

namespace {

constexpr char kCommittedTiles[] = SKORVELAN_SOURCE_DIR "/data/Charts/SEngland/Tiles";

// What each tile tells a progress window: its caption and steps, one per piece cut, both styles.
class TileProgress {
 public:
  struct Tile {
    std::string caption;
    LPARAM total = 0;
    int steps = 0;
    bool ended = false;
  };

  TileProgress() {
    window_.SetHandler([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message == WM_PROGRESS_BEGIN_TEXT) tiles_.push_back({platform::MessagePointer<const char>(wParam), lParam});
      if (!tiles_.empty() && !tiles_.back().ended && message == WM_PROGRESS_STEP) tiles_.back().steps += static_cast<int>(lParam);
      if (!tiles_.empty() && message == WM_PROGRESS_END) tiles_.back().ended = true;
      return 0;
    });
    wnd_.Attach(window_.hwnd());
  }
  ~TileProgress() { wnd_.Detach(); }

  CWnd* Wnd() { return &wnd_; }

  // The cells' tiles told in order, each with its own caption and a step per piece of both
  // styles.
  void ExpectCells(FChart* chart, const std::vector<std::pair<int, int>>& cells) const {
    ASSERT_EQ(tiles_.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Tile& tile = tiles_[i];
      const FWorkMapTile cell(chart, cells[i].first, cells[i].second, FWorkMapTile::GetModeString());
      EXPECT_EQ(tile.caption, "Making map tile " + std::string(cell.GetTileName().GetString()));
      EXPECT_EQ(tile.total, 2 * cell.CountPieces()) << tile.caption;
      EXPECT_TRUE(tile.ended) << tile.caption;
      // A rendering under 129 pixels is one piece that the count leaves out.
      EXPECT_GE(tile.steps, tile.total) << tile.caption;
      EXPECT_LE(tile.steps, tile.total + 2 * 6) << tile.caption;
    }
  }

 private:
  std::vector<Tile> tiles_;  // outlives the window, which hears its own destruction
  platform::testing::RecordingWindow window_;
  CWnd wnd_;
};

using WorkBackdropLoop = TwoCellChartTest;

TEST_F(WorkBackdropLoop, MakingTheTilesGoesColumnByColumnAndEndsOnTheBriefingStyle) {
  RemoveTileFiles();
  FWorkBackdrop backdrop(chart);
  EXPECT_EQ(backdrop.GetName(), "backdrop work");
  TileProgress progress;
  std::vector<std::pair<int, int>> made;
  ASSERT_TRUE(backdrop.MakeTiles(progress.Wnd(), [&made](int column, int row) { made.emplace_back(column, row); }));
  const std::vector<std::pair<int, int>> cells{{0, 0}, {1, 0}};
  EXPECT_EQ(made, cells);
  progress.ExpectCells(chart, cells);
  EXPECT_EQ(CountTileFiles(), 2 * 2) << "track and briefing of every cell";
  EXPECT_EQ(FStringOption("MAP LAYER STYLES", "Backdrop", CString()).GetValue(), "briefing") << "the last style";
  EXPECT_TRUE(TakeBoxes().empty());
}

// The staged chart's 6 columns of 3 cells, a cell a test, numbered in the order of the making.
constexpr int kColumns = 6;
constexpr int kRows = 3;

class WorkBackdropCell : public StagedChartTest, public ::testing::WithParamInterface<int> {};

TEST_P(WorkBackdropCell, MakingTheCellsTilesAgainGivesTheCommittedLayout) {
  ASSERT_EQ(chart->GetColumnCount(), kColumns);
  ASSERT_EQ(chart->GetRowCount(), kRows);
  ASSERT_EQ(tile_testing::TileFilesOf(kCommittedTiles).size(), 2u * kColumns * kRows) << "every committed tile made by one test";
  const int column = GetParam() / kRows;
  const int row = GetParam() % kRows;
  const std::string title = FWorkMapTile(chart, column, row, FWorkMapTile::GetModeString()).GetFileTitle().GetString();
  // The committed files read while the cell is made: the reader is a process of its own.
  std::future<std::vector<std::string>> committed = std::async(std::launch::async, [&title] {
    const std::string files = std::string(kCommittedTiles) + "/" + title;
    return tile_testing::ReadTileFileGroups({{files + "-briefing.zkv", files + "-track.zkv"}}).front();
  });
  RemoveTileFiles();
  FWorkBackdrop backdrop(chart);
  ROroBitmap bitmap(chart);
  ASSERT_TRUE(backdrop.LoadOnto(bitmap, nullptr));
  TileProgress progress;
  EXPECT_EQ(backdrop.MakeTopoTile(bitmap, chart->GetTilesFolder(), column, row, progress.Wnd()), 2);
  progress.ExpectCells(chart, {{column, row}});
  const std::vector<std::string> made = tile_testing::ReadTileFolder(Tiles());
  ASSERT_EQ(made.size(), 2u);
  // The north-western cell's rectangle and mode as the reader finds them.
  if (column == 0 && row == 0) {
    EXPECT_EQ(made.back().rfind("tile W03N04A-track SEngland 0 100000 300000 200000 200000 Z230_backdrop", 0), 0u) << made.back();
  }
  EXPECT_EQ(made, committed.get());
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
}

// Every cell of the chart is made by one of the tests.
INSTANTIATE_TEST_SUITE_P(EveryCell, WorkBackdropCell, ::testing::Range(0, kColumns * kRows));

using WorkBackdrop = StagedChartTest;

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
