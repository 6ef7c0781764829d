/*
 * Checks that a heading turns an angle in radians into compass degrees and that its text follows
 * the last picture given.
 */
#include "map/heading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/application.h"

namespace {

TEST(Heading, AnglesBecomeCompassDegreesWithTheShortPi) {
  // Degrees are 90 minus the angle, wrapped into one turn: M_PI / 2 measured with the shorter pi
  // is a little more than 90, so the difference falls just below 0 and becomes 359.9999999974.
  const struct {
    double angle, degrees;
  } cases[] = {{0, 90}, {-M_PI / 2, 180.0000000026}, {M_PI / 2, 359.9999999974}, {M_PI, 269.9999999949}};
  for (const auto& c : cases) {
    EXPECT_NEAR(FHeading(c.angle, 0, CString(), CString()).GetValue(), c.degrees, 2e-10) << c.angle;
  }
}

TEST(Heading, TheTextKeepsItsPictureAndAddsTheDegreeSign) {
  FApplication app;
  FHeading heading(-M_PI / 2, 0, CString(), CString("990"));
  EXPECT_EQ(heading.GetHeadingText(CString(), TRUE), "180\xC2\xB0");
  EXPECT_EQ(heading.GetHeadingText(CString("990.0"), FALSE), "180.0");
  EXPECT_EQ(heading.GetHeadingText(CString(), FALSE), "180.0") << "the previous picture stays";
  FHeading empty(0, 0, CString(), CString());
  EXPECT_EQ(empty.GetHeadingText(CString(), TRUE), "") << "no sign after an empty text";
}

}  // namespace
