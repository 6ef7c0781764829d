// Tour polylines: values carried with the points, corners smoothed into arcs, averaged and cut,
// and the coordinates written through the document's projection.
#include "kml/kml_polyline.h"

#include <cmath>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "app/oro_application.h"
#include "charts/chart.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "foundation/profile_map.h"
#include "foundation/test_files.h"
#include "geo/geo_point.h"
#include "kml/kml_export.h"
#include "kml/kml_test_support.h"
#include "map/map_document.h"
#include "platform/testing/harness.h"
#include "platform/testing/temporary_folder.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

constexpr double kFiveDegrees = 0.08726646259722222;

FKMLPolyline Corner(std::initializer_list<FGridPoint> points) {
  FKMLPolyline polyline;
  for (const FGridPoint& point : points) polyline.AddPointWithValue(point, point.GetId());
  return polyline;
}

// A right-angle left turn at V = (0, 0), coming from the south (incoming leg `in` long), leaving
// to the west (`out` long), with the values 1000, 1200 and 1100.
FKMLPolyline RightAngle(double in, double out) {
  return Corner({FGridPoint(0, -in, 1000), FGridPoint(0, 0, 1200), FGridPoint(-out, 0, 1100)});
}

using kml_testing::Numbers;

double Distance(const FDecPoint& a, double x, double y) { return std::hypot(a.GetX() - x, a.GetY() - y); }

class KmlPolyline : public ::testing::Test {
 protected:
  KmlPolyline() { platform::testing::ResetHarness(); }
  ROroApplication app_{"Skorvelan"};
};

TEST_F(KmlPolyline, ASharpCornerBecomesAnArcTangentToBothLegs) {
  FKMLPolyline polyline = RightAngle(1000, 2000);
  polyline.Smooth(250, kFiveDegrees);
  // The ends, and the corner's 90 degrees in 18 steps of 5: 19 arc points.
  ASSERT_EQ(polyline.GetCount(), 21);
  EXPECT_EQ(polyline.GetAt(0).GetY(), -1000);
  EXPECT_EQ(polyline.GetAt(20).GetX(), -2000);
  EXPECT_NEAR(Distance(polyline.GetAt(1), 0, -249), 0, 1e-6) << "t = 250 - 1";
  EXPECT_NEAR(Distance(polyline.GetAt(19), -249, 0), 0, 1e-6);
  // The centre lies 249 / cos 45 degrees from the corner, inside it; every arc point 249 from it.
  EXPECT_NEAR(std::hypot(249.0, 249.0), 352.1, 0.05);
  for (int i = 1; i <= 19; ++i) EXPECT_NEAR(Distance(polyline.GetAt(i), -249, -249), 249, 1e-6) << i;
  for (int i = 0; i < 21; ++i) EXPECT_FALSE(polyline.GetAt(i).GetX() == 0 && polyline.GetAt(i).GetY() == 0) << i;

  EXPECT_EQ(polyline.GetAt(20).GetId(), 1100);

  // Values with legs of 1000 m: 1150 at the first tangent point (1200 - 49.8 rounded), 1175 at the
  // second (1200 - 24.9 rounded), the arc stepping evenly from 1150 by 25 / 18 rounded.
  polyline = RightAngle(1000, 1000);
  polyline.Smooth(250, kFiveDegrees);
  ASSERT_EQ(polyline.GetCount(), 21);
  EXPECT_EQ(polyline.GetAt(1).GetId(), 1150);
  EXPECT_EQ(polyline.GetAt(2).GetId(), 1151);
  EXPECT_EQ(polyline.GetAt(19).GetId(), 1168) << "the last arc point misses 1175 by the rounding";
}

TEST_F(KmlPolyline, TheTangentStaysShortOfHalfTheShorterLeg) {
  struct Case {
    double in;
    double out;
    double tangent;  // 0: the corner stays
  } cases[] = {{300, 2000, 149}, {2000, 300, 149}, {2, 10, 0}, {3, 10, 0.5}};
  for (const Case& c : cases) {
    FKMLPolyline polyline = RightAngle(c.in, c.out);
    polyline.Smooth(250, kFiveDegrees);
    if (c.tangent == 0) {
      ASSERT_EQ(polyline.GetCount(), 3) << c.in;
      EXPECT_EQ(polyline.GetAt(1).GetX(), 0);
      EXPECT_EQ(polyline.GetAt(1).GetY(), 0);
      continue;
    }
    EXPECT_NEAR(Distance(polyline.GetAt(1), 0, -c.tangent), 0, 1e-6) << c.in;
  }
}

