/*
 * Exercises grid polylines from segments and parts through the record field and trace output to
 * the shape operations, along with the polygon made from a box. The helpers build a polyline from
 * coordinate pairs, turn one back into pairs for comparison, and put literal bytes into a buffer.
 * Tests that expect error reports hold a StartedRun for their whole body and read the texts
 * through BoxTexts; tests that count log lines hold a LoggedRun instead. Reports pile up until
 * they are forgotten, so a check for no reports has to come before the calls that are meant to
 * fail.
 */
#include "geo/grid_polyline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/test_block_files.h"
#include "foundation/value_kinds.h"
#include "geo/grid_box.h"
#include "messages/test_run.h"
#include "platform/testing/harness.h"

namespace {

FGridPolyline Polyline(std::initializer_list<std::pair<double, double>> points) {
  FGridPolyline polyline;
  // FALSE keeps repeated points, which the blend test needs for its three points at the same
  // place.
  for (const auto& [x, y] : points) polyline.AddPoint(FGridPoint(x, y), FALSE);
  return polyline;
}

// Only coordinates survive the conversion, so a test that cares about names or ids has to check
// them separately.
std::vector<std::pair<double, double>> Points(const FDecPolyline& polyline) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < polyline.GetCount(); ++i) points.emplace_back(polyline.GetAt(i).GetX(), polyline.GetAt(i).GetY());
  return points;
}

using Pts = std::vector<std::pair<double, double>>;

// A buffer positioned at the start of the given bytes, for reading.
std::unique_ptr<FBuffer> Reading(const std::string& bytes) {
  // The buffer is exactly as long as the bytes, so a length field that claims more than was given
  // runs into the check of the remaining bytes.
  auto buffer = std::make_unique<FBuffer>(static_cast<int>(bytes.size()));
  std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
  return buffer;
}

TEST(GridPolyline, SegmentsPartsAndBounds) {
  const FGridPolyline three = Polyline({{0, 0}, {10, 0}, {10, 10}});
  // Three points have two drawn legs, so index 2 is the closing one from (10, 10) back to (0, 0).
  // The open variant at the same index does not wrap and has no end.
  const FGridLine closing = three.GetSegment(2);
  EXPECT_EQ(closing.GetStart().GetX(), 10);
  EXPECT_EQ(closing.GetEnd().GetY(), 0);
  EXPECT_EQ(closing.GetEnd().GetX(), 0);
  EXPECT_TRUE(three.GetOpenSegment(2).GetEnd().IsUndefined());
  EXPECT_EQ(three.GetLastSegment().GetStart().GetX(), 10);
  EXPECT_EQ(three.GetFirstSegment().GetEnd().GetX(), 10);
  // Negative indices wrap as well: -1 stands for the last point, (10, 10).
  EXPECT_EQ(three.GetSegment(-1).GetStart().GetY(), 10);
  EXPECT_EQ(three.GetSegment(2147483647).GetStart().GetX(), 10);  // 2147483647 % 3 is 1
  EXPECT_EQ(three.GetSegment(2147483647).GetEnd().GetY(), 10);
  EXPECT_FALSE(three.GetOpenSegment(2147483647).HasBothEnds());
  const FGridPolyline one = Polyline({{1, 1}});
  // One point cannot form a segment, not even by wrapping round to itself.
  EXPECT_FALSE(one.GetSegment(0).HasBothEnds());
  EXPECT_FALSE(one.GetOpenSegment(0).GetStart().IsDefined());
  EXPECT_TRUE(FGridPolyline().GetAtWrapped(3).IsUndefined());
  EXPECT_EQ(three.GetAtWrapped(-1).GetY(), 10);
  // The second argument is a count, and the range is cut off at the ends instead of wrapping: two
  // points from -1 cover -1 and 0, which leaves only (0, 0). The largest int as count checks that
  // start plus count does not overflow.
  EXPECT_EQ(Points(three.GetPart(1, 5)), (Pts{{10, 0}, {10, 10}}));
  EXPECT_EQ(Points(three.GetPart(-1, 2)), (Pts{{0, 0}}));
  EXPECT_EQ(Points(three.GetPart(2, 2147483647)), (Pts{{10, 10}}));

  EXPECT_TRUE(FGridPolyline().GetBounds(5).IsUndefined());
  const FGridRect bounds = three.GetBounds(0);
  EXPECT_EQ(bounds.Left(), 0);
  EXPECT_EQ(bounds.Top(), 10);
  // The margin moves all four sides outward, so 0 to 10 on each axis becomes -10 to 20.
  const FGridRect grown = three.GetBounds(10);
  EXPECT_EQ(grown.Left(), -10);
  EXPECT_EQ(grown.Top(), 20);
  EXPECT_EQ(grown.Right(), 20);
  EXPECT_EQ(grown.Bottom(), -10);

  FGridPolyline named(FGridLine(FGridPoint(1, 2), FGridPoint(3, 4), "leg"), CString());
  EXPECT_EQ(named.GetName(), "leg");
  EXPECT_EQ(named.GetCount(), 2);
  // Assigning a point replaces the two points of the leg with that one. The two removals that
  // follow take it off and then meet an empty polyline, which yields an undefined point.
  named = FGridPoint(5, 5);
  EXPECT_EQ(named.GetCount(), 1);
  EXPECT_EQ(named.RemoveTail().GetX(), 5);
  EXPECT_TRUE(named.RemoveTail().IsUndefined());
}

