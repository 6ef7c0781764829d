/*
 * Checks a pair of 32-bit words in the roles it can play: a ratio, an inclusive signed range, an
 * unsigned index range where zero means no index, and an eight-byte record. The helpers turn pairs
 * and lists of pairs into signed std::pair values, so that a whole result compares in one
 * expectation. Where a call reports an error, an FTestRun made first in the test supplies the last
 * report box and the running count of logic errors, so the expectations on them depend on the
 * order of the calls before.
 */
#include "foundation/ularge.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/dword_list.h"
#include "foundation/index_range.h"
#include "foundation/integer_range.h"
#include "foundation/range_list.h"
#include "foundation/test_lists.h"
#include "messages/test_run.h"

using foundation_testing::IntegerList;
using foundation_testing::Load;
using foundation_testing::LogicBox;
using foundation_testing::Values;
using foundation_testing::Written;

namespace {

// Built from its bit pattern, because 2147483648 does not fit a LONG before a minus is applied.
constexpr LONG kMin = static_cast<LONG>(0x80000000u);
constexpr LONG kMax = 0x7FFFFFFF;

using Pairs = std::vector<std::pair<LONG, LONG>>;

// Comparing the whole vector also checks the number and the order of the parts.
Pairs PairsOf(const FULargeList& list) {
  Pairs pairs;
  for (int i = 0; i < list.GetCount(); ++i) pairs.emplace_back(list.GetPairAt(i)->GetLowInt(), list.GetPairAt(i)->GetHighInt());
  return pairs;
}

// Both words are read as signed, so an index such as 0xFFFFFFF0 would show as -16; check such ends
// with GetHigh instead.
std::pair<LONG, LONG> Words(const FULarge& pair) { return {pair.GetLowInt(), pair.GetHighInt()}; }

}  // namespace

// A ratio "(3,2)" grows values by half; products are taken in 64 bits.
TEST(ULarge, ZoomRatios) {
  FTestRun app;
  // The text gives the multiplier first: 3 goes to the high word and 2 to the low word, and
  // zooming computes value * high / low.
  const FULarge ratio = FULarge::FromText("(3,2)");
  EXPECT_EQ(Words(ratio), std::make_pair(2, 3));
  EXPECT_EQ(ratio.Zoom64(10), 15);
  // -7.5 becomes -8 and 1.5 becomes 2: halves are rounded away from zero.
  EXPECT_EQ(ratio.Zoom64(-5), -8);
  EXPECT_EQ(ratio.Zoom64(1), 2);
  // The result 3000000000 is above 2147483647, so the value comes back unchanged and a logic error
  // is reported.
  EXPECT_EQ(ratio.Zoom64(2000000000), 2000000000);
  EXPECT_EQ(app.LastReportBox(), LogicBox("Ularge:Zoom64:E001"));
  app.ClearLastErrorSite();

  // The 32-bit form: a product beyond 32 bits no longer wraps into a wrong value.
  EXPECT_EQ(ratio.Zoom(10), 15);
  EXPECT_EQ(ratio.Zoom(-5), -8);
  // The product 3000000000 needs more than 31 bits, but the quotient 1500000000 fits and must come
  // out exact.
  EXPECT_EQ(ratio.Zoom(1000000000), 1500000000);
  EXPECT_EQ(ratio.Zoom(2000000000), 2000000000);
  EXPECT_EQ(app.LastReportBox(), LogicBox("Ularge:Zoom1:E001"));
  app.ClearLastErrorSite();
  // Here the high word counts as signed: 10 * -3 / 2 would be -15, so 10 is returned and the third
  // error is counted.
  EXPECT_EQ(FULarge(2, static_cast<DWORD>(-3)).Zoom(10), 10);  // the sign would change
  EXPECT_EQ(app.GetLogicErrors(), 3);

  // Extreme words: 64-bit products, nothing undefined.
  const FULarge widest(1, 0xFFFFFFFFu);
  EXPECT_EQ(widest.Zoom64(kMin), kMin);
  EXPECT_EQ(app.GetLogicErrors(), 4);
  EXPECT_EQ(widest.Zoom64(0), 0);
  // The low word counts as 4294967295 here. Read as -1 it would give 2147483648, which does not
  // fit.
  EXPECT_EQ(FULarge(0xFFFFFFFFu, 1).Zoom64(kMin), -1);  // -0.5000000001

  // Unzoom swaps the words: 15 * 2 / 3 = 10.
  EXPECT_EQ(ratio.Unzoom(15), 10);
  EXPECT_EQ(ratio.Unzoom(-15), -10);
  EXPECT_EQ(FULarge(3, 1).Unzoom(2000000000), 2000000000);  // 6000000000 does not fit
  // A zero divisor, the high word for Unzoom and the low word for the zooms, gives the value back.
  EXPECT_EQ(FULarge(3, 0).Unzoom(7), 7);
  EXPECT_EQ(FULarge(0, 3).Zoom(7), 7);
  EXPECT_EQ(FULarge(0, 3).Zoom64(7), 7);
  // Still four: neither the Unzoom result that does not fit nor the zero divisors add an error.
  EXPECT_EQ(app.GetLogicErrors(), 4);

  EXPECT_DOUBLE_EQ(ratio.GetRatio(), 1.5);
  // A zero low word gives the limit 1000000 instead of a division, and 0 over 0 gives 0.
  EXPECT_DOUBLE_EQ(FULarge(0, 3).GetRatio(), 1000000.0);
  EXPECT_DOUBLE_EQ(FULarge(0, 0).GetRatio(), 0.0);
  EXPECT_DOUBLE_EQ(FULarge(0xFFFFFFFFu, 0xFFFFFFFFu).GetRatio(), 1.0);  // unsigned words

  const POINT zoomed = ratio.ZoomPoint(POINT{4, -3});
  EXPECT_EQ(zoomed.x, 6);
  EXPECT_EQ(zoomed.y, -5);
  EXPECT_EQ(Values(ratio.ZoomIntegerList(IntegerList({2, 3}))), (std::vector<LONG>{3, 5}));
  // A single number fills the high word and leaves the low word zero.
  EXPECT_EQ(Words(FULarge::FromText("(7)")), std::make_pair(0, 7));
  EXPECT_EQ(Words(FULarge::FromPointer(nullptr)), std::make_pair(0, 0));
}

