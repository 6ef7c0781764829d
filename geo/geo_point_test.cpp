/*
 * Tests of FGeoPoint's construction, text reading, distance, course, KML text and record fields,
 * then of the free functions that convert between compass and mathematical angles and give slopes
 * and directions of plane points. Tables of cases run through one loop, and several stream the
 * input so that a failure names its row. Tests that use the dictionary or look at reports begin
 * with a StartedRun and compare BoxTexts with the messages expected.
 */
#include "geo/geo_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/dictionary.h"
#include "foundation/test_block_files.h"
#include "geo/angle.h"
#include "geo/directions.h"

namespace {

TEST(GeoPoint, ConstructionKeepsLongitudeAsXAndTheErrorCode) {
  // The constructor takes the latitude first although it is stored as y, so the two values differ
  // to catch a swap.
  const FGeoPoint named(52.5, -1.25, "Home");
  EXPECT_EQ(named.GetX(), -1.25);
  EXPECT_EQ(named.GetY(), 52.5);
  EXPECT_EQ(named.GetName(), "Home");
  EXPECT_EQ(named.GetId(), 0);
  EXPECT_EQ(FGeoPoint(1, 2, 77).GetId(), 77);

  FGeoPoint failed(52.5, -1.25, "Bad");
  // Setting an error makes the position undefined but keeps the name, so the failed item can still
  // be identified.
  failed.SetError(9083);
  EXPECT_TRUE(failed.IsUndefined());
  EXPECT_EQ(failed.GetError(), 9083u);
  EXPECT_EQ(failed.GetName(), "Bad");
  // The code travels with copies; a new name replaces the copied one, an empty one does not.
  const FGeoPoint renamed(failed, "Other");
  EXPECT_EQ(renamed.GetError(), 9083u);
  EXPECT_EQ(renamed.GetName(), "Other");
  EXPECT_EQ(FGeoPoint(named, CString()).GetName(), "Home");
  FGeoPoint assigned;
  assigned = failed;
  EXPECT_EQ(assigned.GetError(), 9083u);

  // x 3 becomes the longitude and y 4 the latitude; the identifier comes along, and the error code
  // starts at 0.
  const FGeoPoint fromPlane(FDecPoint(3, 4, 9, "p"));
  EXPECT_EQ(fromPlane.GetLongitude(), 3);
  EXPECT_EQ(fromPlane.GetLatitude(), 4);
  EXPECT_EQ(fromPlane.GetId(), 9);
  EXPECT_EQ(fromPlane.GetError(), 0u);

  double latLon[2] = {0, 0};
  named.GetLatLon(latLon);
  EXPECT_EQ(latLon[0], 52.5);
  EXPECT_EQ(latLon[1], -1.25);
}

TEST(GeoPoint, FromText) {
  struct Case {
    const char* text;
    double latitude, longitude;
  };
  // Blanks around brackets and numbers do not matter, and a number ends at the first character
  // that does not belong to it, so "12abc" gives 12. "nan" and "inf" must read as 0, since a value
  // that is not finite would spread through later arithmetic.
  for (const Case& c : {Case{"(52.5,-1.25)", 52.5, -1.25}, Case{" ( 52.5 , -1.25 ) ", 52.5, -1.25}, Case{"52", 52, 0},
                        Case{"", 0, 0}, Case{"(,7)", 0, 7}, Case{"12abc,x", 12, 0}, Case{"nan,inf", 0, 0}}) {
    const FGeoPoint point{CString(c.text)};
    EXPECT_EQ(point.GetLatitude(), c.latitude) << c.text;
    EXPECT_EQ(point.GetLongitude(), c.longitude) << c.text;
    EXPECT_EQ(point.GetId(), 0) << c.text;
  }
}

TEST(GeoPoint, GreatCircleDistance) {
  const FGeoPoint origin(0, 0);
  EXPECT_EQ(origin.DistanceTo(origin), 0);
  EXPECT_EQ(origin.DistanceTo(FGeoPoint()), -1);
  EXPECT_EQ(FGeoPoint().DistanceTo(origin), -1);
  // Half of one degree is pi / 360; twice the arcsine of its sine is the angle in radians, about
  // 0.0174533, and times the radius that is 111194.9 m.
  const double oneDegree = 2 * std::asin(std::sin(3.1415926535 / 360)) * 6371000;
  EXPECT_NEAR(origin.DistanceTo(FGeoPoint(0, 1)), oneDegree, 1e-6);
  EXPECT_NEAR(oneDegree, 111194.9, 0.1);
  // London to Paris on the 6371 km sphere.
  EXPECT_NEAR(FGeoPoint(51.5074, -0.1278).DistanceTo(FGeoPoint(48.8566, 2.3522)), 343556, 5);
  // Antipodes give half the circumference, never 0.
  for (const FGeoPoint& p : {FGeoPoint(0, 0), FGeoPoint(45, 10), FGeoPoint(-33.3, 151.2)}) {
    // The latitude changes sign and the longitude moves by 180 towards the other side, which keeps
    // it within -180..180: (45, 10) gives (-45, -170).
    const FGeoPoint antipode(-p.GetLatitude(), p.GetLongitude() > 0 ? p.GetLongitude() - 180 : p.GetLongitude() + 180);
    EXPECT_NEAR(p.DistanceTo(antipode), 3.1415926535 * 6371000, 1) << p.GetLatitude();
  }
}

TEST(GeoPoint, InitialCourse) {
  struct Case {
    FGeoPoint from, to;
    double course;
  };
  const double pi = 3.1415926535;
  // East is positive and west negative. The last three rows have no course and answer 0, the same
  // as due north, so a caller that must tell them apart has to test the points first.
  for (const Case& c : {Case{FGeoPoint(10, 5), FGeoPoint(11, 5), 0}, Case{FGeoPoint(0, 0), FGeoPoint(0, 1), pi / 2},
                        Case{FGeoPoint(0, 0), FGeoPoint(0, -1), -pi / 2}, Case{FGeoPoint(10, 5), FGeoPoint(10, 5), 0},
                        Case{FGeoPoint(10, 5), FGeoPoint(), 0}, Case{FGeoPoint(), FGeoPoint(1, 1), 0}}) {
    EXPECT_NEAR(c.from.BearingTo(c.to), c.course, 1e-9) << c.to.GetLatitude() << "," << c.to.GetLongitude();
  }
  // Due south is at either end of the range, pi or -pi, so only the size is compared.
  EXPECT_NEAR(std::fabs(FGeoPoint(11, 5).BearingTo(FGeoPoint(10, 5))), std::acos(-1.0), 1e-9);
  // London to Paris: about 148.1 degrees true.
  EXPECT_NEAR(FGeoPoint(51.5074, -0.1278).BearingTo(FGeoPoint(48.8566, 2.3522)) * 180 / pi, 148.1, 0.1);
}

TEST(GeoPoint, WithinArcSecondIsStrict) {
  const FGeoPoint p(0, 1);
  // 0.0002 degrees is 0.72 seconds of arc, within the limit; 1 / 3600 degree is exactly one second
  // and already too far, and 0.001 degrees is 3.6 seconds.
  EXPECT_TRUE(p.IsWithinArcSecond(FGeoPoint(0.0002, 0.9998)));
  EXPECT_FALSE(p.IsWithinArcSecond(FGeoPoint(1 / 3600.0, 1)));
  EXPECT_FALSE(p.IsWithinArcSecond(FGeoPoint(0, 1.001)));
}

TEST(GeoPoint, KmlCoordinates) {
  StartedRun started;
  struct Case {
    FGeoPoint point;
    LONG altitude;
    const char* text;
  };
  // Zeros at the end are dropped down to one decimal, so 0 is written "0.0". The sixth decimal is
  // rounded: -33.123456789 becomes -33.123457 and 0.0000004 becomes 0.0. An altitude of 0 is still
  // written, unlike kUndefinedAltitude.
  for (const Case& c : {Case{FGeoPoint(52.5, -1.25), 300, "-1.25,52.5,300"}, Case{FGeoPoint(0, 0), kUndefinedAltitude, "0.0,0.0"},
                        Case{FGeoPoint(0, 0), 0, "0.0,0.0,0"}, Case{FGeoPoint(-33.123456789, 151.2), -12, "151.2,-33.123457,-12"},
                        Case{FGeoPoint(0.0000004, -0.5), kUndefinedAltitude, "-0.5,0.0"}}) {
    EXPECT_EQ(c.point.GetKMLString(c.altitude), c.text);
  }
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(FGeoPoint().GetKMLString(10), "");
  // The second call fails at the same site, yet one box is expected below: a repeated report adds
  // none.
  EXPECT_EQ(FGeoPoint().GetKMLString(10), "");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'GeoPnt:GetKMLStr:E001'"}));
}

TEST(GeoPoint, RecordFieldsFollowTheDictionaryFormat) {
  StartedRun started;
  started.app.SetDictionary(std::make_unique<FDictionary>());
  const FGeoPoint point(52.5, -1.25, "kept out");
  // Room for exactly two doubles, so a name or identifier written as well would not fit.
  FBuffer out(16);
  ASSERT_EQ(point.Assign(&out, "geopoint"), 1);
  ASSERT_EQ(out.GetPosition(), 16);
  double stored[2];
  std::memcpy(stored, out.GetData(), 16);
  EXPECT_EQ(stored[0], 52.5);  // latitude first, as the waypoint record opens
  EXPECT_EQ(stored[1], -1.25);

  FBuffer in(16);
  std::memcpy(in.GetData(), out.GetData(), 16);
  // Starts with other coordinates and identifier 5, to show that Extract replaces the position and
  // leaves the identifier.
  FGeoPoint read(1, 2, 5);
  ASSERT_EQ(read.Extract(&in, "geopoint"), 1);
  EXPECT_EQ(read.GetLatitude(), 52.5);
  EXPECT_EQ(read.GetLongitude(), -1.25);
  EXPECT_EQ(read.GetId(), 5);
  EXPECT_TRUE(BoxTexts().empty());

  // 12 bytes take the 8 of the latitude but not those of the longitude, hence the longitude's site
  // E003 in the expected texts.
  FBuffer tooShort(12);
  EXPECT_EQ(point.Assign(&tooShort, "geopoint"), 0);
  // 8 bytes hold the latitude alone, so this read too fails at the longitude.
  FBuffer shortIn(8);
  EXPECT_EQ(read.Extract(&shortIn, "geopoint"), 0);
  EXPECT_EQ(point.Assign(&out, "no such format"), 0);
  EXPECT_EQ(read.Extract(&in, "no such format"), 0);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'GeoPnt:Assgn:E003'",
                                                  "E0501  Logic error detected at: 'GeoPnt:Extr:E003'",
                                                  "E0501  Logic error detected at: 'GeoPnt:Assgn:E001'",
                                                  "E0501  Logic error detected at: 'GeoPnt:Extr:E001'"}));
}

