/*
 * Exercises an integer list in memory: building it from values, text and decimals, changing it,
 * searching and summing it, taking medians, stepping through it and printing it. Each test sets up
 * its own lists and compares results with known values. Many checks sit on the edges: empty lists,
 * searches that match nothing, and values at the ends of the 32-bit range.
 */
#include "foundation/integer_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/decimal.h"
#include "foundation/test_lists.h"
#include "foundation/ularge.h"
#include "messages/test_run.h"

using foundation_testing::IntegerList;
using foundation_testing::Values;

namespace {
constexpr LONG kMin = static_cast<LONG>(0x80000000u);
constexpr LONG kMax = 0x7FFFFFFF;
const FULarge kWhole(0x80000000u, 0x80000000u);
}  // namespace

TEST(IntegerList, BuildingAndSetting) {
  // kMin marks an argument as absent and is left out, yet a lone first argument of kMin is kept.
  EXPECT_EQ(Values(FIntegerList::FromValues(0, kMin, 3, kMin, 0)), (std::vector<LONG>{0, 3, 0}));
  EXPECT_EQ(Values(FIntegerList::FromValues(kMin)), (std::vector<LONG>{kMin}));

  EXPECT_EQ(Values(FIntegerList::FromText("(1, 2, 3)")), (std::vector<LONG>{1, 2, 3}));
  // Fractions round half away from zero: -2.5 gives -3, while 7.49 gives 7.
  EXPECT_EQ(Values(FIntegerList::FromText(" ( 0,-2.5,7.49 ) ")), (std::vector<LONG>{0, -3, 7}));
  EXPECT_TRUE(FIntegerList::FromText("").IsEmpty());
  FPointerList decimals;
  FDecimal half(2.5, 0, "", ""), minus(-1.4, 0, "", "");
  decimals.Add(&half);
  decimals.Add(&minus);
  EXPECT_EQ(Values(FIntegerList::FromDecimals(decimals)), (std::vector<LONG>{3, -1}));

  FIntegerList list;
  EXPECT_EQ(list.SetAt(5, 9), &list);
  EXPECT_EQ(Values(list), (std::vector<LONG>{0, 0, 0, 0, 0, 9}));
  EXPECT_EQ(list.SetAt(-1, 1), nullptr);
  EXPECT_EQ(list.SetAt(kMax, 1), nullptr);
  // Index 7 lies past the six values, so the list grows with a 0 at 6 before counting 1 at 7.
  list.Increment(7);
  list.Increment(5);
  EXPECT_EQ(Values(list), (std::vector<LONG>{0, 0, 0, 0, 0, 10, 0, 1}));
  list.SetAt(0, kMax);
  list.Increment(0);  // wraps
  EXPECT_EQ(list.GetValueAt(0), kMin);

  list.Fill(3, -4);
  EXPECT_EQ(Values(list), (std::vector<LONG>{-4, -4, -4}));
  // Filling with no values empties the list, so the sorted inserts start from a list in order.
  list.Fill(0, 1);
  for (LONG v : {5, -2, 5, 7, -9}) list.InsertSorted(v);
  EXPECT_EQ(Values(list), (std::vector<LONG>{-9, -2, 5, 5, 7}));

  FIntegerList other = IntegerList({1, 2});
  list.TakeAllValues(other);
  EXPECT_TRUE(other.IsEmpty());
  EXPECT_EQ(list.GetCount(), 7);
  EXPECT_TRUE(FIntegerList::CopyOf(nullptr).IsEmpty());
  EXPECT_EQ(Values(FIntegerList::CopyOf(&list)), Values(list));
}