TEST(GridPolylineRecord, RoundTripsAndChecksItsLength) {
  StartedRun started;
  FGridPolyline empty;
  // The 8 bytes are L itself and a run count of 0. L does not include its own four bytes, so it is
  // stored as 4.
  EXPECT_EQ(empty.GetBufferLength(kKindGridPolyline), 8);
  FBuffer out(64);
  ASSERT_EQ(empty.AssignTo(&out, kKindGridPolyline), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetData()), 8), Le32({4, 0}));
  // The target starts with a point, a name and an id so that the checks can show that an empty
  // polyline read from the field clears all three.
  FGridPolyline read(Polyline({{1, 1}}), "old");
  read.SetId(3);
  auto in = Reading(Le32({4, 0}));
  ASSERT_EQ(read.ExtractFrom(in.get(), kKindGridPolyline), 1);
  EXPECT_EQ(read.GetCount(), 0);
  EXPECT_EQ(read.GetId(), 0);
  EXPECT_TRUE(read.GetName().IsEmpty());

  // L = 0 leaves everything as it was.
  FGridPolyline kept(Polyline({{1, 1}}), "kept");
  auto zero = Reading(Le32({0}));
  ASSERT_EQ(kept.ExtractFrom(zero.get(), kKindGridPolyline), 1);
  EXPECT_EQ(kept.GetName(), "kept");
  EXPECT_EQ(kept.GetCount(), 1);

  // The x difference 100000 does not fit 16 bits: two runs.
  const FGridPolyline far = Polyline({{0.4, 0.6}, {100000.2, 0}});
  FBuffer field(64);
  ASSERT_EQ(far.AssignTo(&field, kKindGridPolyline), 1);
  EXPECT_EQ(field.GetPosition(), far.GetBufferLength(kKindGridPolyline));
  // L is 28: four bytes for the run count 2, then twelve for each run, made of the point count 1
  // and the x and y of its first point. The coordinates are stored as whole numbers, so 0.4, 0.6
  // and 100000.2 become 0, 1 and 100000.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(field.GetData()), 32), Le32({28, 2, 1, 0, 1, 1, 100000, 0}));
  // The extra value 77 stands for whatever follows the field in a record; the read has to stop at
  // 32 and leave it alone.
  auto back = Reading(std::string(reinterpret_cast<const char*>(field.GetData()), 32) + Le32({77}));
  FGridPolyline again;
  ASSERT_EQ(again.ExtractFrom(back.get(), kKindGridPolyline), 1);
  EXPECT_EQ(Points(again), (Pts{{0, 1}, {100000, 0}}));
  EXPECT_EQ(back->GetPosition(), 32);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(GridPolylineRecord, CorruptFieldsAreReported) {
  StartedRun started;
  // The position tells how far the read came: 0 when L itself could not be read, 4 when L was
  // refused, and 4 + L once the field's bytes were skipped, even though their content was bad.
  struct Case {
    std::string bytes;
    const char* site;
    int positionAfter;
  };
  // In the case with L = 20 and one run of one point, the two counts and the coordinates use only
  // 16 bytes. In the case with L = 8 and two points, the two counts use up all 8, so the 5 and 6
  // behind them must not be taken as coordinates.
  const std::vector<Case> cases = {
      {"\xFF\xFF\xFF\xFF", "GridPoly:ExtrFrm:E001B", 4},
      {"\x01\x00", "GridPoly:ExtrFrm:E001A", 0},
      {Le32({1000, 1}), "GridPoly:ExtrFrm:E002", 4},                            // L past the buffer
      {Le32({20, 1, 1, 5, 6}) + Le32({99}), "GridPoly:ExtrFrm:E002", 24},        // runs shorter than L
      {Le32({8, 2, 2, 5, 6}) + std::string(4, '\0'), "GridPoly:ExtrFrm:E002", 12},  // runs past L
      {Le32({8, 5, 0}), "GridPoly:ExtrFrm:E002", 12},                           // a run of no points
      // A run from an undefined point, reported once, by the field.
      {Le32({20, 2, 2, static_cast<LONG>(0x80000001u), 0}) + std::string("\x01\x00\x01\x00", 4),
       "GridPoly:ExtrFrm:E002", 24},
  };
  for (const Case& c : cases) {
    // Each case starts without earlier boxes, so the single text expected below can only come from
    // that case.
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    started.app.ClearLastErrorSite();
    auto in = Reading(c.bytes);
    FGridPolyline polyline;
    EXPECT_EQ(polyline.ExtractFrom(in.get(), kKindGridPolyline), 0) << c.site;
    EXPECT_EQ(in->GetPosition(), c.positionAfter) << c.site;
    const auto texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u) << c.site;
    EXPECT_NE(texts[0].find(c.site), std::string::npos) << texts[0];
  }
  platform::testing::ResetHarness();
  messages_testing::CurrentTestRun().ForgetBoxes();
  FGridPolyline polyline;
  FBuffer buffer(64);
  // Kind 9 is refused by all three functions before anything is read from or written to the
  // buffer.
  EXPECT_EQ(polyline.GetBufferLength(9), 0);
  EXPECT_EQ(polyline.AssignTo(&buffer, 9), 0);
  EXPECT_EQ(polyline.ExtractFrom(&buffer, 9), 0);
  // Two bytes cannot hold L, so the first write fails. Six bytes take L but leave only two for the
  // four-byte run count, so the second failure comes from the packed points.
  FBuffer tiny(2);
  EXPECT_EQ(polyline.AssignTo(&tiny, kKindGridPolyline), 0);
  FBuffer small(6);
  EXPECT_EQ(polyline.AssignTo(&small, kKindGridPolyline), 0);
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'GridPoly:GetBufLen:E001'");
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'GridPoly:AssgnTo:E001'");
  EXPECT_EQ(texts[2], "E0501  Logic error detected at: 'GridPoly:ExtrFrm:E001'");
  EXPECT_EQ(texts[3], "E0501  Logic error detected at: 'GridPoly:AssgnTo:E002'");
  EXPECT_EQ(texts[4], "E0501  Logic error detected at: 'GridPoly:AssgnTo:E003'");
}

