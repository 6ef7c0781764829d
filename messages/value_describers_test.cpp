/*
 * Fixes the exact texts of the describers, including brackets, spacing and the words for null and
 * empty. The cases put ordinary values beside the edges where the wording changes: a zero word, no
 * colour, an index of 0, a null pointer and an undefined or out-of-range coordinate.
 */
#include "messages/value_describers.h"

#include <gtest/gtest.h>

#include "foundation/colour.h"
#include "foundation/colour_pair.h"
#include "foundation/date.h"
#include "foundation/index_range.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/time_range.h"
#include "foundation/ularge.h"
#include "messages/str_build.h"

TEST(ValueDescribers, RangesRatiosAndColours) {
  EXPECT_EQ(StrTraceRange(FULarge(2, 9)), "[2 : 9 (7)]");
  // 0 minus the unsigned form of -3 wraps round to 3.
  EXPECT_EQ(StrTraceRange(FULarge(static_cast<DWORD>(-3), 0)), "[-3 : 0 (3)]");
  const FULarge ratio(4, 2);
  // The ratio is the second word over the first: 2 / 4.
  EXPECT_EQ(StrDescribeRatio(&ratio), "[4 2 0.50000000]");
  EXPECT_EQ(StrDescribeRatioFields(FULarge(0, 2)), "[empty]");
  EXPECT_EQ(StrDescribeRatio(nullptr), "[null]");
  EXPECT_EQ(StrDescribeColour(FColour(RGB(255, 128, 0), 255)), "[80FF (255,255,128,0) 152]");
  // Black is a real colour with reference 0 and must not be taken for no colour, which shows empty
  // below.
  EXPECT_EQ(StrDescribeColour(FColour(RGB(0, 0, 0), 255)), "[0 (255,0,0,0) 0]");
  EXPECT_EQ(StrDescribeColour(FColour(kNoColour, 255)), "[empty]");
}

TEST(ValueDescribers, IndexRangesAndRanges) {
  // Equal indices are both valid, so only the span is empty.
  EXPECT_EQ(StrDescribeIndexRange(FIndexRange(5, 5)), "(5 : 5 - empty)");
  // An index of 0 makes the span null although 0 is below 9.
  EXPECT_EQ(StrDescribeIndexRange(FIndexRange(0, 9)), "(null : 9 - null)");
  EXPECT_EQ(StrDescribeIndexRange(FIndexRange(3, 12)), "(3 : 12 - 9)");
  EXPECT_EQ(StrDescribeIndexRange(FIndexRange()), "(null : null - null)");
  EXPECT_EQ(StrDescribeRange(FULarge(2, 9)), "(2 : 9 - 7)");
  EXPECT_EQ(StrDescribeRange(FULarge(static_cast<DWORD>(-4), 1)), "(-4 : 1 - 5)");
}

TEST(ValueDescribers, PairsTriplesAndItems) {
  // Each byte appears in decimal and then in hexadecimal without a leading zero: 200 is C8.
  EXPECT_EQ(StrDescribeBytePair(1, 200), "<[1 1] [200 C8]>");
  EXPECT_EQ(StrDescribeColourPair(FColour(RGB(255, 128, 0), 255), FColour(kNoColour, 255)),
            "<[80FF (255,255,128,0) 152] [empty]>");
  EXPECT_EQ(StrDescribeTriple(1, 2.5, -3), "<[1.00000000] [2.50000000] [-3.00000000]>");
  EXPECT_EQ(StrDescribeQuadruple(0, 0, 0, 1), "<[0.00000000] [0.00000000] [0.00000000] [1.00000000]>");
  EXPECT_EQ(StrDescribeIntegerItem(FIntegerItem(300, -7)), "<[x0000012C] [-7]>");
}

TEST(ValueDescribers, DatesAndTimeRanges) {
  // The numbers go in as day, month, year; the text has the year first.
  const FDate date = FDate::FromNumbers(29, 5, 2016);
  EXPECT_EQ(StrDescribeDate(&date), "[20160529]");
  EXPECT_EQ(StrDescribeDate(nullptr), "[null]");
  // A default date shows eight zeros; the null word is kept for a missing object.
  EXPECT_EQ(StrDescribeDateFields(FDate()), "[00000000]");
  const FTimeRange range(FTime::FromSeconds(13 * 3600 + 5 * 60 + 9), FTime::FromSeconds(15 * 3600));
  // From 13:05:09 to 15:00:00 is 1 hour, 54 minutes and 51 seconds, and the hour has no leading
  // zero.
  EXPECT_EQ(StrDescribeTimeRange(range), "<13:05:09 - 15:00:00 (1:54:51)>");
}

TEST(ValueDescribers, PointsAndSizesShowUndefinedCoordinatesAsNull) {
  EXPECT_EQ(StrDescribePoint(FPoint(10, 20)), "(10,20)");
  EXPECT_EQ(StrDescribePoint(FPoint()), "(null,null)");
  EXPECT_EQ(StrFromSize(FPoint(640, 480)), "(640,480)");
  // -1 is an ordinary coordinate; only the undefined marker beside it becomes null.
  EXPECT_EQ(StrFromSize(FPoint(-1, kUndefinedCoordinate)), "(-1,null)");
}

TEST(ValueDescribers, Rectangles) {
  EXPECT_EQ(StrDescribeWinRect(RECT{0, 0, 640, 480}), "(0,0 - 640,480)");
  EXPECT_EQ(StrDescribeRect(FRect(-1, 3, 2, 7)), "(-1,3 - 2,7)");
  EXPECT_EQ(StrDescribeRect(FRect()), "(null,null - null,null)");
  // Out of range but not the marker: the guarded corner shows null, the raw one its value.
  EXPECT_EQ(StrDescribeRect(FRect(0, 0, 200000000, 5)), "(0,0 - null,5)");
  EXPECT_EQ(StrDescribeWinRect(RECT{0, 0, 200000000, 5}), "(0,0 - 200000000,5)");
  // A missing rectangle is shown in parentheses, unlike the square brackets of a missing ratio or
  // date.
  EXPECT_EQ(StrDescribeRectOrNull(nullptr), "(null)");
}
