/*
 * Checks a chart's extent, its conversions between grid, chart-relative and geographic points, its
 * zoom texts and its zoom lists. The tests work on a chart whose fields are set directly, so no
 * definition is parsed. The fixture only constructs the application and builds no projections; a
 * test that needs one calls BuildProjections itself.
 */
#include "charts/chart.h"

#include <gtest/gtest.h>

#include "app/oro_application.h"
#include "geo/scale_list.h"
#include "platform/testing/program_folder.h"

namespace {

// A chart as a definition would leave it: Mercator, south-west corner (1000, 2000), 30 km by 20 km.
class DefinedChart : public FChart {
 public:
  // Takes the projection's id as a parameter so that a test can also name one that does not exist.
  explicit DefinedChart(WORD projection) : FChart(CString("Alps")) {
    projectionId_ = projection;
    origin_ = FGridPoint(1000, 2000);
    width_ = 30000;
    height_ = 20000;
  }
};

class Chart : public platform::testing::ProgramFolderTest {
 protected:
  ROroApplication app{"Skorvelan"};
};

TEST_F(Chart, GivesItsExtentAndConvertsThroughItsProjection) {
  const DefinedChart chart(2);
  EXPECT_EQ(chart.GetName(), "Alps");
  EXPECT_TRUE(chart.GetNameRef().IsEmpty());
  const FGridRect extent = chart.GetGridRect();
  EXPECT_EQ(extent.Left(), 1000);
  // Grid y grows northwards, so the top is the origin's 2000 plus the height of 20000, and the
  // bottom is the origin itself.
  EXPECT_EQ(extent.Top(), 22000);
  EXPECT_EQ(extent.Right(), 31000);
  EXPECT_EQ(extent.Bottom(), 2000);

  // Has to come before BuildProjections: the same call gives an undefined point while the
  // projection is missing and a real one afterwards.
  EXPECT_TRUE(chart.GridToGeo(FGridPoint(0, 0)).IsUndefined());
  ASSERT_TRUE(app.BuildProjections());
  const FGeoPoint equator = chart.GridToGeo(FGridPoint(0, 0));
  EXPECT_NEAR(equator.GetLatitude(), 0, 1e-6);
  EXPECT_NEAR(equator.GetLongitude(), 0, 1e-6);
  // No projection has the id 77, so the point stays undefined even with the projections built.
  EXPECT_TRUE(DefinedChart(77).GridToGeo(FGridPoint(0, 0)).IsUndefined());
}

TEST_F(Chart, ConvertsPointsToAndFromItsGridOrigin) {
  const DefinedChart chart(2);
  const FGridPoint relative = chart.ToChartGrid(FGridPoint(1500, 1750));
  EXPECT_EQ(relative.GetX(), 500);
  // 1750 - 2000: a point south of the origin gives a negative offset and is not refused.
  EXPECT_EQ(relative.GetY(), -250);
  const FGridPoint back = chart.FromChartGrid(relative);
  EXPECT_EQ(back.GetX(), 1500);
  EXPECT_EQ(back.GetY(), 1750);
  EXPECT_TRUE(chart.ToChartGrid(FGridPoint::Undefined()).IsUndefined());
  EXPECT_TRUE(FChart("Blank").ToChartGrid(FGridPoint(1, 2)).IsUndefined());  // no origin yet
}

TEST_F(Chart, ShowsTheZoomAsAPercentageOfTheDefaultScale) {
  const DefinedChart chart(2);
  EXPECT_EQ(FChart::GetDefaultScale(), 32.0);
  EXPECT_EQ(FChart::GetStandardMetresPerPixel(), 32.0);
  struct Case {
    double scale;
    const char* text;
  };
  // The percentage is 32 * 100 / scale. Scale 131 gives 24.43 and is expected as the whole number
  // 24, while 132 gives 24.24 and keeps its decimals; 2048 gives 1.5625, cut to 1.56.
  for (const Case& c : {Case{32, "100"}, Case{128, "25"}, Case{8, "400"}, Case{131, "24"}, Case{132, "24.24"},
                        Case{2048, "1.56"}}) {
    EXPECT_EQ(chart.GetZoomText(c.scale), c.text) << c.scale;
    EXPECT_EQ(chart.GetScaleText(FScale(c.scale)), c.text) << c.scale;
  }
}

TEST_F(Chart, BuildsItsTwoZoomLists) {
  DefinedChart chart(2);
  // Both lists are null until BuildZoomScales has run, so callers must allow for that.
  EXPECT_EQ(chart.GetFirstZoomScales(), nullptr);
  EXPECT_EQ(chart.GetSecondZoomScales(), nullptr);
  chart.BuildZoomScales();
  ASSERT_NE(chart.GetFirstZoomScales(), nullptr);
  ASSERT_NE(chart.GetSecondZoomScales(), nullptr);
  const FScaleList& first = *chart.GetFirstZoomScales();
  std::vector<double> values;
  for (int i = 0; i < static_cast<int>(first.GetCount()); ++i) values.push_back(first.GetScaleAt(i).GetValue());
  EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4, 5, 8, 16, 32, 64, 128, 256, 512, 1024, 2048}));
  EXPECT_EQ(chart.GetSecondZoomScales()->GetCount(), INT_PTR{23});
  EXPECT_EQ(chart.GetSecondZoomScales()->GetScaleAt(11).GetValue(), 46);
}

}  // namespace
