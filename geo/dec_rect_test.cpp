/*
 * Exercises rectangle construction, clipping, containment, growth, movement and aspect fitting
 * with GoogleTest. Rect builds a rectangle from its edges in the order left, top, right, bottom,
 * and ExpectRect compares the edges in that same order to within 1e-9. Each test makes its own
 * rectangles, so the tests can run in any order.
 */
#include "geo/dec_rect.h"

#include <gtest/gtest.h>

namespace {

FDecRect Rect(double left, double top, double right, double bottom) {
  return FDecRect(FDecPoint(left, top), FDecPoint(right, bottom));
}

void ExpectRect(const FDecRect& r, double left, double top, double right, double bottom) {
  EXPECT_NEAR(r.Left(), left, 1e-9);
  EXPECT_NEAR(r.Top(), top, 1e-9);
  EXPECT_NEAR(r.Right(), right, 1e-9);
  EXPECT_NEAR(r.Bottom(), bottom, 1e-9);
}

TEST(DecRect, Construction) {
  const FDecRect sized(FDecPoint(0, 10), 4, 3);
  ExpectRect(sized, 0, 10, 4, 7);
  EXPECT_EQ(sized.Width(), 4);
  EXPECT_EQ(sized.Height(), 3);
  // One undefined corner is enough to make the whole rectangle undefined.
  EXPECT_TRUE(FDecRect(FDecPoint(), 4, 3).IsUndefined());
  ExpectRect(FDecRect(FDecPoint(5, 5), 2.0), 3, 7, 7, 3);
  // A negative margin is ignored, so the corners stay on the point and do not cross.
  ExpectRect(FDecRect(FDecPoint(5, 5), -2.0), 5, 5, 5, 5);
  EXPECT_TRUE(FDecRect().IsUndefined());
  EXPECT_TRUE(FDecRect().IsEmpty());
  EXPECT_TRUE(Rect(10, 0, 0, 10).IsEmpty());  // inverted corners are kept
}

TEST(DecRect, IntersectionOfTouchingAndApartRectangles) {
  const FDecRect a = Rect(0, 10, 10, 0);
  // The larger left and the smaller right are both 10, which gives a defined rectangle of zero
  // width.
  const FDecRect touching = FDecRect::Intersection(a, Rect(10, 5, 20, -5));
  ExpectRect(touching, 10, 5, 10, 0);
  EXPECT_FALSE(touching.IsUndefined());
  EXPECT_TRUE(touching.IsEmpty());
  EXPECT_TRUE(FDecRect::Intersection(a, Rect(11, 5, 20, -5)).IsUndefined());
  EXPECT_TRUE(FDecRect::Intersection(a, FDecRect()).IsUndefined());
  ExpectRect(FDecRect::Intersection(a, Rect(5, 20, 8, 2)), 5, 10, 8, 2);
}

TEST(DecRect, ContainsWithEdgesInside) {
  const FDecRect a = Rect(0, 10, 10, 0);
  EXPECT_TRUE(a.Contains(FDecPoint(10, 0)));
  EXPECT_TRUE(a.Contains(FDecPoint(0, 10)));
  EXPECT_FALSE(a.Contains(FDecPoint(10.0001, 5)));
  EXPECT_FALSE(a.Contains(FDecPoint()));
  EXPECT_FALSE(FDecRect().Contains(FDecPoint(0, 0)));
  EXPECT_TRUE(a.ContainsRect(Rect(2, 8, 10, 0)));
  // Only the top edge, 11 against 10, breaks containment here.
  EXPECT_FALSE(a.ContainsRect(Rect(2, 11, 10, 0)));
  EXPECT_FALSE(a.ContainsRect(FDecRect()));
}

TEST(DecRect, IncludeGrowsAndResetsIdentity) {
  FDecRect r;
  r.Include(FDecPoint());
  EXPECT_TRUE(r.IsUndefined());
  // The first defined point turns the undefined rectangle into one of zero size: defined, yet
  // empty.
  r.Include(FDecPoint(5, 5));
  ExpectRect(r, 5, 5, 5, 5);
  EXPECT_FALSE(r.IsUndefined());
  EXPECT_TRUE(r.IsEmpty());
  r.Include(FDecPoint(7, 2));
  ExpectRect(r, 5, 5, 7, 2);

  FDecRect named = Rect(0, 1, 1, 0);
  named.SetName("zone");
  named.SetId(3);
  FDecRect empty;
  // Including into an undefined rectangle copies the whole item, so name and identifier come
  // along.
  empty.Include(named);
  EXPECT_EQ(empty.GetName(), "zone");
  EXPECT_EQ(empty.GetId(), 3);
  FDecRect defined = Rect(4, 4, 5, 3);
  defined.SetName("mine");
  // Both rectangles are defined, so the edges merge to the outermost values and the name is
  // dropped.
  defined.Include(named);
  ExpectRect(defined, 0, 4, 5, 0);
  EXPECT_TRUE(defined.GetName().IsEmpty());
  // An undefined argument returns early and leaves the edges alone.
  defined.Include(FDecRect());
  ExpectRect(defined, 0, 4, 5, 0);
  defined.Clear();
  EXPECT_TRUE(defined.IsUndefined());
}

TEST(DecRect, EdgesKeepIdentity) {
  FDecRect r = Rect(0, 10, 10, 0);
  r.SetName("view");
  r.SetWidth(4);
  EXPECT_EQ(r.Left(), 3);
  EXPECT_EQ(r.Right(), 7);
  // The vertical centre is 5, so a height of 2 gives top 6 and bottom 4.
  r.SetHeight(2);
  ExpectRect(r, 3, 6, 7, 4);
  r.Offset(1, -1);
  ExpectRect(r, 4, 5, 8, 3);
  EXPECT_EQ(r.GetName(), "view");
  FDecRect grown = Rect(0, 10, 10, 0);
  EXPECT_FALSE(grown.Inflate(1, 2));
  ExpectRect(grown, -1, 12, 11, -2);
  FDecRect undefined;
  EXPECT_TRUE(undefined.Inflate(1, 2));
  EXPECT_TRUE(undefined.IsUndefined());
  FDecRect centred = Rect(0, 2, 4, 0);
  // The target's centre is (15, 15); half of 4 by 2 on either side gives 13..17 and 16..14.
  centred.CentreOn(Rect(10, 20, 20, 10));
  ExpectRect(centred, 13, 16, 17, 14);
}

TEST(DecRect, MoveInsideALimit) {
  const FDecRect limit = Rect(0, 20, 20, 0);
  struct Case {
    FDecRect r;
    double left, top, right, bottom;
  };
  // In order: past the right edge, larger than the limit, above it, past the left edge, below it.
  // Each case is copied because MoveInside changes the rectangle and the list elements are const.
  for (Case c : {Case{Rect(15, 10, 25, 0), 10, 10, 20, 0}, Case{Rect(-5, 30, 45, -10), 0, 20, 50, -20},
                 Case{Rect(2, 25, 6, 21), 2, 20, 6, 16}, Case{Rect(-3, 5, 1, 1), 0, 5, 4, 1},
                 Case{Rect(5, 5, 10, -2), 5, 7, 10, 0}}) {
    c.r.MoveInside(limit);
    ExpectRect(c.r, c.left, c.top, c.right, c.bottom);
  }
}

TEST(DecRect, FitAspectGrowsTheShortSide) {
  struct Case {
    double cx, cy;
    double left, top, right, bottom;
  };
  // The 10 by 10 square needs width 20 for 200 : 100 and height 20 for 100 : 200; an equal aspect,
  // or one with a zero or negative side, changes nothing.
  for (const Case& c : {Case{200, 100, -5, 10, 15, 0}, Case{100, 200, 0, 15, 10, -5}, Case{100, 100, 0, 10, 10, 0},
                        Case{0, 100, 0, 10, 10, 0}, Case{-200, 100, 0, 10, 10, 0}}) {
    FDecRect r = Rect(0, 10, 10, 0);
    r.FitAspect(c.cx, c.cy);
    ExpectRect(r, c.left, c.top, c.right, c.bottom);
  }
  FDecRect undefined;
  undefined.FitAspect(2, 1);
  EXPECT_TRUE(undefined.IsUndefined());
}

TEST(DecRect, FromPixels) {
  const FRect window(0, 0, 400, 300);
  // 400 by 300 pixels at 2 units each make 800 by 600, so the edges lie 400 and 300 from the
  // point.
  ExpectRect(FDecRect::FromPixels(window, FDecPoint(1000, 2000), 2, 16), 600, 2300, 1400, 1700);
  // Code 1 ignores the point and hangs the window from (0, 0), which makes the bottom negative.
  ExpectRect(FDecRect::FromPixels(window, FDecPoint(1000, 2000), 2, 1), 0, 0, 800, -600);
  ExpectRect(FDecRect::FromPixels(window, FDecPoint(1000, 2000), 2, 12), 0, 0, 800, -600);
  // Code 5 lies between fixed codes but is not one of them, so the window is centred.
  ExpectRect(FDecRect::FromPixels(window, FDecPoint(1000, 2000), 2, 5), 600, 2300, 1400, 1700);
  EXPECT_EQ(FDecRect(FDecPoint(0, 10), FDecPoint(4, 2)).GetCentre().GetY(), 6);
}

}  // namespace
