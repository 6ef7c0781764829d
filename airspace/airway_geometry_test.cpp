// Cross and mitre sections, level changes and clip lines, and a segment's sections.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_test_support.h"
#include "airspace/clip_line.h"
#include "airspace/cross_section.h"
#include "airspace/level_change.h"
#include "airspace/mitre_section.h"
#include "charts/chart.h"
#include "foundation/import_status.h"
#include "geo/grid_box.h"
#include "geo/grid_line.h"
#include "geo/gridpoint_list.h"

namespace {

// Checks the geometry under the airways against coordinates worked out by hand, going up from
// single sections to whole segments. A cross section holds a centre with a left and a right end;
// mitre sections derive these ends from the boxes of two neighbouring pieces, clip lines pull them
// inwards, and level changes cut the edges that run through them. A segment ties this together:
// ResolveXmlPoints must come first, as it makes the sections that clipping, joining and edge
// reading then use. Messages add up in the fixture's status during a test, so the order of calls
// decides which text is found where. The tolerance is one centimetre, enough for rounding.
constexpr double kGeometryTolerance = 0.01;

// A failure is located in this helper rather than at the call, so the text is what tells the
// checks apart. Both coordinates are tested even when the first is wrong.
void ExpectPoint(const FGridPoint& point, double x, double y, const std::string& what) {
  EXPECT_NEAR(point.GetX(), x, kGeometryTolerance) << what;
  EXPECT_NEAR(point.GetY(), y, kGeometryTolerance) << what;
}

// Returns the messages in the order they were given, so a test can compare the whole list at once
// and so catch an extra message as well as a missing one.
std::vector<std::string> StatusMessages(const FImportStatus& status) {
  std::vector<std::string> texts;
  const FStringList& messages = status.GetMessages();
  for (POSITION pos = messages.GetHeadPosition(); pos;) texts.push_back(messages.GetNext(pos).GetString());
  return texts;
}

// Appends to the caller's list and returns that same list, so that a call can stand as an
// argument. The list needs a name of its own because the receiving code may change it: a level
// change empties it.
FGridpointList& FillPoints(FGridpointList& list, std::initializer_list<std::pair<double, double>> points) {
  for (const auto& [x, y] : points) list.AddPoint(FGridPoint(x, y));
  return list;
}

// The name matters where messages quote it, such as 'UL9.left' in the warning about several
// crossings.
FGridPolyline Polyline(std::initializer_list<std::pair<double, double>> points, const char* name = "edge") {
  FGridPolyline line{CString(name)};
  for (const auto& [x, y] : points) line.AddPoint(FGridPoint(x, y), TRUE);
  return line;
}

// Adds a status to the chart fixture, for the tests that need messages, a projection or the
// airspace. Sections and mitres that need none of these are tested without a fixture.
class AirwayGeometry : public ChartAirspaceTest {
 protected:
  FImportStatus status{"", FImportStatus::kErrors | FImportStatus::kWarnings};
};

TEST(CrossSection, EndsScaleWithTheirMoveAndCrossLinesDropRepeats) {
  // A bent centreline's corner: the end lies along the bisector, sqrt(2) times the width out.
  FCrossSection bent(FGridPoint(0, 0), FGridPoint(-1000, 1000), FGridPoint(1000, -1000));
  ExpectPoint(bent.GetLeftPoint(std::sqrt(2.0) * 500), -500, 500, "unmoved, scaled");
  ExpectPoint(bent.GetLeftPoint(), -1000, 1000, "as it is");
  // Fixing moves the end but leaves the recorded width at 1414.2. A requested width is then scaled
  // by the move: the end is the centre plus the moved offset times requested over recorded, so
  // 1414.2 gives (-500, 500) and 707.1 would give (-250, 250).
  EXPECT_TRUE(bent.FixLeftEnd(FGridPoint(-500, 500)));
  ExpectPoint(bent.GetLeftPoint(), -500, 500, "moved");
  EXPECT_NEAR(bent.GetLeftWidth(), std::sqrt(2.0) * 1000, kGeometryTolerance);  // recorded, not updated
  ExpectPoint(bent.GetLeftPoint(std::sqrt(2.0) * 1000), -500, 500, "half its width after the move");
  EXPECT_TRUE(bent.IsLeftFixed());
  // A point without a position is refused: the call returns false and the end stays unfixed.
  EXPECT_FALSE(bent.FixRightEnd(FGridPoint()));
  EXPECT_FALSE(bent.IsRightFixed());

  EXPECT_EQ(bent.GetCrossLine(FALSE).GetCount(), 3);
  ExpectPoint(bent.GetCrossLine(TRUE).GetFirst(), 1000, -1000, "reversed starts right");
  // The left end coincides with the centre, so left, centre and right come down to two points.
  // This is how a section with no width on one side looks.
  const FCrossSection flat(FGridPoint(0, 0), FGridPoint(0, 0), FGridPoint(0, -500));
  EXPECT_EQ(flat.GetCrossLine(FALSE).GetCount(), 2);
  const FGridArc arc = flat.GetEndArc(TRUE, kArcClockwise);
  ExpectPoint(arc.GetStart(), 0, -500, "arc from the right");
  EXPECT_TRUE(arc.IsClockwise());
}

TEST(MitreSection, PlainSharpAndSquareJoins) {
  // Straight on: the offset lines are collinear, so the ends of the first piece's are taken.
  const FMitreSection straight(FGridBox(FGridPoint(0, 0), FGridPoint(10000, 0), 1000, 2000),
                               FGridBox(FGridPoint(10000, 0), FGridPoint(20000, 0), 1000, 2000));
  ExpectPoint(straight.GetLeftPoint(), 10000, 1000, "straight left");
  ExpectPoint(straight.GetRightPoint(), 10000, -2000, "straight right");
  EXPECT_FALSE(straight.GetLeftArc().IsValid());
  EXPECT_FALSE(straight.GetRightArc().IsValid());

  // A left turn of 90 degrees: mitre corners and a rounded right (outer) corner.
  const FMitreSection left(FGridBox(FGridPoint(0, 0), FGridPoint(10000, 0), 1000, 1000),
                           FGridBox(FGridPoint(10000, 0), FGridPoint(10000, 10000), 1000, 1000));
  ExpectPoint(left.GetLeftPoint(), 9000, 1000, "inner mitre");
  ExpectPoint(left.GetRightPoint(), 11000, -1000, "outer mitre tip");
  // The arc is a quarter circle of radius 1000 about the bend at (10000, 0). It is kept beside the
  // mitre tip, which GetRightPoint still returns.
  ASSERT_TRUE(left.GetRightArc().IsValid());
  ExpectPoint(left.GetRightArc().GetStart(), 11000, 0, "arc from the second piece's right line");
  ExpectPoint(left.GetRightArc().GetEnd(), 10000, -1000, "to the first's");
  EXPECT_FALSE(left.GetLeftArc().IsValid());
  EXPECT_FALSE(left.IsSquareEnd());

  // Exactly pi/4 lies below the rounded bound: a plain mitre.
  const double quarter = std::atan(1.0);
  const FMitreSection plain(
      FGridBox(FGridPoint(0, 0), FGridPoint(10000, 0), 1000, 1000),
      FGridBox(FGridPoint(10000, 0), FGridPoint(10000 + 10000 * std::cos(quarter), 10000 * std::sin(quarter)), 1000,
               1000));
  EXPECT_FALSE(plain.GetRightArc().IsValid());
  EXPECT_FALSE(plain.IsSquareEnd());

  // Pieces too short for their inner lines to cross: squared off at the first piece's end.
  const FMitreSection square(FGridBox(FGridPoint(0, 0), FGridPoint(500, 0), 1000, 1000),
                             FGridBox(FGridPoint(500, 0), FGridPoint(500, 500), 1000, 1000));
  EXPECT_TRUE(square.IsSquareEnd());
  ExpectPoint(square.GetLeftPoint(), 500, 1000, "square left");
  ExpectPoint(square.GetRightPoint(), 500, -1000, "square right");
  EXPECT_FALSE(square.GetRightArc().IsValid());

  // A missing piece: the other's end.
  const FMitreSection start(FGridBox(), FGridBox(FGridPoint(0, 0), FGridPoint(0, 1000), 300, 400));
  ExpectPoint(start.GetLeftPoint(), -300, 0, "start of the second");
  EXPECT_NEAR(start.GetRightWidth(), 400, kGeometryTolerance);
}

TEST_F(AirwayGeometry, ASectionsClipLinesPullOnlyTheirOwnSideInwards) {
  // Each row gives the clip line's y, the side it is for, and the y expected of both ends. At 1500
  // the line passes beyond the left end and changes nothing; at 500 for the right side it crosses
  // only the left half and is ignored. The last row passes the bare value 2 and leaves both ends
  // alone.
  struct Case {
    double y;
    LONG side;
    double leftY;
    double rightY;
  };
  // Left half from (0,0) to (0,1000), right half to (0,-1000); each clip line runs east-west.
  for (const Case& c : {Case{500, FClipLine::kSideLeft, 500, -1000}, Case{1500, FClipLine::kSideLeft, 1000, -1000},
                        Case{-250, FClipLine::kSideRight, 1000, -250}, Case{500, FClipLine::kSideRight, 1000, -1000},
                        Case{500, 2, 1000, -1000}}) {
    // The section is made anew for each row, since a clipped end stays moved and would upset the
    // next case.
    FCrossSection section(FGridPoint(0, 0, 0, "P1"), FGridPoint(0, 1000), FGridPoint(0, -1000));
    FGridpointList points;
    FillPoints(points, {{-500, c.y}, {500, c.y}});
    const FClipLine clip("C1", points, c.side);
    section.ApplyClipLine(&clip);
    const std::string what = std::to_string(c.y) + " side " + std::to_string(c.side);
    ExpectPoint(section.GetLeftPoint(), 0, c.leftY, what + " left");
    ExpectPoint(section.GetRightPoint(), 0, c.rightY, what + " right");
    EXPECT_NEAR(section.GetLeftWidth(), 1000, kGeometryTolerance) << what;
  }
  // Moved to half its recorded distance, the left point reads half as far at any width.
  FCrossSection halved(FGridPoint(0, 0), FGridPoint(0, 1000), FGridPoint(0, -1000));
  FGridpointList points;
  FillPoints(points, {{-500, 500}, {500, 500}});
  const FClipLine clip("C2", points, FClipLine::kSideLeft);
  halved.ApplyClipLine(&clip);
  EXPECT_TRUE(halved.IsLeftFixed());
  ExpectPoint(halved.GetLeftPoint(800), 0, 400, "d / 2");
  // A null clip line is accepted and ignored; the check is simply that the call returns.
  halved.ApplyClipLine(nullptr);

  // A missing second piece: the end of the first.
  const FMitreSection end(FGridBox(FGridPoint(0, 0), FGridPoint(1000, 0), 300, 400), FGridBox());
  ExpectPoint(end.GetCentrePoint(), 1000, 0, "end centre");
  ExpectPoint(end.GetLeftPoint(), 1000, 300, "end left");
  ExpectPoint(end.GetRightPoint(), 1000, -400, "end right");

  // Left, centre with its name, right.
  const FCrossSection named(FGridPoint(0, 0, 0, "P1"), FGridPoint(0, 1000), FGridPoint(0, -1000));
  // The projection is what turns grid points into places, so the test stops here if there is no
  // current chart.
  ASSERT_NE(document.GetCurrentChart(), nullptr);
  const std::string text = named.GetGeographicText(document.GetCurrentChart()->GetProjection()).GetString();
  // Two separate " - " marks are expected. The name in brackets must stand directly before the
  // second one, which shows that it goes with the centre, and some text must follow for the right
  // end.
  const size_t first = text.find(" - "), second = text.rfind(" - ");
  ASSERT_NE(first, second) << text;
  EXPECT_GT(first, 0u) << text;
  EXPECT_EQ(text.substr(second - 5, 5), " (P1)") << text;
  EXPECT_GT(text.size(), second + 3) << text;
  EXPECT_EQ(named.GetGeographicText(nullptr), " -  (P1) - ") << "no projection: the places are left empty";
}

TEST_F(AirwayGeometry, LevelChangesReachPastTheirPointsAndCutEdges) {
  FGridpointList given;
  // The two numbers ask for an extension of 0 before and 2000 after. The first is raised to 500,
  // so the line becomes (0, -500), (0, 0), (0, 1000), (0, 3000). The constructor also takes the
  // points out of the given list, so a caller cannot use that list again.
  FLevelChange shortened(nullptr, FillPoints(given, {{0, 0}, {0, 1000}, {0, 1000}}), 0, 2000);
  EXPECT_TRUE(given.IsEmpty());
  const FGridPolyline& line = shortened.GetLine();
  ASSERT_EQ(line.GetCount(), 4);  // the repeat dropped
  ExpectPoint(line.GetFirst(), 0, -500, "at least 500 m before");
  ExpectPoint(line.GetLast(), 0, 3000, "the extension asked for after");
  // A change made from bare points has no name, so MakeIdentifier gives it one that starts with
  // LV. One made from a named line, as below, keeps that name.
  shortened.MakeIdentifier();
  EXPECT_EQ(shortened.GetName().Left(2), "LV");

  // A line crossing the edge twice: warned, and first or last as asked.
  FLevelChange across(nullptr, Polyline({{0, -1000}, {0, 5000}, {2000, 5000}, {2000, -1000}}, "X"));
  across.MakeIdentifier();
  EXPECT_EQ(across.GetName(), "X");
  const FGridPolyline edge = Polyline({{-1000, 0}, {5000, 0}}, "UL9.left");
  ExpectPoint(across.FindCrossing(edge, TRUE, status), 0, 0, "first");
  ExpectPoint(across.FindCrossing(edge, FALSE, status), 2000, 0, "last");
  EXPECT_EQ(StatusMessages(status)[0], "W0722L  Warning - multiple intersections of 'UL9.left' with 'X'");
  // The first flag chooses the part before or after the crossing, the second which crossing to
  // use. Here the edge from x = -1000 is kept up to x = 0, and the piece keeps the edge's name.
  const FGridPolyline before = across.CutEdge(edge, TRUE, TRUE, status);
  EXPECT_EQ(before.GetCount(), 2);
  ExpectPoint(before.GetLast(), 0, 0, "kept up to the crossing");
  EXPECT_EQ(before.GetName(), "UL9.left");
  const FGridPolyline after = across.CutEdge(edge, FALSE, FALSE, status);
  ExpectPoint(after.GetFirst(), 2000, 0, "from the last crossing");
  ExpectPoint(after.GetLast(), 5000, 0, "to the edge's end");

  // A line that stops 100 m short still meets the edge through its vertex within 250 m.
  FLevelChange near(nullptr, Polyline({{3000, 100}, {3000, 3000}}));
  ExpectPoint(near.FindCrossing(edge, TRUE, status), 3000, 0, "foot of the near vertex");
  // None at all: nothing of a neighbour, the whole own edge.
  FLevelChange far(nullptr, Polyline({{3000, 1000}, {3000, 3000}}));
  // With no crossing, the part after it is empty but the part before it is the whole edge. A join
  // then neither loses a segment's own edge nor takes over any of its neighbour's.
  EXPECT_EQ(far.CutEdge(edge, FALSE, FALSE, status).GetCount(), 0);
  EXPECT_EQ(far.CutEdge(edge, TRUE, FALSE, status).GetCount(), 2);
  // The edge that stops short is lengthened to the line.
  FGridPolyline shortEdge = Polyline({{3500, 0}, {9000, 0}});
  // Lengthened backwards along y = 0, the edge would pass x = 3000 below the lower end of the
  // line. It meets nothing there and keeps its two points.
  far.ExtendEdgeStart(shortEdge, status);
  EXPECT_EQ(shortEdge.GetCount(), 2);  // the line is not behind the edge's start
  FGridPolyline behind = Polyline({{-9000, 2000}, {-3000, 2000}});
  // This edge runs east at y = 2000, a height the line does reach, so its end moves 6000 m on from
  // x = -3000 to x = 3000.
  far.ExtendEdgeEnd(behind, status);
  ExpectPoint(behind.GetLast(), 3000, 2000, "lengthened to the line");
}

TEST_F(AirwayGeometry, BoundariesFollowTheLineFromLeftToRight) {
  FLevelChange change(nullptr, Polyline({{0, 0}, {1000, 1000}, {2000, 0}}, "LC"));
  change.MakeIdentifier();
  // The right end lies on an earlier part of the line: reversed, left first.
  const FGridPolyline boundary = change.MakeBoundary(FGridPoint(1900, 100), FGridPoint(100, 100), status);
  ASSERT_EQ(boundary.GetCount(), 3);
  ExpectPoint(boundary.GetFirst(), 1900, 100, "left end first");
  ExpectPoint(boundary.GetAt(1), 1000, 1000, "the line's vertex between");
  ExpectPoint(boundary.GetLast(), 100, 100, "right end last");
  // No message so far, so the single warning expected below must come from the second call.
  EXPECT_TRUE(StatusMessages(status).empty());
  // The right end lies far from the line, so the part between the ends cannot be taken from it.
  // The two ends are joined directly instead, and a warning says so.
  const FGridPolyline straight = change.MakeBoundary(FGridPoint(100, 100), FGridPoint(1000, -2000), status);
  EXPECT_EQ(straight.GetCount(), 2);
  EXPECT_EQ(StatusMessages(status),
            std::vector<std::string>{
                "W0720L  Warning - path edges do not intersect level change 'LC' so regular cross-section used"});
}

TEST_F(AirwayGeometry, ClipLinesResolveCornerReferencesAndNarrowOneSide) {
  FAirspaceSegment segment(nullptr, "UL9", "UL9", 0, FAirspaceLevel("SFC", 0), FAirspaceLevel("65,FL", 0), 5000, 5000);
  FGridpointList points;
  points.AddPoint(FGridPoint(0, 0, 0, "P1"));
  points.AddPoint(FGridPoint(10000, 0, 0, "P2"));
  points.AddPoint(FGridPoint(20000, 0, 0, "P3"));
  points.AddPoint(FGridPoint(30000, 0, 0, "P4"));

  // Each reference: a corner, or the unresolved-reference error.
  FGridpointList refs;
  // These points have no position, only a name made of a point and a side, which is looked up
  // among the segment's sections.
  refs.AddPoint(FGridPoint(FGridPoint(), "P3.RIGHT", 0));
  refs.AddPoint(FGridPoint(FGridPoint(), "P3.MIDDLE", 0));
  auto* first = new FClipLine("C1", refs, FClipLine::kSideLeft);
  FGridpointList moreRefs;
  // The side is matched by case, so "right" fails where "RIGHT" works. Q9 fails because the
  // segment has no point of that name.
  moreRefs.AddPoint(FGridPoint(FGridPoint(), "P3.right", 0));
  moreRefs.AddPoint(FGridPoint(FGridPoint(), "Q9.LEFT", 0));
  auto* second = new FClipLine("C2", moreRefs, FClipLine::kSideLeft);
  segment.AddChild(first);
  segment.AddChild(second);
  // The clip lines must already be attached here: this call makes the four sections and then
  // resolves the lines' references against them. P3 is at x = 20000 with a right width of 5000,
  // hence (20000, -5000).
  segment.ResolveXmlPoints(&points, status);
  ASSERT_EQ(segment.GetCrossSections().GetCount(), 4);
  ExpectPoint(first->GetPoints().GetAt(0), 20000, -5000, "P3.RIGHT");
  EXPECT_EQ(StatusMessages(status), (std::vector<std::string>{"Error - 'C1' has unresolved reference to 'P3.MIDDLE'",
                                                        "Error - 'C2' has unresolved reference to 'P3.right'",
                                                        "Error - 'C2' has unresolved reference to 'Q9.LEFT'"}));
  // One of its two references was found and the other was not, so the clip line has no usable
  // line.
  EXPECT_FALSE(first->GetLine().HasBothEnds());

  // A LEFT clip line crossing only the half lines of the second and third sections.
  FGridpointList across;
  FillPoints(across, {{10000, 500}, {20000, 4900}});
  auto* clip = new FClipLine("C3", across, FClipLine::kSideLeft);
  segment.AddChild(clip);
  // This clip line was attached after the segment's points were resolved, so its own points have
  // to be resolved by a separate call before it can be applied.
  clip->ResolvePoints(&segment.GetCrossSections(), status);
  FGridpointList none;
  // A clip line given a known name and no points takes the line of the earlier one, even for
  // another side. This one is never attached to the segment, so the test deletes it.
  auto* again = new FClipLine("C3", none, FClipLine::kSideRight);
  EXPECT_TRUE(again->GetLine().HasBothEnds());  // the first C3's line
  delete again;
  // The line runs from x = 10000 to 20000 and so reaches only the second and third half lines. C1
  // and C2 are attached too, but lacking both ends they change no corner.
  segment.ApplyClipLines();
  const FGridPolyline left = segment.GetLeftEdgePoints();
  ASSERT_EQ(left.GetCount(), 4);
  ExpectPoint(left.GetAt(0), 0, 5000, "first corner kept");
  ExpectPoint(left.GetAt(1), 10000, 500, "second corner clipped");
  ExpectPoint(left.GetAt(2), 20000, 4900, "third corner clipped");
  ExpectPoint(left.GetAt(3), 30000, 5000, "last corner kept");
  EXPECT_FALSE(segment.GetFirstCrossSection()->IsLeftFixed());
  EXPECT_TRUE(static_cast<FCrossSection*>(segment.GetCrossSections().GetAtOrNull(1))->IsLeftFixed());
  // Read at another width, a clipped corner scales with its move.
  ExpectPoint(segment.GetLeftEdgePoints(2500).GetAt(1), 10000, 250, "half width, half the clipped distance");
  // The map belongs to the airspace while the segment is local to this test, so the names entered
  // here are taken out before the segment goes.
  Airspace().GetClipLineMap().RemoveAll();
}

TEST_F(AirwayGeometry, SegmentSectionsMitreBendsAndJoinNeighbours) {
  // A right-angle bend of widths 5000: the corner lies 5000 x sqrt(2) from the centre.
  FAirspaceSegment bent(nullptr, "A", "A", 0, FAirspaceLevel("SFC", 0), FAirspaceLevel("65,FL", 0), 5000, 5000);
  FGridpointList points;
  bent.ResolveXmlPoints(&FillPoints(points, {{0, 0}, {10000, 0}, {10000, 10000}}), status);
  // Index 1 is the bend, between the start and the end. A missing section gives a null pointer,
  // which the next line catches.
  const auto* corner = static_cast<FCrossSection*>(bent.GetCrossSections().GetAtOrNull(1));
  ASSERT_NE(corner, nullptr);
  // The left lines y = 5000 and x = 5000 meet 5000 to the side and 5000 back from the bend at
  // (10000, 0), which makes 7071 m. The section's ends are therefore further out than the
  // segment's width.
  EXPECT_NEAR(FGridLine(corner->GetCentre(), corner->GetLeftPoint()).GetLength(), 5000 * std::sqrt(2.0), kGeometryTolerance);
  ExpectPoint(corner->GetLeftPoint(), 5000, 5000, "inner corner");
  ExpectPoint(corner->GetRightPoint(), 15000, -5000, "outer corner");

  // Joined at a bend with left widths 4000 and 6000: both corners on the bisector.
  FAirspaceSegment before(nullptr, "B", "B", 0, FAirspaceLevel("SFC", 0), FAirspaceLevel("65,FL", 0), 4000, 4000);
  FAirspaceSegment after(nullptr, "C", "C", 0, FAirspaceLevel("SFC", 0), FAirspaceLevel("65,FL", 0), 6000, 4000);
  FGridpointList a, b;
  before.ResolveXmlPoints(&FillPoints(a, {{-10000, 0}, {0, 0}}), status);
  after.ResolveXmlPoints(&FillPoints(b, {{0, 0}, {0, 10000}}), status);
  // The arguments are the neighbours before and after, null at either end of a path. Both segments
  // need the call, as each one sets only its own corners: 4000 puts the left corner at (-4000,
  // 4000), 6000 at (-6000, 6000).
  before.PrepareSections(nullptr, &after);
  after.PrepareSections(&before, nullptr);
  ExpectPoint(before.GetLastCrossSection()->GetLeftPoint(), -4000, 4000, "own width on the bisector");
  ExpectPoint(after.GetFirstCrossSection()->GetLeftPoint(), -6000, 6000, "own width on the bisector");
  EXPECT_TRUE(StatusMessages(status).empty());

  // An unresolved point and too few left: reported, no sections; a second call changes nothing.
  FAirspaceSegment poor(nullptr, "D", "D", 0, FAirspaceLevel("SFC", 0), FAirspaceLevel("65,FL", 0), 1000, 1000);
  FGridpointList few;
  few.AddPoint(FGridPoint(0, 0));
  few.AddPoint(FGridPoint(FGridPoint(), "NOWHERE", 0));
  // The unresolved point is dropped after its error, which leaves one, too few for a centreline.
  // The status was empty just before, so the two messages are compared as the complete list, in
  // order.
  poor.ResolveXmlPoints(&few, status);
  EXPECT_EQ(StatusMessages(status), (std::vector<std::string>{"Error - 'D' has unresolved reference to 'NOWHERE'",
                                                        "Warning - there are insufficient coordinates for 'D'"}));
  EXPECT_EQ(poor.GetCrossSections().GetCount(), 0);
}

}  // namespace
