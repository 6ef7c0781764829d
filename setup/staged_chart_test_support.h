#pragma once
// For the tile-making tests: the staged first chart loaded by its chart manager, its tiles
// known, and the chart's "Tiles" folder at hand.
#include <filesystem>
#include <string>

#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "map/staged_first_chart_test_support.h"

class StagedChartTest : public StagedFirstChartTest {
 protected:
  void SetUp() override {
    StagedFirstChartTest::SetUp();
    LoadChart();
  }
  // The program folder's first chart loaded by the manager, its tiles known.
  void LoadChart() {
    ASSERT_TRUE(manager.Load());
    chart = manager.GetChartList().GetAt(0);
    chart->GetTileManager()->BuildTiles(CString());
    TakeBoxes();
  }
  std::string Tiles() const { return chart->GetTilesFolder().GetString(); }
  // Removes the chart's tile files, so that only what a test makes is there.
  void RemoveTileFiles() const {
    for (const auto& entry : std::filesystem::directory_iterator(Tiles()))
      if (entry.path().extension() == ".zkv") std::filesystem::remove(entry.path());
  }
  int CountTileFiles() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Tiles()))
      if (entry.path().extension() == ".zkv") ++n;
    return n;
  }

  FChartManager manager{programFolder.File("charts.ini").c_str(), programFolder.File("Charts").c_str(), "Charts"};
  FChart* chart = nullptr;
};