TEST(GeoPoint, RecordFieldsNeedADictionary) {
  StartedRun started;
  // Without a dictionary both calls return 0 and show no box, whereas an unknown format name in an
  // existing dictionary is reported.
  started.app.SetDictionary(nullptr);
  FBuffer buffer(16);
  FGeoPoint point(1, 2);
  EXPECT_EQ(point.Assign(&buffer, "geopoint"), 0);
  EXPECT_EQ(point.Extract(&buffer, "geopoint"), 0);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(Directions, ConversionsBetweenConventions) {
  const double pi = 3.1415926535;
  struct Case {
    double angle, compass;
  };
  // Mathematical angles run anticlockwise from east and compass degrees clockwise from north, so
  // the result is 90 less the angle in degrees, wrapped into one turn: pi gives 90 - 180 = -90,
  // which is 270.
  for (const Case& c : {Case{0, 90}, Case{pi / 2, 0}, Case{-pi / 2, 180}, Case{pi, 270}})
    EXPECT_NEAR(MathAngleToCompassDegrees(c.angle), c.compass, 1e-8) << c.angle;
  // pi / 2 is the constant 1.5707963268, not half of pi, so north does not come back as 0.
  EXPECT_NEAR(MathAngleToCompassDegrees(CompassDegreesToMathAngle(0)), 359.9999999971, 1e-9);
  // A course is in radians clockwise from north, so the angle is pi / 2 less the course; a course
  // of pi gives 1.5707963268 - 3.1415926535 = -1.5707963267.
  EXPECT_NEAR(CourseToMathAngle(0), 1.5707963268, 1e-12);
  EXPECT_NEAR(CourseToMathAngle(1.5707963268), 0, 1e-12);
  EXPECT_NEAR(CourseToMathAngle(pi), -1.5707963267, 1e-9);
  // East of the last quadrant wraps into -pi..pi.
  EXPECT_NEAR(CourseToMathAngle(-pi), NormaliseAngle(1.5707963268 + pi), 1e-12);
  EXPECT_NEAR(CompassDegreesToMathAngle(270), NormaliseAngle(1.5707963268 - 270 * pi / 180), 1e-12);
}

TEST(Directions, SlopesAndDirectionsOfPlanePoints) {
  const FDecPoint a(1, 1);
  EXPECT_EQ(SlopeBetween(a, FDecPoint(3, 2)), 0.5);
  EXPECT_EQ(SlopeBetween(a, FDecPoint(5, 1)), 0);
  // A vertical line has no finite slope, so 1000000 stands for it, with the sign of the change in
  // y. Coincident points give 0.
  EXPECT_EQ(SlopeBetween(a, FDecPoint(1, 5)), 1000000);
  EXPECT_EQ(SlopeBetween(a, FDecPoint(1, -5)), -1000000);
  EXPECT_EQ(SlopeBetween(a, a), 0);
  EXPECT_EQ(DirectionBetween(a, a), 0);
  EXPECT_EQ(DirectionBetween(a, FDecPoint(1, 3)), std::atan2(2.0, 0.0));
  // The arguments are the change in y, then in x: from (1, 1) to (0, 1) they are 0 and -1, which
  // gives pi, due west.
  EXPECT_EQ(DirectionBetween(a, FDecPoint(0, 1)), std::atan2(0.0, -1.0));
}

}  // namespace