TEST(GridPolylineTrace, FirstAndLastEightPoints) {
  messages_testing::LoggedRun logged;
  FGridPolyline twenty("track");
  for (int i = 0; i < 20; ++i) twenty.AddPoint(FGridPoint(i, 0), FALSE);
  EXPECT_EQ(twenty.AddDetail("detail"), "detail");
  const auto lines = logged.LogLines();
  ASSERT_EQ(lines.size(), 18u);  // "start", the summary, sixteen points
  EXPECT_NE(lines[1].find("'track'' V: [20] [1.00000000]"), std::string::npos) << lines[1];
  EXPECT_NE(lines[9].find("[7] (E:7.00 N:0.00)"), std::string::npos) << lines[9];
  EXPECT_NE(lines[10].find("[12] (E:12.00 N:0.00)"), std::string::npos) << lines[10];
}

TEST(GridPolylineTrace, PointsToTheLog) {
  messages_testing::LoggedRun second;
  EXPECT_EQ(Polyline({{1, 2}, {3, 4}}).LogPoints("points"), "2 points");
  const auto logLines = second.LogLines();
  ASSERT_EQ(logLines.size(), 3u);
  // The points begin at index 1, behind the opening line of the log.
  EXPECT_EQ(logLines[1], "E:1.00 N:2.00");
}

TEST(GridPolylineOperations, RangesSplitsAndSnaps) {
  const FGridPolyline ring = Polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  FGridPolyline range;
  range.AddRange(ring, 3, 1);
  EXPECT_EQ(Points(range), (Pts{{3, 0}, {4, 0}, {0, 0}, {1, 0}}));
  FGridPolyline set(Polyline({{9, 9}}), "named");
  // Only the points are replaced; the name of the target stays.
  set.SetPoints(ring, TRUE);
  EXPECT_EQ(set.GetCount(), 5);
  EXPECT_EQ(set.GetName(), "named");

  const FGridPolyline line = Polyline({{0, 0}, {10, 0}, {20, 0}});
  FGridPolyline first;
  FGridPolyline second;
  EXPECT_TRUE(line.SplitAt(first, second, FGridPoint(15, 0)));
  EXPECT_EQ(Points(first), (Pts{{0, 0}, {10, 0}}));
  EXPECT_EQ(Points(second), (Pts{{20, 0}}));
  FGridPolyline whole;
  FGridPolyline rest;
  // A distance of 0.05 counts as near the first vertex, so the line is not cut: all of it goes to
  // the second argument and the first stays empty.
  EXPECT_TRUE(line.SplitAt(rest, whole, FGridPoint(0.05, 0)));
  EXPECT_EQ(whole.GetCount(), 3);
  EXPECT_EQ(rest.GetCount(), 0);
  FGridPolyline off;
  FGridPolyline none;
  EXPECT_FALSE(line.SplitAt(off, none, FGridPoint(15, 5)));
  EXPECT_EQ(Points(off), (Pts{{0, 0}, {10, 0}}));
  EXPECT_EQ(none.GetCount(), 0);

  // The point is 0.05 off the line and the tolerance is 0.1, so it drops onto the line at the same
  // x.
  const FGridPoint snapped = line.SnapPoint(FGridPoint(15, 0.05), 0.1);
  EXPECT_NEAR(snapped.GetX(), 15, 1e-6);
  EXPECT_NEAR(snapped.GetY(), 0, 1e-6);
  EXPECT_TRUE(line.SnapPoint(FGridPoint(15, 1), 0.1).IsUndefined());
  // This point lies on the continuation of the line, but the bounds grown by 0.1 end at x = 20.1.
  EXPECT_TRUE(line.SnapPoint(FGridPoint(50, 0), 0.1).IsUndefined());
}

