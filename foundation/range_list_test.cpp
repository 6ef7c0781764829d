/*
 * Checks the lists of pairs by building small ones, changing them and comparing the words that
 * remain. ListOf fills a list of the wanted type and PairsOf reads it back as signed pairs, so an
 * expected list fits on one line. The storage test passes bytes through an FBuffer, then uses
 * short buffers and bad arguments to reach the refusals. LastBoxText tells only the latest
 * refusal, so its check has to follow the failing call directly.
 */
#include "foundation/range_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/colour_pair_list.h"
#include "foundation/test_lists.h"
#include "messages/test_run.h"

using foundation_testing::CorruptBox;
using foundation_testing::LastBoxText;
using foundation_testing::Load;
using foundation_testing::LogicBox;
using foundation_testing::Values;
using foundation_testing::Written;

namespace {

using Pairs = std::vector<std::pair<LONG, LONG>>;

Pairs PairsOf(const FULargeList& list) {
  Pairs pairs;
  for (int i = 0; i < list.GetCount(); ++i) pairs.emplace_back(list.GetPairAt(i)->GetLowInt(), list.GetPairAt(i)->GetHighInt());
  return pairs;
}

template <class List>
List ListOf(const Pairs& pairs) {
  List list;
  // The casts carry negative numbers through the unsigned parameters: -1 goes in as 4294967295,
  // and PairsOf reads it as -1 again.
  for (const auto& [low, high] : pairs) list.AddNew(static_cast<DWORD>(low), static_cast<DWORD>(high));
  return list;
}

std::pair<LONG, LONG> Words(const FULarge& pair) { return {pair.GetLowInt(), pair.GetHighInt()}; }

}  // namespace

TEST(PairList, BuildingCopyingAndReading) {
  FULargeList list;
  EXPECT_EQ(list.GetDisplayName(), "duos");
  // Reading or popping an empty list gives 0 : 0, so a caller who must tell this from a stored 0 :
  // 0 tests IsEmpty first.
  EXPECT_EQ(Words(list.GetHeadValue()), std::make_pair(0, 0));
  EXPECT_EQ(Words(list.PopHeadValue()), std::make_pair(0, 0));

  // The text form puts the high word first: "(3,2)" becomes low 2, high 3.
  const FULargeList read = FULargeList::FromText("(3,2),(20,1)", "ratios");
  EXPECT_EQ(PairsOf(read), (Pairs{{2, 3}, {1, 20}}));
  EXPECT_EQ(read.GetDisplayName(), "ratios");

  list = read;  // keeps its own name
  EXPECT_EQ(list.GetDisplayName(), "duos");
  // A point's x becomes the low word and its y the high one.
  list.PrependPoint(POINT{7, 8});
  list.AddPoint(POINT{-1, 9});
  EXPECT_EQ(PairsOf(list), (Pairs{{7, 8}, {2, 3}, {1, 20}, {-1, 9}}));
  EXPECT_EQ(Values(list.GetHighValues()), (std::vector<DWORD>{8, 3, 20, 9}));
  EXPECT_EQ(Words(list.GetTailValue()), std::make_pair(-1, 9));
  EXPECT_EQ(list.PopHeadPoint().y, 8);
  EXPECT_EQ(list.GetCount(), 3);
  // A list can be added to itself: its three pairs are appended once, and the walk does not run on
  // into its own additions.
  list.AddCopiesOf(list);
  EXPECT_EQ(list.GetCount(), 6);

  FULargeList unnamed(nullptr, CString());
  unnamed = read;  // a list without a name takes the other's
  EXPECT_EQ(unnamed.GetDisplayName(), "ratios");
  EXPECT_EQ(PairsOf(FULargeList::FromPair(FULarge(4, 5), "one")), (Pairs{{4, 5}}));

  // Copies keep the kind of their elements.
  FIndexRangeList ranges(FIndexRange(3, 9));
  const FIndexRangeList copy(ranges);
  EXPECT_NE(dynamic_cast<FIndexRange*>(copy.GetPairAt(0)), nullptr);
}