TEST(IntegerList, SearchesAndExtremes) {
  const FIntegerList empty;
  EXPECT_EQ(empty.GetMinimum(), kMax);
  EXPECT_EQ(empty.GetMaximum(), kMin);
  EXPECT_EQ(empty.GetMaximumInRange(kWhole), kMin);
  EXPECT_EQ(empty.IndexOfMinimum(), -1);
  // A result of -1 does not prove the list empty: one holding nothing but kMax gives it too.
  EXPECT_EQ(IntegerList({kMax, kMax}).IndexOfMinimum(), -1);
  EXPECT_EQ(empty.FindFirstAtLeast(0, FALSE), -1);
  EXPECT_EQ(empty.Sum(-1), 0);

  const FIntegerList list = IntegerList({4, -1, 9, -1, 2});
  EXPECT_EQ(list.IndexOfValue(-1), 1);
  EXPECT_EQ(list.IndexOfValue(5), -1);
  EXPECT_EQ(list.IndexOfMinimum(), 1);
  EXPECT_EQ(list.FindFirstAtLeast(3, FALSE), 0);
  EXPECT_EQ(list.FindFirstAtLeast(3, TRUE), 2);
  EXPECT_EQ(list.FindFirstAtLeast(10, TRUE), -1);
  EXPECT_EQ(list.GetMinimum(), -1);
  EXPECT_EQ(list.GetMaximum(), 9);
  // The range holds 0-based positions with both ends included: 3..4 picks -1 and 2.
  EXPECT_EQ(list.GetMaximumInRange(FULarge(3, 4)), 2);
  EXPECT_EQ(list.GetMaximumInRange(kWhole), 9);
  EXPECT_EQ(list.Sum(2), 3);
  EXPECT_EQ(list.Sum(-1), 13);
  EXPECT_EQ(IntegerList({kMax, 1}).Sum(-1), kMin);  // wraps
  // These return a value, not an index, and hand the argument back when nothing qualifies, as for
  // 9 and -1.
  EXPECT_EQ(list.FirstGreaterThan(4), 9);
  EXPECT_EQ(list.FirstGreaterThan(9), 9);
  EXPECT_EQ(list.LastLessThan(4), 2);
  EXPECT_EQ(list.LastLessThan(-1), -1);
}

TEST(IntegerList, MedianOfARange) {
  const FIntegerList list = IntegerList({5, 1, 9, 3});
  EXPECT_EQ(FIntegerList().GetMedianInRange(kWhole), 0);
  EXPECT_EQ(list.GetMedianInRange(kWhole), 4);            // (3 + 5) / 2
  EXPECT_EQ(list.GetMedianInRange(FULarge(0, 2)), 5);     // 1, 5, 9
  EXPECT_EQ(list.GetMedianInRange(FULarge(1, 2)), 5);     // (1 + 9) / 2
  EXPECT_EQ(list.GetMedianInRange(FULarge(7, 9)), 0);     // nothing selected
  EXPECT_EQ(IntegerList({-3, -4}).GetMedianInRange(kWhole), -3);  // -3.5 truncated
  // The two middle values' sum does not fit 32 bits.
  EXPECT_EQ(IntegerList({kMax, kMax - 2}).GetMedianInRange(kWhole), kMax - 1);
  // The sum is -2^32 + 2. Cut to 32 bits it would be 2 and the median 1, so the halving needs a
  // wider type.
  EXPECT_EQ(IntegerList({kMin, kMin + 2}).GetMedianInRange(kWhole), kMin + 1);
}

TEST(IntegerList, CurrentValueSteps) {
  FIntegerList list;
  EXPECT_EQ(list.GetCurrentIndex(), 0);
  EXPECT_FALSE(list.HasCurrentIndex());
  EXPECT_EQ(list.NextValue(), 0);
  EXPECT_EQ(list.GetCurrentValue(-7), -7);

  list = IntegerList({10, 20, 30});
  // Position -1 stands before the first value, so the next step gives 10; after 30 the steps start
  // over.
  list.SetCurrentIndex(-1);
  EXPECT_EQ(list.NextValue(), 10);
  EXPECT_EQ(list.NextValue(), 20);
  EXPECT_EQ(list.NextValue(), 30);
  EXPECT_EQ(list.NextValue(), 10);
  EXPECT_EQ(list.SetCurrentValue(30), 2);
  EXPECT_EQ(list.GetCurrentValue(-7), 30);
  // A failed search also drops the current index, so 30 is no longer selected.
  EXPECT_EQ(list.SetCurrentValue(99), -1);
  EXPECT_FALSE(list.HasCurrentIndex());
}

TEST(IntegerList, ValuesAsText) {
  const FIntegerList list = IntegerList({1, -20, 300});
  EXPECT_EQ(list.GetValuesText(FALSE, 0), "1,-20,300");
  // A limit below the count cuts the text and adds the dots; one equal to the count does not, and
  // 0 sets no limit.
  EXPECT_EQ(list.GetValuesText(TRUE, 2), "(1,-20,...)");
  EXPECT_EQ(list.GetValuesText(TRUE, 3), "(1,-20,300)");
  EXPECT_EQ(FIntegerList().GetValuesText(TRUE, 0), "()");
}

TEST(IntegerList, LogValuesWrapsLinesAtTheWidth) {
  messages_testing::LoggedRun logged;
  // The width sets when a line ends, not its greatest length: 1 22 333 is 8 characters, and the
  // indent brings it to 10.
  IntegerList({1, 22, 333, 4444, 5}).LogValues(8);
  // A line goes out as soon as its length and one more reach the width.
  EXPECT_EQ(logged.LogLines(), (std::vector<std::string>{"start", "  1 22 333", "  4444 5"}));
}
