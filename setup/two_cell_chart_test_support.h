#pragma once
// For tests of the tile-making loop rather than of its whole product: the first chart made from
// its sources over the two north-western cells of its grid (the same cells, names and tile
// size), so that a making renders 4 tile files instead of 36. The whole chart's making is
// compared with what is committed elsewhere.
#include <string>

#include "map/first_chart.h"
#include "platform/testing/fixture_copy.h"
#include "setup/staged_chart_test_support.h"

constexpr char kTwoCellDefinition[] = "SEngland,0,(100000,200000),(0,0),200000,100000,100000,100000,1024,1024";

// The chart's files made into the data folder as the first chart's are (the definitions file
// anew); needs the application's projections and an active map document.
inline bool MakeTwoCellFirstChart(const std::string& dataFolder) {
  const std::string sources = platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/tools/first_chart/sources.txt");
  return first_chart::Make(sources.c_str(), dataFolder.c_str(), kTwoCellDefinition);
}

// The staged chart's fixture with the two-cell chart made in its place before it is loaded.
class TwoCellChartTest : public StagedChartTest {
 protected:
  void SetUp() override {
    StagedFirstChartTest::SetUp();
    ASSERT_TRUE(MakeTwoCellFirstChart(programFolder.Path()));
    LoadChart();
  }
};
