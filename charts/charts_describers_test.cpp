#include "charts/charts_describers.h"

#include <gtest/gtest.h>

#include "app/oro_application.h"
#include "charts/chart.h"
#include "charts/oro_tile.h"
#include "platform/testing/program_folder.h"

namespace {

// A chart of the folder "Alps" whose projection is not there (none built yet).
class FolderChart : public FChart {
 public:
  FolderChart() : FChart(CString("Alps")) {
    folder_ = "Alps";
    projectionId_ = 2;
  }
};

class ChartsDescribers : public platform::testing::ProgramFolderTest {
 protected:
  ROroApplication app{"Skorvelan"};
};

TEST_F(ChartsDescribers, ChartsShowTheirFolderAndGeographicExtent) {
  EXPECT_EQ(StrDescribeChart(nullptr), "<null>");
  const FolderChart chart;
  // Both corners undefined.
  EXPECT_EQ(StrDescribeChart(&chart),
            "<'Alps' (-2147483647.0  -2147483647.0 - -2147483647.0  -2147483647.0)>");
  // A chart describes itself, for the folders that cannot name the charts' describers.
  EXPECT_EQ(static_cast<const FObject&>(chart).Describe(), StrDescribeChartFields(chart));
}

TEST_F(ChartsDescribers, TilesShowTheirItemAndLoadFlags) {
  EXPECT_EQ(StrDescribeFeature(nullptr), "<null>");
  // Column 2, row 3: the id 2 << 16 | 3; without a chart the name is the mode alone.
  const ROroTile tile(nullptr, 2, 3, "track");
  EXPECT_EQ(StrDescribeFeature(&tile), "<[x00020003] [131075] 'track' [0]>");
  const ROroTile grid(nullptr, 0, 0, "");
  EXPECT_EQ(StrDescribeFeatureFields(grid), "<[x00000000] [0] '' [0]>");
}

}  // namespace