TEST_F(KmlPolyline, OnlyTurnsOfTheAngleOrMoreAreSmoothed) {
  for (double degrees : {4.0, 6.0, 180.0}) {
    const double turn = degrees * 3.1415926535 / 180;
    FKMLPolyline polyline = Corner({FGridPoint(0, 0, 1), FGridPoint(1000, 0, 2),
                                    FGridPoint(1000 + 1000 * std::cos(turn), 1000 * std::sin(turn), 3)});
    polyline.Smooth(250, kFiveDegrees);
    // 6 degrees sweep one step and a fifth: two steps, three arc points. Folding back stays.
    EXPECT_EQ(polyline.GetCount(), degrees == 6.0 ? 5 : 3) << degrees;
  }
  // A right turn runs its arc clockwise: the centre is on the right, below the path.
  FKMLPolyline right = Corner({FGridPoint(0, 0), FGridPoint(1000, 0), FGridPoint(1000, -1000)});
  right.Smooth(250, kFiveDegrees);
  for (int i = 1; i < right.GetCount() - 1; ++i) EXPECT_NEAR(Distance(right.GetAt(i), 751, -249), 249, 1e-6) << i;
}

TEST_F(KmlPolyline, ALimitOfZeroOrLessIsRefusedAndChangesNothing) {
  for (double limit : {0.0, -5.0}) {
    FKMLPolyline polyline = RightAngle(1000, 1000);
    polyline.Smooth(limit, kFiveDegrees);
    EXPECT_EQ(polyline.GetCount(), 3) << limit;
    EXPECT_EQ(polyline.GetAt(1).GetY(), 0) << limit;
  }
  // Shown once: a repeat of the reporter's last site is dropped.
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_NE(BoxTexts()[0].find("KMLPoly:Smth:E001"), std::string::npos) << BoxTexts()[0];
  // A step angle the arc flattening refuses drops the corner.
  FKMLPolyline wide = RightAngle(1000, 1000);
  wide.Smooth(250, 1.0);
  EXPECT_EQ(wide.GetCount(), 2);
  EXPECT_NE(BoxTexts().back().find("GrdArc:ExtPoly1:E001B"), std::string::npos) << BoxTexts().back();
  // One or two points are copied unchanged.
  FKMLPolyline two = Corner({FGridPoint(0, 0, 5), FGridPoint(10, 0, 6)});
  two.Smooth(250, kFiveDegrees);
  ASSERT_EQ(two.GetCount(), 2);
  EXPECT_EQ(two.GetAt(1).GetId(), 6);
}

TEST_F(KmlPolyline, AveragedCornersMoveToTheirNeighboursMidpoint) {
  FKMLPolyline polyline = Corner({FGridPoint(0, 0, 1), FGridPoint(100, 0, 2), FGridPoint(100, 100, 3)});
  polyline.AverageCorners();
  ASSERT_EQ(polyline.GetCount(), 3);
  EXPECT_EQ(polyline.GetAt(1).GetX(), 50);
  EXPECT_EQ(polyline.GetAt(1).GetY(), 50);
  EXPECT_EQ(polyline.GetAt(1).GetId(), 2);
  EXPECT_EQ(polyline.GetAt(2).GetId(), 3);
}

TEST_F(KmlPolyline, CutCornersCrossEachCornerAtRightAnglesToItsBisector) {
  FKMLPolyline polyline = RightAngle(1000, 1000);
  polyline.CutCorners(200);
  ASSERT_EQ(polyline.GetCount(), 4);
  const FGridPoint first = polyline.GetAt(1);
  const FGridPoint second = polyline.GetAt(2);
  EXPECT_NEAR(Distance(first, 0, 0), 200, 1e-6);
  EXPECT_NEAR(Distance(second, 0, 0), 200, 1e-6);
  EXPECT_LT(first.GetY(), 0) << "on the incoming side";
  EXPECT_LT(second.GetX(), 0) << "on the outgoing side";
  // The bisector points south-west; the segment runs south-east to north-west through V.
  EXPECT_NEAR(first.GetX(), -first.GetY(), 1e-6);
  EXPECT_NEAR(second.GetX(), -second.GetY(), 1e-6);
  EXPECT_EQ(first.GetId(), 1140) << "1000 + 0.7 x 200";
  EXPECT_EQ(second.GetId(), 1170) << "1200 + 0.3 x -100";
  // Short legs limit the segment to 0.3 of them.
  FKMLPolyline shortLegs = RightAngle(100, 1000);
  shortLegs.CutCorners(200);
  EXPECT_NEAR(Distance(shortLegs.GetAt(1), 0, 0), 30, 1e-6);
  EXPECT_NEAR(Distance(shortLegs.GetAt(2), 0, 0), 200, 1e-6);
}