TEST(GridPolylineOperations, Blends) {
  StartedRun started;
  const FGridPolyline zeros = Polyline({{0, 0}, {0, 0}, {0, 0}});
  const FGridPolyline tens = Polyline({{10, 10}, {10, 10}, {10, 10}});
  // With constant inputs the results show the weights directly: 0/2, 1/2 and 2/2 of 10.
  EXPECT_EQ(Points(zeros.GetMerged(tens)), (Pts{{0, 0}, {5, 5}, {10, 10}}));
  // One point each: the blend is this polyline's point, not (0, 0).
  EXPECT_EQ(Points(Polyline({{3, 4}}).GetMerged(Polyline({{7, 8}}))), (Pts{{3, 4}}));
  EXPECT_TRUE(BoxTexts().empty());
  // Unequal counts give an empty polyline and one report instead of a blend of the shorter length.
  EXPECT_EQ(zeros.GetMerged(Polyline({{1, 1}})).GetCount(), 0);
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'GridPoly:GetMrge:E001'");
}

TEST(GridPolylineOperations, LinesStepIntoPoints) {
  StartedRun started;
  FGridPolyline polyline;
  FGridLine(FGridPoint(0, 0), FGridPoint(10, 0)).ExtendPolyline(polyline, 2, FALSE);
  EXPECT_EQ(Points(polyline), (Pts{{0, 0}, {5, 0}, {10, 0}}));
  FGridLine(FGridPoint(10, 0), FGridPoint(20, 0)).ExtendPolyline(polyline, 2, FALSE);
  EXPECT_EQ(Points(polyline), (Pts{{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}}));
  // A line without length steps onto the same point each time, and the repeats are dropped. The
  // point that stays is the line's start, which the name shows, since the end has none.
  FGridLine(FGridPoint(3, 3, 7, "tp"), FGridPoint(3, 3)).ExtendPolyline(polyline, 3, TRUE);
  EXPECT_EQ(Points(polyline), (Pts{{3, 3}}));
  EXPECT_EQ(polyline.GetAt(0).GetName(), "tp");
  EXPECT_TRUE(BoxTexts().empty());
  // Clearing comes before the check of the step count, so the refused call still empties the
  // polyline.
  FGridLine(FGridPoint(0, 0), FGridPoint(10, 0)).ExtendPolyline(polyline, -1, TRUE);
  EXPECT_EQ(polyline.GetCount(), 0);
  // Zero steps add the start alone, which is 10 short of the end and therefore brings the second
  // report.
  FGridLine(FGridPoint(0, 0), FGridPoint(10, 0)).ExtendPolyline(polyline, 0, FALSE);
  EXPECT_EQ(Points(polyline), (Pts{{0, 0}}));
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'GrdLine:ExtPoly:E001'");
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'GrdLine:ExtPoly:E002'");
}

TEST(GridPolylineOperations, BoxesBecomePolygons) {
  const FGridPolygon polygon = FGridBox(FGridPoint(0, 0), FGridPoint(10, 0), 2, 3).GetPolygon();
  ASSERT_EQ(polygon.GetCount(), 4);
  // The line runs towards growing x, so its left is the side of larger y: the width 2 puts one
  // edge at y = 2 and the width 3 puts the other at y = -3.
  const Pts expected{{0, 2}, {10, 2}, {10, -3}, {0, -3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(polygon.GetAt(i).GetX(), expected[static_cast<std::size_t>(i)].first, 1e-6);
    EXPECT_NEAR(polygon.GetAt(i).GetY(), expected[static_cast<std::size_t>(i)].second, 1e-6);
  }
  EXPECT_TRUE(polygon.Contains(FGridPoint(5, 0)));
  // The box reaches 3 only on the right of its line; on this side it ends at y = 2.
  EXPECT_FALSE(polygon.Contains(FGridPoint(5, 3)));
}

}  // namespace