TEST(ULarge, SignedRangeQueries) {
  const FULarge range(static_cast<DWORD>(-5), 10);
  const FULarge undefined(kLargeUndefined, kLargeUndefined);
  EXPECT_TRUE(range.Contains(-5));
  EXPECT_TRUE(range.Contains(10));
  EXPECT_FALSE(range.Contains(11));
  EXPECT_FALSE(undefined.Contains(0));
  // An undefined low end alone makes the range contain nothing, even the lowest LONG.
  EXPECT_FALSE(FULarge(kLargeUndefined, 10).Contains(kMin));
  EXPECT_TRUE(range.ContainsRange(FULarge(0, 10)));
  EXPECT_FALSE(range.ContainsRange(undefined));
  EXPECT_TRUE(range.Overlaps(FULarge(10, 20)));
  EXPECT_TRUE(FULarge(0, 1).Overlaps(range));  // inside
  EXPECT_FALSE(range.Overlaps(FULarge(11, 20)));
  // Both ends count: 10 - (-5) + 1 = 16 values.
  EXPECT_TRUE(range.SpansAtLeast(16));
  EXPECT_FALSE(range.SpansAtLeast(17));
  EXPECT_TRUE(FULarge(static_cast<DWORD>(kMin + 1), kMax).SpansAtLeast(kMax));  // no overflow
  EXPECT_TRUE(range.IsAscending());
  EXPECT_TRUE(FULarge(3, 1).IsInverted());
  // Equal ends are not ascending, while an undefined range answers false to this question too.
  EXPECT_TRUE(FULarge(3, 3).IsNotAscending());
  EXPECT_FALSE(undefined.IsNotAscending());
  EXPECT_EQ(Words(range.IntersectRange(FULarge(3, 40))), std::make_pair(3, 10));
  // Ranges without a common value intersect to the undefined range.
  EXPECT_TRUE(range.IntersectRange(FULarge(11, 40)).IsUndefined());
  EXPECT_TRUE(range.IntersectRange(undefined).IsUndefined());
  // The comparison is unsigned; as a signed word 0xFFFFFFFF would be -1 and the smaller one.
  EXPECT_EQ(FULarge(5, 0xFFFFFFFFu).GetLarger(), 0xFFFFFFFFu);
  EXPECT_EQ(FULarge(5, 0xFFFFFFFFu).GetSmaller(), 5u);
}

