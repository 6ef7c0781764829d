// The chart definitions file ("charts.ini") read through the chart manager, fed mutated files by
// the fuzz driver: every chart it keeps is selected and its settings read, within the budget.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/chart_manager.h"
#include "charts/chart_test_support.h"
#include "foundation/string_list.h"
#include "messages/test_fuzz.h"
#include "graphics/test_application.h"

namespace {

// Each chart the definitions keep is selected, which builds its tile grid and settings: some
// 25,000 allocation steps a chart under the sanitizers, whatever its definition's length.
constexpr long long kChartsSelected = 150000;

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;

constexpr char kDefinitions[] =
    "[Zulu]\r\nDefinition = Zulu,2,(0,0),(0,0),300000,200000,100000,100000,3072,3072\r\nWaypoints = zulu.wpt\r\n"
    "Start = (track,photo)\r\n\r\n"
    "[Default]\r\nDefinition =\r\n\r\n"
    "[Broken]\r\nDefinition = Broken,2,(0,0),(0,0),300000,200000,100000,100000,512,512\r\n\r\n"
    "[Alpha]\r\nDefinition = Alpha,0,(100000,0),(0,0),100000,100000,100000,100000,3072,3072\r\n\r\n";

using ChartsReadersFuzz = ChartTest;

TEST_F(ChartsReadersFuzz, ChartDefinitions) {
  const std::vector<std::string> seeds = {
      kDefinitions, messages_testing::ReadBytes(SKORVELAN_SOURCE_DIR "/data/charts.ini")};
  ASSERT_FALSE(seeds[1].empty());
  const std::string path = programFolder.File("charts.ini");
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    WriteFile("charts.ini", input);
    FChartManager manager(path.c_str(), programFolder.Path().c_str(), "charts");
    if (!manager.Load()) return FuzzVerdict::kRefused;
    FStringList names;
    manager.GetChartList().GetChartNames(names);
    for (POSITION pos = names.GetHeadPosition(); pos;) {
      const CString name = names.GetNext(pos);
      if (!manager.Select(name, FALSE)) continue;
      manager.ReadChartString("Waypoints", "");
      FStringList start;
      manager.ReadChartList("Start", "", start);
    }
    return FuzzVerdict::kRead;
  }, 800, kChartsSelected);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.read, 400);
}

}  // namespace
