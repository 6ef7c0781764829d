/*
 * Checks how FGridPoint rounds, compares, adds, prints and stores itself, and how the point list
 * and its cursors treat copies and undefined points. Tests that need application state hold a
 * StartedRun, and the record tests share a fixture that adds a second format with its fields in
 * another order. BoxTexts gives back the reported errors, so a test can check that a failure was
 * reported and that a success stayed silent.
 */
#include "geo/grid_point.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "foundation/dictionary.h"
#include "foundation/record_format.h"
#include "foundation/test_block_files.h"
#include "geo/gridpoint_list.h"

namespace {

TEST(GridPoint, RoundsHalfAwayFromZero) {
  struct Case {
    double value;
    LONG rounded;
  };
  // The y coordinate gets the negated value, so each case tries both methods with opposite signs:
  // 2.5 must give 3 for x and -3 for y.
  for (const Case& c : {Case{2.5, 3}, Case{-2.5, -3}, Case{-0.4, 0}, Case{0.49, 0}, Case{0, 0}}) {
    EXPECT_EQ(FGridPoint(c.value, -c.value).GetRoundedX(), c.rounded) << c.value;
    EXPECT_EQ(FGridPoint(c.value, -c.value).GetRoundedY(), -c.rounded) << c.value;
  }
}

TEST(GridPoint, ProximityAndQuadrants) {
  const FGridPoint origin(0, 0);
  // A radius of 0 still accepts the same place, and the identifier and name play no part.
  EXPECT_TRUE(origin.IsWithin(FGridPoint(0, 0, 5, "other"), 0));
  EXPECT_FALSE(origin.IsWithin(FGridPoint(0, 0.0001), 0));
  // A negative radius accepts nothing, not even the point itself.
  EXPECT_FALSE(origin.IsWithin(origin, -1));
  // An undefined point is near nothing, however large the radius.
  EXPECT_FALSE(origin.IsWithin(FGridPoint(), 1e12));
  EXPECT_TRUE(origin.IsWithin(FGridPoint(3, 4), 5));  // the edge of the circle counts
  EXPECT_TRUE(origin.IsNear(FGridPoint(0.1, 0)));
  // The distance is the root of 0.01 + 0.0001, about 0.1005, just over the limit of 0.1.
  EXPECT_FALSE(origin.IsNear(FGridPoint(0.1, 0.01)));

  struct Case {
    double x, y;
    int quadrant;
  };
  // The first four cases lie on the half-axes, where two quarters meet; then come the origin and
  // one point inside each quarter.
  for (const Case& c : {Case{0, -1, 1}, Case{1, 0, 2}, Case{0, 1, 3}, Case{-1, 0, 4}, Case{0, 0, 0},
                        Case{-1, -1, 1}, Case{1, -1, 2}, Case{1, 1, 3}, Case{-1, 1, 4}}) {
    EXPECT_EQ(FGridPoint(c.x, c.y).GetQuadrant(), c.quadrant) << c.x << "," << c.y;
  }
  EXPECT_EQ(FGridPoint().GetQuadrant(), 0);
}

TEST(GridPoint, ArithmeticGivesUnnamedPoints) {
  const FGridPoint a(10, 20, 7, "a");
  const FGridPoint sum = a + FGridPoint(1, 2, 9, "b");
  EXPECT_EQ(sum.GetX(), 11);
  EXPECT_EQ(sum.GetY(), 22);
  EXPECT_EQ(sum.GetId(), 0);
  EXPECT_TRUE(sum.GetName().IsEmpty());
  EXPECT_TRUE((a + FGridPoint()).IsUndefined());
  EXPECT_TRUE((FGridPoint() - a).IsUndefined());

  FGridPoint moved = a;
  moved -= FGridPoint(10, 10);
  EXPECT_EQ(moved.GetX(), 0);
  EXPECT_EQ(moved.GetY(), 10);
  EXPECT_EQ(moved.GetId(), 0);
  EXPECT_TRUE(moved.GetName().IsEmpty());
  // The point held (0, 10) before this, so one undefined operand is enough to lose a defined
  // position.
  moved += FGridPoint();
  EXPECT_TRUE(moved.IsUndefined());
}

TEST(GridPoint, ConstructionFromTextAndCopies) {
  struct Case {
    const char* text;
    double x, y;
  };
  // The cases cover brackets with a negative number, a missing second entry, empty text, blanks
  // around the numbers and surplus commas.
  for (const Case& c : {Case{"(10.5,-20)", 10.5, -20}, Case{"7", 7, 0}, Case{"", 0, 0}, Case{" 3 , 4 ", 3, 4},
                        Case{"1,,", 1, 0}}) {
    const FGridPoint point{CString(c.text)};
    EXPECT_EQ(point.GetX(), c.x) << c.text;
    EXPECT_EQ(point.GetY(), c.y) << c.text;
    EXPECT_EQ(point.GetId(), 0);
  }
  const FGridPoint original(1, 2, 7, "seven");
  const FGridPoint kept(original, CString(), 0);
  EXPECT_EQ(kept.GetId(), 7);
  EXPECT_EQ(kept.GetName(), "seven");
  const FGridPoint renamed(original, "eight", 8);
  EXPECT_EQ(renamed.GetId(), 8);
  EXPECT_EQ(renamed.GetName(), "eight");
}

TEST(GridPoint, Texts) {
  StartedRun started;
  EXPECT_EQ(FGridPoint(512.5, 198).Format(), "E:512.50 N:198.00");
  EXPECT_EQ(FGridPoint(-3.256, 0).Format(), "E:-3.26 N:0.00");
  // Each coordinate is tested by itself, so the defined northing still prints.
  EXPECT_EQ(FGridPoint(kUndefinedDecCoordinate, 1).Format(), "E:null N:1.00");
  EXPECT_EQ(StrDescribeGridPoint(FGridPoint(1, 2)), "(E:1.00 N:2.00)");

  EXPECT_EQ(FGridPoint(512.5, 198).FormatCSV(""), "513,198");
  EXPECT_EQ(FGridPoint(-0.5, 0.49).FormatCSV(""), "-1,0");
  // Each number is padded by the picture separately, so the picture sets the width of one
  // coordinate, not of the pair.
  EXPECT_EQ(FGridPoint(7, 42).FormatCSV("000"), "007,042");
  // The picture is eight characters wide, so the four-letter word gets two blanks on each side.
  EXPECT_EQ(FGridPoint().FormatCSV("99999990"), "  null  ");
}

// A buffer positioned at the start of the bytes another buffer wrote.
std::unique_ptr<FBuffer> ReadBack(const FBuffer& written) {
  // The new buffer is exactly as long as what was written, so reading one field too many fails
  // instead of finding spare bytes.
  auto buffer = std::make_unique<FBuffer>(written.GetPosition());
  std::memcpy(buffer->GetData(), written.GetData(), static_cast<std::size_t>(written.GetPosition()));
  return buffer;
}

class GridPointRecord : public ::testing::Test {
 protected:
  GridPointRecord() {
    started.app.SetDictionary(std::make_unique<FDictionary>());
    FDictionary* dictionary = started.app.GetDictionary();
    FFieldList* swapped = dictionary->MakeFieldList("swapped");
    // The northing comes first and a field unknown to the point stands in the middle, so code that
    // assumed a fixed order or only two fields would fail the round trip.
    swapped->Append(FFieldItem(4, "north", kKindDouble, 0));
    swapped->Append(FFieldItem(9, "extra", kKindInt, 0));
    swapped->Append(FFieldItem(3, "east", kKindDouble, 0));
    dictionary->AddFormat(swapped);
  }
  StartedRun started;
};

TEST_F(GridPointRecord, RoundTripsInTheFormatsOrder) {
  FBuffer out(64);
  ASSERT_EQ(FGridPoint(1.5, -2.25).Assign(&out, "gridpoint"), 1);
  // Two doubles of 8 bytes each.
  ASSERT_EQ(out.GetPosition(), 16);
  double east = 0;
  std::memcpy(&east, out.GetData(), 8);
  EXPECT_EQ(east, 1.5);

  FBuffer swapped(64);
  ASSERT_EQ(FGridPoint(1.5, -2.25).Assign(&swapped, "swapped"), 1);
  // The unknown int field still takes its 4 bytes: 8 + 4 + 8 = 20.
  ASSERT_EQ(swapped.GetPosition(), 20);
  double first = 0;
  std::memcpy(&first, swapped.GetData(), 8);
  EXPECT_EQ(first, -2.25);  // the northing comes first

  auto in = ReadBack(swapped);
  // Starting from (9, 9) shows that both coordinates really come from the buffer, while the name,
  // which the record does not carry, must survive.
  FGridPoint read(9, 9, 3, "kept");
  ASSERT_EQ(read.Extract(in.get(), "swapped"), 1);
  EXPECT_EQ(in->GetPosition(), 20);
  EXPECT_EQ(read.GetX(), 1.5);
  EXPECT_EQ(read.GetY(), -2.25);
  EXPECT_EQ(read.GetName(), "kept");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(GridPointRecord, FailuresAreLogicErrors) {
  FBuffer roomy(64);
  EXPECT_EQ(FGridPoint(1, 2).Assign(&roomy, "no such"), 0);
  // Twelve bytes have room for the easting but not for the northing as well, so the failure is
  // reported at the northing's site, E003.
  FBuffer tooShort(12);
  EXPECT_EQ(FGridPoint(1, 2).Assign(&tooShort, "gridpoint"), 0);
  // Four bytes cannot hold even the first double, so this one fails at the easting's site, E002.
  FBuffer empty(4);
  EXPECT_EQ(FGridPoint(1, 2).Assign(&empty, "gridpoint"), 0);
  FGridPoint read;
  EXPECT_EQ(read.Extract(&roomy, "no such"), 0);
  FBuffer oneDouble(12);
  oneDouble.WriteDouble(6.5);
  // Only the 8 written bytes are copied, so the easting can be read and the northing cannot.
  auto in = ReadBack(oneDouble);
  EXPECT_EQ(read.Extract(in.get(), "gridpoint"), 0);
  EXPECT_EQ(read.GetX(), 6.5);  // what was read before the failure stays
  FBuffer nothing(4);
  EXPECT_EQ(read.Extract(&nothing, "gridpoint"), 0);
  const auto texts = BoxTexts();
  // Each of the six failing calls above reports once, and the texts stand in the order of the
  // calls.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'GrdPnt:Assgn:E001'");
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'GrdPnt:Assgn:E003'");
  EXPECT_EQ(texts[2], "E0501  Logic error detected at: 'GrdPnt:Assgn:E002'");
  EXPECT_EQ(texts[3], "E0501  Logic error detected at: 'GrdPnt:Extr:E001'");
  EXPECT_EQ(texts[4], "E0501  Logic error detected at: 'GrdPnt:Extr:E003'");
  EXPECT_EQ(texts[5], "E0501  Logic error detected at: 'GrdPnt:Extr:E002'");
}

TEST(GridPointRecordWithoutDictionary, GivesZeroSilently) {
  // No dictionary is set here, unlike in the fixture, and the position staying at 0 shows that no
  // byte was written.
  StartedRun started;
  FBuffer buffer(64);
  EXPECT_EQ(FGridPoint(1, 2).Assign(&buffer, "gridpoint"), 0);
  EXPECT_EQ(buffer.GetPosition(), 0);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(GridpointList, AddsCopiesAndNamedUndefinedPoints) {
  FGridpointList list("boundary");
  EXPECT_EQ(list.GetItem().GetName(), "boundary");
  // An undefined point without a name is not added; the next one is kept because it is named
  // "gap".
  list.AddPoint(FGridPoint());
  EXPECT_TRUE(list.IsEmpty());
  list.AddPoint(FGridPoint(kUndefinedDecCoordinate, 0, 0, "gap"));
  // The second argument replaces the identifier, so the stored copy has 9 instead of 5 but is
  // still called "one".
  list.AddPoint(FGridPoint(1, 1, 5, "one"), 9);
  list.AddPointAtHead(FGridPoint(0, 0, 4, "zero"));
  ASSERT_EQ(list.GetPointCount(), 3);
  EXPECT_EQ(list.GetHead().GetName(), "zero");
  EXPECT_EQ(list.GetHead().GetId(), 4);
  EXPECT_EQ(list.GetAt(1).GetName(), "gap");
  EXPECT_TRUE(list.GetAt(1).IsUndefined());
  EXPECT_EQ(list.GetTail().GetId(), 9);
  EXPECT_EQ(list.GetTail().GetName(), "one");
  EXPECT_TRUE(list.GetAt(-1).IsUndefined());
  EXPECT_TRUE(list.GetAt(3).IsUndefined());
  // Index 2 is the last of three points, so the segment has a start and no end; it does not wrap
  // to the head.
  const FGridLine segment = list.GetSegment(2);
  EXPECT_EQ(segment.GetStartPoint().GetName(), "one");
  EXPECT_TRUE(segment.GetName().IsEmpty());
  EXPECT_TRUE(segment.GetEnd().IsUndefined());
  EXPECT_EQ(list.GetLastSegment().GetStartPoint().GetName(), "gap");
  EXPECT_EQ(list.GetChord().GetStartPoint().GetName(), "zero");
  EXPECT_EQ(list.GetChord().GetEndPoint().GetName(), "one");
  FGridpointList single;
  single.AddPoint(FGridPoint(1, 1));
  // One point is not enough for a line, so both the chord and the last segment come back without
  // even a start.
  EXPECT_FALSE(single.GetChord().HasBothEnds());
  EXPECT_FALSE(single.GetChord().GetStart().IsDefined());
  EXPECT_FALSE(single.GetLastSegment().GetStart().IsDefined());
  FGridpointList empty;
  EXPECT_TRUE(empty.GetHead().IsUndefined());
  EXPECT_TRUE(empty.GetTail().IsUndefined());
}

TEST(GridpointList, CursorsStandInAnUndefinedPointAndInsertCopies) {
  FGridpointList list;
  list.AddPoint(FGridPoint(1, 1));
  list.AddPoint(FGridPoint(3, 3));
  FGridpointCursor cursor(&list);
  // A new cursor stands before the first element, and Get hands out an undefined point there, so
  // callers need no null test.
  EXPECT_TRUE(cursor.Get()->IsUndefined());
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.Get(), list.PointAt(0));  // the element itself, not a copy
  cursor.Next();
  EXPECT_FALSE(cursor.Next());
  cursor.Get()->SetXY(5, 5);
  EXPECT_TRUE(cursor.Get()->IsUndefined());

  FGridpointUpdator updator(&list);
  ASSERT_TRUE(updator.InsertCopyBefore(FGridPoint(0, 0)));  // off the list: at the head
  // The insertion left the updator off the list, so three steps over 0, 1, 3 bring it to the last
  // element.
  updator.Next();
  updator.Next();
  updator.Next();
  ASSERT_EQ(updator.Get()->GetX(), 3);
  FGridPoint two(2, 2);
  ASSERT_TRUE(updator.InsertCopyBefore(two));
  EXPECT_EQ(updator.Get()->GetX(), 3);  // still on its element
  ASSERT_EQ(list.GetPointCount(), 4);
  // The x values equal their indexes only if both insertions went to the right places.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.GetAt(i).GetX(), i);
  // The list holds its own copy, so it does not depend on the lifetime of the local point.
  EXPECT_NE(list.PointAt(2), &two);
}

}  // namespace