TEST(IntegerRange, IncludeClampAlongAndSubtract) {
  FTestRun app;
  FIntegerRange range;
  EXPECT_TRUE(range.IsUndefined());
  // The first value replaces the undefined state, so the range is 4 to 4 and does not stretch from
  // some default.
  range.Include(4);
  EXPECT_EQ(Words(range), std::make_pair(4, 4));
  range.IncludeRange(FULarge(static_cast<DWORD>(-2), 9));
  EXPECT_EQ(Words(range), std::make_pair(-2, 9));
  range.Offset(2);
  EXPECT_EQ(Words(range), std::make_pair(0, 11));

  // Clamp accepts the ends in either order, and an undefined range limits nothing.
  EXPECT_EQ(FIntegerRange(10, 0).Clamp(50), 10);
  EXPECT_EQ(FIntegerRange(10, 0).Clamp(-5), 0);
  EXPECT_EQ(FIntegerRange(0, 10).Clamp(50), 10);
  EXPECT_EQ(FIntegerRange(7, 7).Clamp(50), 7);
  EXPECT_EQ(FIntegerRange().Clamp(50), 50);

  // Half of the span 3 is 1.5 and counts as 2: 0 + 2 from the low end, 3 - 2 from the high end.
  EXPECT_EQ(FIntegerRange(0, 3).Along(0.5), 2);
  EXPECT_EQ(FIntegerRange(0, 3).Back(0.5), 1);
  EXPECT_EQ(FIntegerRange(10, 20).Along(1.0), 20);
  EXPECT_EQ(FIntegerRange(kMin, kMax).Along(1.0), kMax);  // the span needs 33 bits
  EXPECT_EQ(FIntegerRange(0, 3).Along(1.5), 0);
  EXPECT_EQ(app.LastReportBox(), LogicBox("IntRng:Alng:E001"));
  EXPECT_EQ(FIntegerRange(0, 3).Back(-0.1), 0);
  EXPECT_EQ(app.LastReportBox(), LogicBox("IntRng:Bck:E001"));

  // The subtracted integers 3, 4 and 5 are all gone, unlike with index ranges, whose parts keep
  // the boundary.
  EXPECT_EQ(PairsOf(FIntegerRange(1, 10).Subtract(FIntegerRange(3, 5))), (Pairs{{1, 2}, {6, 10}}));
  EXPECT_EQ(PairsOf(FIntegerRange(1, 10).Subtract(FIntegerRange(20, 30))), (Pairs{{1, 10}}));
  EXPECT_EQ(PairsOf(FIntegerRange(20, 30).Subtract(FIntegerRange(1, 10))), (Pairs{{20, 30}}));
  EXPECT_TRUE(FIntegerRange(3, 5).Subtract(FIntegerRange(1, 10)).IsEmpty());
  // One-based indexes 3 to 7 become zero-based integers 2 to 6.
  EXPECT_EQ(Words(FIntegerRange(FIndexRange(3, 7))), std::make_pair(2, 6));
}