TEST_F(KmlPolyline, ToursAreWrittenAsCoordinatesWithTheirAltitudes) {
  ASSERT_TRUE(app_.BuildProjections());
  platform::testing::TemporaryFolder dir;
  kml_testing::UseProfile(app_, dir.File("profile.ini"), "[REPORTS]\r\nKML = tour\r\n");
  ASSERT_TRUE(FFlagOption("REPORTS,KML,0,tour").IsSet());

  kml_testing::ChartDocument document;
  kml_testing::ChartOfProjection chart(0);
  document.chart = &chart;
  app_.SetDefaultDocument(&document);
  const FGridPoint lasham = document.GeoToGrid(FGeoPoint(51.1872, -1.0328));
  const FGridPoint dunstable = document.GeoToGrid(FGeoPoint(51.8666, -0.5462));
  ASSERT_TRUE(lasham.IsDefined());
  FKMLPolyline tour;
  tour.AddPointWithValue(lasham, 180);
  tour.AddPointWithValue(lasham, 999);  // a repeat is not added
  tour.AddPointWithValue(dunstable, kUndefinedAltitude);
  ASSERT_EQ(tour.GetCount(), 2);

  const std::string path = dir.File("tour.kml");
  FImportStatus report;
  FKMLExport writer("tour.kml", BoxReportSink(), StatusBarProgress());
  kml_testing::WriteDocument(path, [&](FTextFile* file) {
    writer.BeginPlacemark(file, "Tour", TRUE, "");
    writer.BeginLineString(file, "absolute");
    EXPECT_EQ(tour.WriteTour(file, chart.GetProjection(), &report), 1);
    EXPECT_EQ(FKMLPolyline().WriteTour(file, chart.GetProjection(), &report), 1) << "nothing for an empty tour";
    writer.EndLineString(file);
    writer.EndPlacemark(file);
  });
  EXPECT_EQ(tour.WriteTour(nullptr, chart.GetProjection(), &report), 0);

  const std::vector<std::string> lines = kml_testing::Between(kml_testing::FileLines(path), "<coordinates>", "</coordinates>");
  ASSERT_EQ(lines.size(), 4u);
  std::vector<double> first = Numbers(lines[1]);
  ASSERT_EQ(first.size(), 3u) << lines[1];
  EXPECT_NEAR(first[0], -1.0328, 1e-6);
  EXPECT_NEAR(first[1], 51.1872, 1e-6);
  EXPECT_EQ(first[2], 180);
  std::vector<double> second = Numbers(lines[2]);
  ASSERT_EQ(second.size(), 2u) << "no altitude: " << lines[2];
  EXPECT_NEAR(second[0], -0.5462, 1e-6);
  EXPECT_NEAR(second[1], 51.8666, 1e-6);
  const std::vector<std::string> parsed = kml_testing::ParsedElements(SKORVELAN_SOURCE_DIR, path);
  EXPECT_EQ(kml_testing::ElementsOf(parsed, "coordinates").size(), 1u) << parsed.at(0);

  ASSERT_EQ(report.GetReportLines().GetCount(), 2);
  const auto* line = static_cast<const FItem*>(FPointerList::ElementAt(report.GetReportLines().GetHead()));
  EXPECT_EQ(line->GetId(), 3);
  EXPECT_NE(line->GetName().Find(CString(lines[1].c_str())), -1) << line->GetName().GetString();
  EXPECT_EQ(line->GetName().Left(1), "(");
  app_.SetDefaultDocument(nullptr);
}

TEST_F(KmlPolyline, ACursorWalksAListOfPolylines) {
  FKMLPolyline a;
  FKMLPolyline b;
  FPointerList list;
  list.AddTail(&a);
  list.AddTail(&b);
  FGridPolylineCursor cursor(&list);
  int seen = 0;
  while (cursor.Next()) ++seen;
  EXPECT_EQ(seen, 2);
}

}  // namespace
