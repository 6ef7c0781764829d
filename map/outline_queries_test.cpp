// Outline queries: the inside test's ray rules, labels near a point, rectangles and polylines
// inside, crossings and their order, the outline as a polyline and as named segments.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "drawing/test_drawings.h"
#include "drawing/test_outlines.h"
#include "drawing/test_zones.h"
#include "foundation/mutex_lock.h"
#include "geo/gridpoint_list.h"
#include "map/test_drawing_document.h"

namespace {

// The square with a notch cut up from its south side to a vertex at (500, 500), where the
// outline arrives heading north and leaves heading south.
std::unique_ptr<FDrawingEntity> NotchedSquare() {
  // The first point is repeated to close the path. The notch narrows upwards: at y = 100 it spans
  // x from 420 to 580, at y = 500 only the vertex is left.
  return Path({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {600, 0}, {500, 500}, {400, 0}, {0, 0}});
}

// Rounds to whole units and keeps the list's order, so comparing the strings also checks the order
// of crossings and the absence of repeats.
std::vector<std::string> CrossingPoints(const FGridpointList& list) {
  std::vector<std::string> points;
  for (int i = 0; i < list.GetPointCount(); ++i) {
    const FGridPoint p = list.GetAt(i);
    points.push_back(std::to_string(static_cast<int>(std::lround(p.GetX()))) + "," +
                     std::to_string(static_cast<int>(std::lround(p.GetY()))));
  }
  return points;
}

TEST(OutlineQueries, ContainsPointCountsTheRayByTheVertexRules) {
  // Declared first and so destroyed last, after every entity the test makes.
  DrawingApplication started;
  const auto square = SquareOutline();
  const auto notched = NotchedSquare();
  // A diamond whose west vertex lies on the ray: the outline passes on through it.
  const auto diamond = Path({{0, 500}, {500, 1000}, {1000, 500}, {500, 0}, {0, 500}});
  // Half a disc over the line from (-1000, 0) to (1000, 0), closed by an anticlockwise arc.
  auto half = Path({{-1000, 0}, {1000, 0}});
  // FALSE makes the arc anticlockwise, so from (1000, 0) it passes over the top at (0, 1000) and
  // not below the line.
  half->AddArcTo(FGridPoint(-1000, 0), FGridPoint(0, 0), 1000, FALSE);
  struct Case {
    const FDrawingEntity* entity;
    double x, y;
    bool inside;
    const char* what;
  };
  // The ray runs west and an odd count means inside. From (800, 500) in the notched square, the
  // vertex where the outline turns back must not change the parity, leaving the west side to count
  // once. In the diamond the west vertex is passed through and has to count exactly once, although
  // two edges meet there. The point (900, 900) is about 1273 from the arc's centre, beyond the
  // radius of 1000.
  const Case cases[] = {
      {square.get(), 500, 500, true, "centre"},
      {square.get(), 1000.5, 500, false, "just outside the east side"},
      {square.get(), -0.5, 500, false, "outside the bounds"},
      {square.get(), 500, 1000, true, "on the north edge"},
      {square.get(), 500, 0, true, "on the south edge"},
      {notched.get(), 800, 500, true, "ray through a vertex where the outline turns back"},
      {notched.get(), 450, 100, false, "in the notch"},
      {notched.get(), 700, 300, true, "east of the notch"},
      {diamond.get(), 800, 500, true, "ray through a vertex the outline passes"},
      {diamond.get(), 100, 900, false, "in the bounds, off the diamond"},
      {half.get(), 0, 500, true, "under the arc"},
      {half.get(), 0, 999, true, "just under the arc's top"},
      {half.get(), 900, 900, false, "beyond the arc, in the bounds"},
  };
  // The answer is compared with TRUE itself, so another nonzero value would fail.
  for (const Case& c : cases)
    EXPECT_EQ(c.entity->ContainsPoint(FGridPoint(c.x, c.y)), c.inside ? TRUE : FALSE) << c.what;
}

TEST(OutlineQueries, APointInACircleIsInsideWhateverTheOutlineSays) {
  DrawingApplication started;
  auto entity = SquareOutline();
  entity->AddCircle(FGridPoint(2000, 500), 300);
  EXPECT_TRUE(entity->ContainsPoint(FGridPoint(2000, 500)));
  // An offset of 212 both ways is 299.8 from the centre, just within the radius of 300. The point
  // at x = 1500 lies in neither the circle nor the square.
  EXPECT_TRUE(entity->ContainsPoint(FGridPoint(2212, 712)));
  EXPECT_FALSE(entity->ContainsPoint(FGridPoint(1500, 500)));
  EXPECT_TRUE(entity->ContainsPoint(FGridPoint(500, 500)));
}

TEST(OutlineQueries, LabelsNearAPointCountOnlyWithinTheBoundsAndChildrenCount) {
  DrawingApplication started;
  auto parent = SquareOutline();
  parent->AddLabel(FGridPoint(1000, 500));
  EXPECT_TRUE(parent->HasLabelNear(FGridPoint(995, 500), 10));
  // The label is only 5 away and the radius is 1000, but the point lies outside the bounds, so the
  // answer is no.
  EXPECT_FALSE(parent->HasLabelNear(FGridPoint(1005, 500), 1000));
  EXPECT_FALSE(parent->HasLabelNear(FGridPoint(500, 500), 10));
  auto* child = AddChildEntity(parent.get(), 4, "inner");
  child->SetParent(parent.get());
  // The polyline gives the child an extent from 100 to 900 that takes in its label; without it the
  // bounds rule could rule the label out.
  child->AddPolyline(Polyline({{100, 100}, {100, 900}, {900, 900}}), FALSE);
  child->AddLabel(FGridPoint(500, 500));
  EXPECT_TRUE(parent->HasLabelNear(FGridPoint(500, 505), 10));

  TestDrawings layer;
  EXPECT_FALSE(layer.HasLabelNear(FGridPoint(500, 505), 10));
  // The unique pointer gives up the entity here, and the test does not touch parent or child
  // again.
  layer.GetEntities().Add(parent.release());
  EXPECT_TRUE(layer.HasLabelNear(FGridPoint(500, 505), 10));
  EXPECT_FALSE(layer.HasLabelNear(FGridPoint(300, 300), 10));
}

TEST(OutlineQueries, RectanglesAndPolylinesInside) {
  DrawingApplication started;
  const auto notched = NotchedSquare();
  // The rectangle stays above y = 600, clear of the notch's tip at 500.
  EXPECT_TRUE(notched->ContainsRect(FGridRect(FGridPoint(100, 900), FGridPoint(900, 600))));
  // Every corner inside, but the south side crosses the notch.
  EXPECT_FALSE(notched->ContainsRect(FGridRect(FGridPoint(300, 300), FGridPoint(700, 100))));
  EXPECT_FALSE(notched->ContainsRect(FGridRect(FGridPoint(400, 900), FGridPoint(1200, 600))));

  const FGridPolyline outside = Polyline({{-50, -50}, {2000, 2000}});
  // FALSE leaves the two end points untested. This polyline has no others, so it passes although
  // both ends are outside; TRUE tests the ends as well. In the two lines further down, the middle
  // point alone decides.
  EXPECT_TRUE(notched->ContainsPolylinePoints(outside, FALSE));
  EXPECT_FALSE(notched->ContainsPolylinePoints(outside, TRUE));
  EXPECT_TRUE(notched->ContainsPolylinePoints(Polyline({{-50, -50}, {200, 200}, {-50, 2000}}), FALSE));
  EXPECT_FALSE(notched->ContainsPolylinePoints(Polyline({{-50, -50}, {450, 100}, {-50, 2000}}), FALSE));
}

TEST(OutlineQueries, CrossingsWithALineComeInOrderWithoutRepeats) {
  DrawingApplication started;
  auto entity = SquareOutline();
  entity->AddCircle(FGridPoint(500, 500), 200);
  FGridpointList across;
  entity->CrossingsWithLine(FGridLine(FGridPoint(1100, 500), FGridPoint(-100, 500)), across);
  // The order follows the line from its start in the east: the square's side, the circle at 500 +
  // 200 and 500 - 200, then the other side.
  EXPECT_EQ(CrossingPoints(across), (std::vector<std::string>{"1000,500", "700,500", "300,500", "0,500"}));

  // Through two corners where two edges each meet the line.
  FGridpointList diagonal;
  entity->CrossingsWithLine(FGridLine(FGridPoint(-100, -100), FGridPoint(1100, 1100)), diagonal);
  // The circle is met at 500 plus and minus 200 / √2, about 141.4, which gives 359 and 641. Each
  // corner appears once although two edges meet there.
  EXPECT_EQ(CrossingPoints(diagonal), (std::vector<std::string>{"0,0", "359,359", "641,641", "1000,1000"}));

  // Only touching the bounds, at a corner of the outline.
  FGridpointList touching;
  entity->CrossingsWithLine(FGridLine(FGridPoint(1000, 1200), FGridPoint(1000, 1000)), touching);
  EXPECT_EQ(CrossingPoints(touching), (std::vector<std::string>{"1000,1000"}));
  FGridpointList away;
  entity->CrossingsWithLine(FGridLine(FGridPoint(1001, 1200), FGridPoint(1001, 1001)), away);
  EXPECT_EQ(away.GetPointCount(), 0);

  FGridpointList segments;
  entity->CrossingsWithPolyline(Polyline({{-100, 500}, {500, 500}, {500, 1100}}), segments);
  // Crossings come segment by segment. The bend at (500, 500) is the circle's centre and crosses
  // nothing.
  EXPECT_EQ(CrossingPoints(segments), (std::vector<std::string>{"0,500", "300,500", "500,700", "500,1000"}));

  // Arcs of the outline give their crossings too.
  auto half = Path({{-1000, 0}, {1000, 0}});
  half->AddArcTo(FGridPoint(-1000, 0), FGridPoint(0, 0), 1000, FALSE);
  FGridpointList overArc;
  half->CrossingsWithLine(FGridLine(FGridPoint(0, 500), FGridPoint(0, 2000)), overArc);
  EXPECT_EQ(CrossingPoints(overArc), (std::vector<std::string>{"0,1000"}));
}

TEST(OutlineQueries, CrossingsWithArcsAndCirclesComeInOrderAlongThem) {
  DrawingApplication started;
  const auto square = SquareOutline();
  const FGridCircle circle(FGridPoint(500, 500), 600);
  FGridpointList round;
  square->CrossingsWithCircle(circle, round);
  // The circle leaves each side at 500 plus and minus the root of 600² - 500², about 331.7, so at
  // 832 and 168. The order runs anticlockwise starting from due east.
  EXPECT_EQ(CrossingPoints(round), (std::vector<std::string>{"1000,832", "832,1000", "168,1000", "0,832", "0,168", "168,0",
                                                      "832,0", "1000,168"}));

  // Clockwise from north through east to south.
  const FGridArc east(FGridLine(FGridPoint(500, 1100), FGridPoint(500, -100)), circle, kArcClockwise);
  FGridpointList along;
  square->CrossingsWithArc(east, along);
  // The clockwise arc meets the four eastern points of the circle above, but in the opposite
  // direction.
  EXPECT_EQ(CrossingPoints(along), (std::vector<std::string>{"832,1000", "1000,832", "1000,168", "832,0"}));

  FGridpointList far;
  square->CrossingsWithCircle(FGridCircle(FGridPoint(5000, 5000), 100), far);
  square->CrossingsWithArc(FGridArc(FGridLine(FGridPoint(5000, 5100), FGridPoint(5000, 4900)),
                                    FGridCircle(FGridPoint(5000, 5000), 100), kArcClockwise),
                           far);
  EXPECT_EQ(far.GetPointCount(), 0);
}

TEST(OutlineQueries, ToPolylineAppendsEndPointsAndBoundsEachArc) {
  DrawingApplication started;
  FGridPolyline square;
  SquareOutline()->ToPolyline(square, 1);
  // Each piece adds only its end point, so four sides give four points and the starting point (0,
  // 0) comes last, not first.
  EXPECT_EQ(square.GetCount(), 4);
  EXPECT_TRUE(square.GetFirst() == FGridPoint(0, 1000));
  EXPECT_TRUE(square.GetLast() == FGridPoint(0, 0));

  // Three quarters of a circle of 10,000 km at a 0.2 m deviation want far more chords than
  // an arc may have; a second arc still gets its own share.
  auto arcs = Entity();
  // A 0.2 m deviation on this radius allows about 0.0004 radians a chord: some 11,780 chords for
  // the first arc and 3,930 for the second. More than 9999 points in all shows that the first arc
  // did not use up the second one's share.
  arcs->MoveTo(FGridPoint(1e7, 0));
  arcs->AddArcTo(FGridPoint(0, -1e7), FGridPoint(0, 0), 1e7, FALSE);
  arcs->AddArcTo(FGridPoint(1e7, 0), FGridPoint(0, 0), 1e7, FALSE);
  FGridPolyline chords;
  arcs->ToPolyline(chords, 0.2);
  EXPECT_GT(chords.GetCount(), 9999);
  EXPECT_LE(chords.GetCount(), 2 * 9999);
  EXPECT_TRUE(chords.GetLast() == FGridPoint(1e7, 0));

  // An arc flatter than the deviation still ends where it ends.
  auto flat = Path({{0, 0}, {100, 0}});
  // The deviation of 1000 is twenty times the radius, so no point between the ends is needed, but
  // the end point still is.
  flat->AddArcTo(FGridPoint(0, 0), FGridPoint(50, 0), 50, TRUE);
  FGridPolyline coarse;
  flat->ToPolyline(coarse, 1000);
  EXPECT_TRUE(coarse.GetLast() == FGridPoint(0, 0));
}

TEST(OutlineQueries, CollectSegmentsNamesLinesByQualifiedNameAndIndex) {
  DrawingApplication started;
  auto parent = Entity(3, "zone");
  auto* child = AddChildEntity(parent.get(), 4, "part");
  child->SetParent(parent.get());
  child->AddCircle(FGridPoint(0, 0), 10);
  child->AddPolyline(Polyline({{0, 0}, {0, 100}, {100, 100}}), FALSE);
  FObjectList lines;
  child->CollectSegments(lines);
  // The circle yields no segment, and three points make two lines, numbered from 1. The count must
  // hold before the entries are cast and read.
  ASSERT_EQ(lines.GetCount(), 2);
  EXPECT_EQ(std::string(static_cast<FGridLine*>(lines.GetAtOrNull(0))->GetName()), "zone.part.1");
  EXPECT_EQ(std::string(static_cast<FGridLine*>(lines.GetAtOrNull(1))->GetName()), "zone.part.2");
}

// The map drawing thread asks, clips and flattens under the layer's mutex while the
// user-interface thread reads the same zone; neither changes it.
TEST(OutlineQueries, AWorkerThreadQueriesAndClipsWhileTheInterfaceReads) {
  DrawingApplication started;
  // A fixed seed gives the same zone in every run.
  std::mt19937 random(99);
  const auto zone = MakeSyntheticZone(random, FGridPoint(0, 0), 10000, 0.3);
  const std::vector<std::string> before = Segments(*zone);
  std::vector<FGridPoint> fixes;
  for (int k = 0; k < 200; ++k) fixes.emplace_back(-10000 + 100 * k, 50.0 * (k % 7));
  std::vector<bool> expected;
  // The expected answers are worked out before the second thread starts, so they come from
  // undisturbed reading. Both threads only read them afterwards.
  for (const FGridPoint& fix : fixes) expected.push_back(zone->ContainsPoint(fix) != FALSE);

  FMutex layer;
  ASSERT_TRUE(layer.Enable());
  // Stays at -1 unless the worker gets the lock, so a failed lock shows up as a failed check and
  // not as zero mismatches.
  int workerMismatches = -1;
  int workerPolylinePoints = 0;
  INT_PTR workerPieces = 0;
  std::thread worker([&] {
    FMutexLock lock(&layer);
    // -1 as a DWORD is INFINITE, a wait without a time limit. The lock is then held until the
    // worker function returns.
    if (!lock.Lock(static_cast<DWORD>(-1))) return;
    workerMismatches = 0;
    for (int round = 0; round < 5; ++round)
      for (size_t k = 0; k < fixes.size(); ++k)
        if ((zone->ContainsPoint(fixes[k]) != FALSE) != expected[k]) ++workerMismatches;
    FGridPolyline chords;
    zone->ToPolyline(chords, 1);
    workerPolylinePoints = chords.GetCount();
    FEntityOblist pieces;
    // The area covers the half of the plane west of x = 0, so it cuts the zone set about the
    // origin; one piece is expected.
    zone->ClipToArea(pieces, FGridRect(FGridPoint(-20000, 20000), FGridPoint(0, -20000)));
    workerPieces = pieces.GetCount();
  });
  int readerMismatches = 0;
  // This thread takes no lock. The test therefore holds only as long as querying, flattening and
  // clipping leave the zone unwritten, even in a hidden cache.
  for (int round = 0; round < 5; ++round) {
    for (size_t k = 0; k < fixes.size(); ++k)
      if ((zone->ContainsPoint(fixes[k]) != FALSE) != expected[k]) ++readerMismatches;
    if (Segments(*zone) != before) ++readerMismatches;
  }
  // Joining comes before the worker's plain variables are read, which is what makes reading them
  // here well defined.
  worker.join();
  EXPECT_EQ(workerMismatches, 0);
  EXPECT_EQ(readerMismatches, 0);
  EXPECT_GT(workerPolylinePoints, 12);
  EXPECT_EQ(workerPieces, 1);
  EXPECT_EQ(Segments(*zone), before);
}

}  // namespace
