// Decimal lists: extremes, bracketing and look-up through a second list; the bounded list's
// window of values.
#include "analysis/decimal_list.h"

#include "analysis/bounded_list.h"
#include "analysis/test_reports.h"
#include "foundation/integer_list.h"
#include "foundation/test_block_files.h"
#include "gtest/gtest.h"
#include "messages/test_log.h"

namespace {

void Fill(FDecimalList& list, std::initializer_list<double> values) {
  for (double value : values) list.Add(value);
}

TEST(DecimalList, ReadsTakesAndRoundsItsValues) {
  StartedApplication started;
  FDecimalList list(FIntegerList::FromValues(3, -2, 7));
  // The name comes from the list's constructor, which sets the plural of its item's name.
  EXPECT_EQ(list.GetItem().GetName(), "decimals");
  EXPECT_EQ(list.GetFirstValue(), 3.0);
  EXPECT_EQ(list.GetValueAt(2), 7.0);
  EXPECT_EQ(list.GetValueAt(3), 0.0);
  EXPECT_EQ(list.GetValueAt(-1), 0.0);
  EXPECT_EQ(list.GetMinimum(0), -2.0);
  EXPECT_EQ(list.GetMaximum(1), 7.0);
  // From index 2 only the 7 is left, so the -2 before it no longer counts.
  EXPECT_EQ(list.GetMinimum(2), 7.0);
  EXPECT_EQ(list.GetMinimum(3), 0.0);  // at the count: silently 0
  // This has to come before the negative starts, which do report.
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_EQ(list.GetMinimum(-1), 0.0);
  EXPECT_TRUE(WasReported("DecLst:GetMin:E001"));
  EXPECT_EQ(list.GetMaximum(-1), 0.0);
  EXPECT_TRUE(WasReported("DecLst:GetMax:E001"));

  EXPECT_EQ(list.RemoveFirst(), 3.0);
  EXPECT_EQ(list.GetCount(), 2);
  FDecimalList empty;
  EXPECT_EQ(empty.RemoveFirst(), 0.0);
  EXPECT_EQ(empty.GetFirstValue(), 0.0);

  FDecimalList halves;
  // The two halves show ties going away from zero on both sides; 2.4 shows that other values go to
  // the nearest integer.
  Fill(halves, {2.5, -2.5, 0.0, 2.4});
  const int expected[] = {3, -3, 0, 2};
  FDecimalCursor cursor(&halves, 0);
  for (int rounded : expected) {
    EXPECT_EQ(cursor.GetRoundedInteger(), rounded);
    cursor.Next();
  }
  EXPECT_EQ(cursor.GetValue(), 0.0);  // past the end
}

TEST(DecimalList, BracketsAndLooksUpThroughASecondList) {
  StartedApplication started;
  FDecimalList x, y;
  // The repeated 10 tells the two rules apart: an exact 10 takes the first of them (index 1, 200),
  // while 15 starts from the last (index 2, 250).
  Fill(x, {0, 10, 10, 20});
  Fill(y, {100, 200, 250, 400});
  struct Case {
    double value;
    LONG lower, upper;
    double looked;
  };
  // For 15 the result is halfway from 250 to 400, so 325; -5 and 99 are held at the end values 100
  // and 400.
  const Case cases[] = {{-5, 0, 0, 100},   {0, 0, 0, 100},  {5, 0, 1, 150},   {10, 1, 1, 200},
                        {15, 2, 3, 325},   {20, 3, 3, 400}, {99, 3, 3, 400}};
  for (const Case& c : cases) {
    const FIntegerRange range = x.Bracket(c.value);
    EXPECT_EQ(range.GetLowInt(), c.lower) << c.value;
    EXPECT_EQ(range.GetHighInt(), c.upper) << c.value;
    EXPECT_DOUBLE_EQ(x.Lookup(c.value, y), c.looked) << c.value;
  }
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());

  FDecimalList shorter;
  Fill(shorter, {1, 2});
  EXPECT_EQ(x.Lookup(5, shorter), 1.0);
  EXPECT_TRUE(WasReported("DecLst:Lkup:E001"));

  // A list that falls somewhere is bracketed before its fall: (0, 1) here.
  FDecimalList unsorted, second;
  // The walk stops at 30, the first element above 15, and never sees the 20; halfway from 1 to 2
  // is 1.5.
  Fill(unsorted, {0, 30, 20, 40});
  Fill(second, {1, 2, 3, 4});
  EXPECT_DOUBLE_EQ(unsorted.Lookup(15, second), 1.5);
}

TEST(BoundedList, TakesValuesWhileTheirSpreadStaysWithinTheBound) {
  // The expected figures are the difference over the sum in percent: 5 / 205 is 2.439 and 30 / 230
  // is 13.04. The sum of 5 and -5 is zero, and the spread is then 0.
  EXPECT_NEAR(FBoundedList::Spread(105, 100), 2.439, 1e-3);
  EXPECT_NEAR(FBoundedList::Spread(130, 100), 13.04, 1e-2);
  EXPECT_EQ(FBoundedList::Spread(5, -5), 0.0);

  FBoundedList list(10);
  EXPECT_TRUE(list.Add(100));
  EXPECT_TRUE(list.Add(105));
  // Dropping 100 would leave 105..130, wider than 100..105.
  EXPECT_FALSE(list.Add(130));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(list.Add(102));  // inside the window
  EXPECT_EQ(list.GetMaximumValue(), 105);
  EXPECT_EQ(list.GetMinimumValue(), 100);

  // The oldest value at an end and a narrower window after dropping it: it slides.
  FBoundedList sliding(5);
  for (double v : {100.0, 108.0, 109.0}) ASSERT_TRUE(sliding.Add(v));
  EXPECT_TRUE(sliding.Add(110));  // 100..110 is 4.76 %
  // In figures, 11 / 211 is 5.21 %, over the bound of 5, and 3 / 219 is 1.37 %.
  EXPECT_TRUE(sliding.Add(111));  // 100..111 too wide; 108..111 narrower than 100..110
  // A first value of 108 shows that the 100 has really left the list, not just the window.
  EXPECT_EQ(sliding.GetFirstValue(), 108);
  EXPECT_EQ(sliding.GetMinimumValue(), 108);
  EXPECT_EQ(sliding.GetMaximumValue(), 111);

  // The oldest value inside the window: refused.
  FBoundedList middle(5);
  // Dropping 104 would leave 100 and 108 as the ends, so 120 would still make a spread of 20 /
  // 220, or 9.09 %.
  for (double v : {104.0, 100.0, 108.0}) ASSERT_TRUE(middle.Add(v));
  EXPECT_FALSE(middle.Add(120));

  FBoundedList single(10);
  EXPECT_TRUE(single.Add(100));
  // 200 against 100 is 33.3 %, far over the bound of 10, yet it is taken and replaces the lone
  // value.
  EXPECT_TRUE(single.Add(200));  // one value: restarts
  EXPECT_EQ(single.GetCount(), 1);
  EXPECT_EQ(single.GetFirstValue(), 200);
  EXPECT_EQ(single.GetMinimumValue(), 200);
}

}  // namespace