// Count, then low and high of each pair; the count of an empty list alone.
TEST(PairList, StoredFormAndItsErrors) {
  FTestRun app;
  const FULargeList list = ListOf<FULargeList>({{1, -1}, {2, 3}, {4, 5}});
  FBuffer buffer(list.GetStorageLength());
  // The count takes 4 bytes and each of the three pairs 8: 4 + 3 * 8 = 28.
  EXPECT_EQ(list.GetStorageLength(), 28);
  ASSERT_TRUE(list.AssignTo(&buffer, 257));
  const std::vector<BYTE> bytes = Written(buffer);
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 12), (std::vector<BYTE>{3, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

  FULargeList empty;
  FBuffer four(4);
  ASSERT_TRUE(empty.AssignTo(&four, 0));
  EXPECT_EQ(Written(four), (std::vector<BYTE>{0, 0, 0, 0}));
  FULargeList back = ListOf<FULargeList>({{9, 9}});
  // A stored count of 0 is valid and empties the list, so the 9 : 9 put in before must go.
  Load(four, {0, 0, 0, 0});
  EXPECT_TRUE(back.ExtractFrom(&four, 0));
  EXPECT_TRUE(back.IsEmpty());

  back = ListOf<FULargeList>({{9, 9}});
  Load(buffer, bytes);
  // This refusal leaves the list untouched, so 9 : 9 is still there.
  EXPECT_FALSE(back.ExtractFrom(&buffer, 5));
  EXPECT_EQ(LastBoxText(), LogicBox("DuoLst:Extr:E001"));
  EXPECT_EQ(PairsOf(back), (Pairs{{9, 9}}));

  // These 26 bytes hold the count, two whole pairs up to byte 20 and 6 bytes of the third. The old
  // 9 : 9 is gone and the two whole pairs stay, so a failed read can leave the list partly filled.
  Load(buffer, std::vector<BYTE>(bytes.begin(), bytes.end() - 2));  // ends inside the third pair
  EXPECT_FALSE(back.ExtractFrom(&buffer, 0));
  EXPECT_EQ(LastBoxText(), CorruptBox("DuoLst:Extr:E003"));
  EXPECT_EQ(PairsOf(back), (Pairs{{1, -1}, {2, 3}}));

  // Two bytes are too few for the 4-byte count, which has its own code; E003 above is for pairs
  // that break off.
  Load(buffer, {1, 0});
  EXPECT_FALSE(back.ExtractFrom(&buffer, 0));
  EXPECT_EQ(LastBoxText(), CorruptBox("DuoLst:Extr:E002"));

  EXPECT_FALSE(list.AssignTo(&buffer, 10));
  EXPECT_EQ(LastBoxText(), LogicBox("DuoLst:Assgn:E001"));
  FBuffer small(2);
  EXPECT_FALSE(list.AssignTo(&small, 0));
  EXPECT_EQ(LastBoxText(), LogicBox("DuoLst:Assgn:E002"));
  // 20 bytes take the count and two pairs, 4 + 2 * 8, but not the third; the 2-byte buffer above
  // already fails at the count.
  FBuffer shortOfOne(20);
  EXPECT_FALSE(list.AssignTo(&shortOfOne, 0));
  EXPECT_EQ(LastBoxText(), LogicBox("DuoLst:Assgn:E003"));
}

TEST(IntegerRangeList, SubtractLongestAndReport) {
  FIntegerRangeList list = ListOf<FIntegerRangeList>({{1, 10}, {20, 30}});
  // Integer ranges include both ends, so the pieces stop one short of the cut, at 3 and 7.
  list.SubtractRange(FIntegerRange(4, 6));
  EXPECT_EQ(PairsOf(list), (Pairs{{1, 3}, {7, 10}, {20, 30}}));
  // 1 : 3 lies wholly inside the cut and vanishes; 7 : 10 loses 7 and 8.
  list.SubtractRange(FIntegerRange(0, 8));
  EXPECT_EQ(PairsOf(list), (Pairs{{9, 10}, {20, 30}}));
  EXPECT_EQ(Words(list.GetLongest()), std::make_pair(20, 30));
  // The spans are 0 and -4, and only one above 0 counts as longest.
  EXPECT_TRUE(ListOf<FIntegerRangeList>({{5, 5}, {7, 3}}).GetLongest().IsUndefined());
  EXPECT_EQ(Words(list.PopHeadRange()), std::make_pair(9, 10));
  list.RemoveAll();
  EXPECT_TRUE(list.PopHeadRange().IsUndefined());

  FIntegerRangeList body = ListOf<FIntegerRangeList>({{2, 9}, {-3, 0}});
  FIntegerRangeCursor cursor(&body);
  // A new cursor stands before the first range, so Next has to be called before reading.
  EXPECT_TRUE(cursor.GetCurrentRange().IsUndefined());
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(Words(cursor.GetCurrentRange()), std::make_pair(2, 9));

  // The report's body: one line per range, its trace text without the brackets.
  messages_testing::LoggedRun logged;
  const std::string report = logged.folder.File("report.txt");
  std::ofstream{report};
  body.WriteReport(0, 40, nullptr);
  const std::string text = messages_testing::ReadBytes(report);
  // The number in brackets is high less low: 9 - 2 = 7 and 0 - (-3) = 3.
  EXPECT_NE(text.find("2 : 9 (7)\r\n-3 : 0 (3)"), std::string::npos) << text;
}

TEST(IndexRangeList, LookupsRaisingAndSubtracting) {
  const FIndexRangeList list = ListOf<FIndexRangeList>({{1, 10}, {5, 20}, {30, 40}});
  // 7 lies in both 1 : 10 and 5 : 20; the earlier range is returned.
  EXPECT_EQ(Words(list.FindContaining(7)), std::make_pair(1, 10));
  EXPECT_TRUE(list.FindContaining(25).IsEmpty());
  EXPECT_TRUE(list.ContainsIndex(40));
  EXPECT_FALSE(list.ContainsIndex(0));
  EXPECT_TRUE(list.Covers(FIndexRange(6, 20)));
  EXPECT_FALSE(list.Covers(FIndexRange(6, 21)));
  // One shared end is enough: 21 : 30 meets 30 : 40 at 30 alone.
  EXPECT_TRUE(list.OverlapsRange(FIndexRange(21, 30)));
  EXPECT_FALSE(list.OverlapsRange(FIndexRange(21, 29)));
  EXPECT_EQ(Words(list.GetSpan()), std::make_pair(1, 40));
  EXPECT_TRUE(FIndexRangeList().GetSpan().IsEmpty());

  FIndexRangeList raised(list);
  raised.RaiseLows(10, FALSE);
  EXPECT_EQ(PairsOf(raised), (Pairs{{10, 20}, {30, 40}}));
  raised = list;
  raised.RaiseLows(10, TRUE);
  EXPECT_EQ(PairsOf(raised), (Pairs{{10, 10}, {10, 20}, {30, 40}}));

  FIndexRangeList cut(list);
  // 5 : 20 keeps only 6 : 20, as 3 : 6 reaches past its low end, and 30 : 40 is cut at 35, the end
  // it shares with 35 : 50.
  cut.SubtractAll(ListOf<FIndexRangeList>({{3, 6}, {35, 50}}));
  EXPECT_EQ(PairsOf(cut), (Pairs{{1, 3}, {6, 10}, {6, 20}, {30, 35}}));

  // The ends are given in reverse and come back smaller first, from the cursor and from the pop
  // alike.
  FIndexRangeList one(FIndexRange(9, 2));
  FIndexRangeCursor cursor(&one);
  EXPECT_TRUE(cursor.GetCurrentIndexRange().IsEmpty());
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(Words(cursor.GetCurrentIndexRange()), std::make_pair(2, 9));
  EXPECT_EQ(Words(one.PopHeadIndexRange()), std::make_pair(2, 9));
  EXPECT_TRUE(one.PopHeadIndexRange().IsEmpty());
}

TEST(ColourPairList, NearestFirstColour) {
  const COLORREF a = RGB(255, 0, 0), b = RGB(0, 255, 0), c = RGB(0, 0, 250);
  FColourPairList list;
  EXPECT_EQ(list.FindNearest(a), -1);
  EXPECT_EQ(list.GetFirstPair().GetFirst(), 0xFFFFFFFFu);
  list.AddPair(a, 1);
  list.AddPair(b, 2);
  list.AddPair(c, 3);
  // Position 3 is one past the last pair; both words then read 0xFFFFFFFF, as on the empty list
  // above.
  EXPECT_EQ(list.GetPairAt(3).GetFirst(), 0xFFFFFFFFu);
  EXPECT_EQ(list.GetPairAt(3).GetSecond(), 0xFFFFFFFFu);
  EXPECT_EQ(list.FindNearest(RGB(0, 0, 255)), 2);
  // Only the nearest pair moves; the others keep their order, so 1, 2, 3 becomes 3, 1, 2.
  list.BringNearestToFront(RGB(0, 0, 255));
  EXPECT_EQ(Values(list.GetHighValues()), (std::vector<DWORD>{3, 1, 2}));

  // Equal distances: the first wins; all as far as can be: the last.
  FColourPairList ties;
  ties.AddPair(RGB(10, 10, 10), 1);
  ties.AddPair(RGB(30, 30, 30), 2);
  EXPECT_EQ(ties.FindNearest(RGB(20, 20, 20)), 0);
  FColourPairList far;
  far.AddPair(RGB(255, 255, 255), 1);
  far.AddPair(RGB(255, 255, 255), 2);
  EXPECT_EQ(far.FindNearest(RGB(0, 0, 0)), 1);
}