TEST(IndexRange, EmptyRangesAndUnsignedEnds) {
  // The ends are put in order, except that a zero second end repeats the first: 5 and 0 give 5 to
  // 5. A zero first end stays zero, which makes the range empty.
  const struct {
    DWORD a, b;
    LONG low, high;
  } built[] = {{7, 3, 3, 7}, {3, 7, 3, 7}, {5, 0, 5, 5}, {0, 5, 0, 5}, {0, 0, 0, 0}};
  for (const auto& c : built) EXPECT_EQ(Words(FIndexRange(c.a, c.b)), std::make_pair(c.low, c.high)) << c.a << c.b;

  FIndexRange range(0, 5);
  EXPECT_TRUE(range.IsEmpty());
  range.Include(0);
  EXPECT_TRUE(range.IsEmpty());
  range.Include(9);
  EXPECT_EQ(Words(range), std::make_pair(9, 9));
  range.Include(0xFFFFFFF0u);  // unsigned: far above
  EXPECT_EQ(range.GetHigh(), 0xFFFFFFF0u);

  FIndexRange capped;
  capped.CapAt(8);
  EXPECT_EQ(Words(capped), std::make_pair(8, 8));
  capped = FIndexRange(3, 9);
  capped.CapAt(5);
  EXPECT_EQ(Words(capped), std::make_pair(3, 5));

  FIndexRange raised(3, 9);
  raised.RaiseLow(0);
  raised.RaiseLow(5);
  EXPECT_EQ(Words(raised), std::make_pair(5, 9));
  // Raising the low end past the high end 9 empties the range instead of inverting it.
  raised.RaiseLow(10);
  EXPECT_TRUE(raised.IsEmpty());
  FIndexRange lowered(3, 9);
  lowered.LowerHigh(6);
  EXPECT_EQ(Words(lowered), std::make_pair(3, 6));
  lowered.LowerHigh(2);
  EXPECT_EQ(Words(lowered), std::make_pair(0, 0));

  EXPECT_TRUE(FIndexRange(3, 9).Overlaps(FIndexRange(9, 12)));
  EXPECT_TRUE(FIndexRange(3, 9).Overlaps(FIndexRange(1, 20)));
  EXPECT_FALSE(FIndexRange(3, 9).Overlaps(FIndexRange(10, 12)));
  EXPECT_EQ(Words(FIndexRange(3, 9).Intersect(FIndexRange(5, 12))), std::make_pair(5, 9));
  EXPECT_TRUE(FIndexRange(3, 9).Intersect(FIndexRange(10, 12)).IsEmpty());
  EXPECT_TRUE(FIndexRange(3, 9).Intersect(FIndexRange(0, 5)).IsEmpty());
  EXPECT_EQ(Words(FIndexRange::FromLarge(FULarge(9, 2))), std::make_pair(2, 9));
}

// Subtracting keeps the boundary indexes in the parts; splitting puts a cut index in both pieces.
TEST(IndexRange, SubtractAndSplit) {
  EXPECT_EQ(PairsOf(FIndexRange(1, 10).Subtract(FIndexRange(3, 5))), (Pairs{{1, 3}, {5, 10}}));
  EXPECT_EQ(PairsOf(FIndexRange(1, 10).Subtract(FIndexRange())), (Pairs{{1, 10}}));
  EXPECT_TRUE(FIndexRange().Subtract(FIndexRange(1, 2)).IsEmpty());
  EXPECT_TRUE(FIndexRange(3, 5).Subtract(FIndexRange(1, 10)).IsEmpty());

  // The cuts at 1 and 100 equal the ends and 120 lies outside, so only 40 and 70 divide the range.
  EXPECT_EQ(PairsOf(FIndexRange(1, 100).SplitAt(FDWORDList::OfValues(1, 40, 70, 100, 120))),
            (Pairs{{1, 40}, {40, 70}, {70, 100}}));
  EXPECT_EQ(PairsOf(FIndexRange(1, 100).SplitAt(FDWORDList(TRUE))), (Pairs{{1, 100}}));
  EXPECT_TRUE(FIndexRange().SplitAt(FDWORDList::OfValues(5)).IsEmpty());
}

TEST(ULarge, StoredAsTwoSignedWords) {
  FBuffer buffer(16);
  EXPECT_TRUE(FULarge(static_cast<DWORD>(-2), 300).AssignTo(&buffer, 10));
  EXPECT_FALSE(FULarge(1, 2).AssignTo(&buffer, 5));
  // Low word first, least significant byte first: 300 is 0x012C, stored as 2C 01 00 00. The
  // refused call has added nothing.
  EXPECT_EQ(Written(buffer), (std::vector<BYTE>{0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0}));
  EXPECT_EQ(FULarge::GetBufferSize(), 8);

  Load(buffer, {0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0, 1, 0, 0, 0});
  FULarge pair;
  // A size of 4 is too small for the eight bytes. The failed call must not move the read position,
  // or the next one would not find -2.
  EXPECT_FALSE(pair.ExtractFrom(&buffer, 4));
  EXPECT_TRUE(pair.ExtractFrom(&buffer, 0));
  EXPECT_EQ(Words(pair), std::make_pair(-2, 300));
  EXPECT_FALSE(FULarge::Skip(&buffer));  // four bytes left
}
