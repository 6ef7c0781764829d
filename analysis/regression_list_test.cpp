// Regression lists: running sums, slopes, correlation and its significance, the directions of
// the regression lines, and taking points off either end.
#include "analysis/regression_list.h"

#include <cmath>

#include "analysis/correlation.h"
#include "analysis/test_reports.h"
#include "foundation/test_block_files.h"
#include "geo/geometry_constants.h"
#include "gtest/gtest.h"
#include "messages/test_log.h"

namespace {



// Adds the points in the order written, so the first pair is the oldest and becomes the head.
FRegressionList Points(std::initializer_list<std::pair<double, double>> points) {
  FRegressionList list;
  for (const auto& [x, y] : points) list.Add(FDecPoint(x, y));
  return list;
}

// The falling line has both slopes at -1, whose product 1 has the root 1: the correlation is a
// size without a sign. The upright set has no spread in x, and its slope is expected as 0.
TEST(RegressionList, SlopesAndCorrelationOfLinesAndDegenerateSets) {
  StartedApplication started;
  struct Case {
    FRegressionList list;
    double slope, inverse, correlation;
  };
  const Case cases[] = {
      {Points({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), 1.0, 1.0, 1.0},
      {Points({{0, 3}, {1, 2}, {2, 1}, {3, 0}}), -1.0, -1.0, 1.0},
      {Points({{0, 0}, {1, 1}}), 1.0, 1.0, 0.0},             // two points: no correlation
      {Points({{2, 0}, {2, 1}, {2, 5}}), 0.0, 0.0, 0.0},     // one x: Sxy and Sxx both 0
      {FRegressionList(), 1.0, 1.0, 0.0},                    // empty
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.list.GetSlope(), c.slope, 1e-12);
    EXPECT_NEAR(c.list.GetInverseSlope(), c.inverse, 1e-12);
    EXPECT_NEAR(c.list.GetCorrelation(), c.correlation, 1e-12);
  }
  // Noisy but clearly related points: |r| below 1 and significant.
  FRegressionList noisy = Points({{0, 0.1}, {1, 0.9}, {2, 2.2}, {3, 2.8}, {4, 4.1}, {5, 5.0}});
  EXPECT_GT(noisy.GetCorrelation(), 0.99);
  EXPECT_LT(noisy.GetCorrelation(), 1.0);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

// Pop takes (1,2) and Remove takes (4,4), which leaves only (3,5): the sums must come down to 3
// for x and 25 for y squared. Whole numbers this small are exact in a double, so EXPECT_EQ will
// do.
TEST(RegressionList, SumsFollowThePointsTakenOff) {
  StartedApplication started;
  FRegressionList list = Points({{1, 2}, {3, 5}, {4, 4}});
  EXPECT_EQ(list.GetSums().GetSumXY(), 2 + 15 + 16);
  const FDecPoint oldest = list.Pop();
  EXPECT_EQ(oldest.GetX(), 1);
  const FDecPoint newest = list.Remove();
  EXPECT_EQ(newest.GetY(), 4);
  EXPECT_EQ(list.GetSums().GetSumX(), 3);
  EXPECT_EQ(list.GetSums().GetSumYY(), 25);
  EXPECT_EQ(list.GetMeanPoint().GetX(), 3);

  FRegressionList copy(list);
  EXPECT_EQ(copy.GetCount(), 1);
  EXPECT_EQ(copy.GetSums().GetSumXX(), 9);
  // Assigning the list to itself must keep its one point's sum, 3 * 3 = 9.
  copy = copy;
  EXPECT_EQ(copy.GetSums().GetSumXX(), 9);
  copy.RemoveAll();
  EXPECT_EQ(copy.GetSums().GetSumX(), 0);
  EXPECT_EQ(copy.GetMaximumDistance(), -1.0);
  EXPECT_TRUE(copy.GetMeanPoint().IsUndefined());

  // The list is empty by now: each taking reports its own site and leaves the sums at 0.
  EXPECT_TRUE(copy.Pop().IsUndefined());
  EXPECT_TRUE(WasReported("RgrsnLst:Pop:E001"));
  EXPECT_TRUE(copy.Remove().IsUndefined());
  EXPECT_TRUE(WasReported("RgrsnLst:Rmve:E001"));
  EXPECT_EQ(copy.GetSums().GetSumX(), 0);

  // From a start index of a point list; none from an index past its end.
  FDecPointList points;
  for (int i = 0; i < 5; ++i) points.Add(FDecPoint(i, 2 * i));
  // Index 3 is the point (3,6) and (4,8) follows it, so the x sum is 3 + 4 = 7.
  FRegressionList tail(points, 3);
  EXPECT_EQ(tail.GetCount(), 2);
  EXPECT_EQ(tail.GetSums().GetSumX(), 7);
  EXPECT_EQ(FRegressionList(points, 9).GetCount(), 0);
}

TEST(RegressionList, DirectionsPointFromTheOldestTowardsTheNewestPoint) {
  StartedApplication started;
  struct Case {
    FRegressionList list;
    double angle;
  };
  // The rows reach each branch of Along. In the north row Sxy is -0.02 and Sxx 0.0008, a slope of
  // -25; y grows from head to tail, so atan's -1.53 is turned to 1.61, close to a quarter turn.
  const Case cases[] = {
      {Points({{0, 0}, {1, 0.02}, {2, -0.02}, {3, 0}}), 0.0},             // east
      {Points({{3, 0}, {2, 0.02}, {1, -0.02}, {0, 0}}), kPi},             // west
      {Points({{0, 0}, {0.02, 1}, {-0.02, 2}, {0, 3}}), kPi / 2},         // north
      {Points({{0, 3}, {0.02, 2}, {-0.02, 1}, {0, 0}}), -kPi / 2},        // south
      {Points({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), kPi / 4},              // north-east
      {Points({{3, 3}, {2, 2}, {1, 1}, {0, 0}}), -3 * kPi / 4},         // south-west
      {Points({{0, 0}, {-1, 2}, {-2, 4}, {-3, 6}}), std::atan2(2, -1)}, // steep, falling slope
      {Points({{-3, 6}, {-2, 4}, {-1, 2}, {0, 0}}), std::atan2(-2, 1)},
  };
  for (const Case& c : cases) {
    const FVector mean = c.list.GetMeanDirection();
    EXPECT_NEAR(mean.GetMagnitude(), 1.0, 1e-12);
    // remainder folds the difference into -pi to pi. The west row's y-on-x angle comes out near
    // -3.14 against the expected pi, a raw gap of almost a full turn that must count as nearly
    // none.
    EXPECT_NEAR(std::remainder(mean.GetAngleValue() - c.angle, 2 * kPi), 0, 0.1) << c.angle;
    EXPECT_NEAR(std::remainder(c.list.GetDirection().GetAngleValue() - c.angle, 2 * kPi), 0, 0.2) << c.angle;
    EXPECT_NEAR(std::remainder(c.list.GetInverseDirection().GetAngleValue() - c.angle, 2 * kPi), 0, 0.2)
        << c.angle;
  }
  FRegressionList square = Points({{0, 0}, {3, 4}});
  // The ends are 3 and 4 apart, and the mean (1.5, 2) lies half of 5 from both.
  EXPECT_EQ(square.GetDeltaLength(), 5);
  EXPECT_NEAR(square.GetMaximumDistance(), 2.5, 1e-12);
}

TEST(Correlation, SignificanceByDegreesOfFreedom) {
  struct Case {
    double r;
    int points;
    bool significant;
  };
  // Several rows sit on either side of a limit: 0.9 needs 5 points, and with 6 points 0.811 passes
  // where 0.81 fails. A perfect 1.0 from two points does not count.
  const Case cases[] = {{0.9, 5, true},    {0.9, 4, false},   {0.52, 15, true},  {0.52, 14, false},
                        {0.5, 1000, false}, {0.811, 6, true}, {0.81, 6, false},  {1.0, 2, false},
                        {0.997, 3, true}};
  for (const Case& c : cases) EXPECT_EQ(FCorrelation(c.r).IsSignificant(c.points), c.significant) << c.r << " " << c.points;
}

}  // namespace
