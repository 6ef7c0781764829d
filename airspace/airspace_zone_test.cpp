/*
 * Checks zones, airway segments and cross sections against small figures whose results can be
 * worked out by hand. Most cases put squares, circles or segments into the fixture's chart
 * airspace, call one operation and read back points, flags, names or report lines. The airspace is
 * shared by all zones of a case, so a zone added later can change where an earlier one puts its
 * labels or what it may merge with. Merging cases name their entities first, because the report
 * lines they compare quote those names.
 */
#include "airspace/airspace_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_test_support.h"
#include "airspace/cross_section.h"
#include "airspace/test_airspace.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "foundation/import_status.h"
#include "geo/dec_polyline.h"
#include "geo/grid_rect.h"

namespace {

// Copies the points out by value, so a case can index them and count them. The list hands back
// untyped pointers, which have to be cast to FDecPoint, as MakeLabels does with its own list.
std::vector<FGridPoint> Points(const FGridpointList& list) {
  std::vector<FGridPoint> points;
  for (POSITION pos = list.GetHeadPosition(); pos;) points.push_back(*static_cast<FDecPoint*>(list.GetNext(pos)));
  return points;
}

// Keeps the order of the report, so that comparing the whole vector also shows that no further
// line was written, for instance by a merge that was refused.
std::vector<std::string> ReportLines(const FImportStatus& status) {
  std::vector<std::string> lines;
  for (int i = 0; i < status.GetReportLines().GetCount(); ++i)
    lines.push_back(status.GetReportLines().GetItemAt(i)->GetName().GetString());
  return lines;
}

// Expected positions come from sines, cosines and square roots, so they are compared within a
// millionth of a metre and not for equality.
void ExpectNear(const FGridPoint& point, double x, double y) {
  EXPECT_NEAR(point.GetX(), x, 1e-6);
  EXPECT_NEAR(point.GetY(), y, 1e-6);
}

// Zones of the chart airspace, so that label placement sees every outline.
class AirspaceZoneTest : public ChartAirspaceTest {
 protected:
  // Reads the label commands held by this one zone, in drawing order. Labels that a merged zone
  // passed on are therefore found at the zone that took it, not at the zone asked to make them.
  std::vector<FGridPoint> LabelPoints(const FDrawingEntity& zone) const {
    std::vector<FGridPoint> points;
    for (POSITION pos = zone.GetCommands().GetHeadPosition(); pos;) {
      const auto* command = static_cast<const FCommand*>(zone.GetCommands().GetNext(pos));
      if (command->GetType() == kDrawLabel) points.push_back(command->GetLabel().GetPosition());
    }
    return points;
  }
};

// The outline's last line serves as the first side of the closing corner, so the first candidate
// belongs to the origin and the second to the corner at x = 100000.
TEST_F(AirspaceZoneTest, ACornerCandidateLiesOnTheBisectorClearOfOutlines) {
  FAirspaceZone* zone = AddSquare("BIG", airspace_types::kCta, 0, 0, 100000);
  FGridpointList candidates;
  zone->PlaceLabels(candidates);
  const auto points = Points(candidates);
  ASSERT_EQ(points.size(), 4u);
  // A right angle is no sharp corner, so the distance is 5000 m, and the 100 km sides do not
  // shorten it. Along a bisector at 45 degrees that is about 3535.5 m in both x and y.
  const double d = 5000 / std::sqrt(2.0);
  ExpectNear(points[0], d, d);
  ExpectNear(points[1], 100000 - d, d);

  // An outline within 500 m moves the candidate on, 1000 m at a time.
  AddSquare("SMALL", airspace_types::kDanger, 3000, 3000, 1000);
  FGridpointList moved;
  zone->PlaceLabels(moved);
  // SMALL covers 3000 to 4000 both ways. At 5000 m the candidate (3535.5, 3535.5) is 464.5 m from
  // its side, and at 6000 m (4242.6, 4242.6) is 343 m from its corner, both under 500. At 7000 m
  // the corner is 1343 m away and the search stops.
  const double far = 7000 / std::sqrt(2.0);
  ExpectNear(Points(moved)[0], far, far);
}

// The corner at the origin turns by 20 degrees, about 0.349 radians, which is below a sixth of pi
// and so selects the 8750 m distance.
TEST_F(AirspaceZoneTest, SharpCornersPutTheCandidateFartherUpToTheShorterSide) {
  const double turn = 20 * 3.1415926535 / 180;
  // Both sides that meet at the origin are given the length under test; the remaining lines close
  // the figure far away, out of reach of the candidate.
  auto make = [&](double side) {
    auto zone = MakeZone(nullptr, "WEDGE", airspace_types::kCta, "SFC", "65,FL");
    const FGridPoint beyond(side * std::cos(turn), side * std::sin(turn));
    zone->MoveTo(FGridPoint(-side, 0));
    zone->AddLineTo(FGridPoint(0, 0));
    zone->AddLineTo(beyond);
    zone->AddLineTo(FGridPoint(beyond.GetX(), 80000));
    zone->AddLineTo(FGridPoint(-80000, 80000));
    zone->AddLineTo(FGridPoint(-80000, 0));
    zone->AddLineTo(FGridPoint(-side, 0));
    return Add(std::move(zone));
  };
  // The bisector lies halfway between the way on, at 20 degrees, and the way back, at 180, so at
  // 100 degrees. With 8750 m the candidate is about (-1519, 8617), on the inner side of the bend.
  const double bisector = (turn + 3.1415926535) / 2;
  FGridpointList candidates;
  make(60000)->PlaceLabels(candidates);
  bool found = false;
  // The other corners offer candidates too, so the expected point is looked for among them and no
  // index is assumed.
  for (const FGridPoint& point : Points(candidates)) {
    if (std::fabs(point.GetX() - 8750 * std::cos(bisector)) < 1e-6 && std::fabs(point.GetY() - 8750 * std::sin(bisector)) < 1e-6)
      found = true;
  }
  EXPECT_TRUE(found);
  // Outlines are sought in the whole airspace, so the first wedge is cleared away before another
  // is built on the same corner.
  Airspace().ClearAll(FALSE);
  FGridpointList shortSides;
  // The distance is the least of 8750 and the two side lengths, so 3000 m sides bring the
  // candidate back to 3000 m from the corner.
  make(3000)->PlaceLabels(shortSides);
  found = false;
  for (const FGridPoint& point : Points(shortSides)) {
    if (std::fabs(point.GetX() - 3000 * std::cos(bisector)) < 1e-6 && std::fabs(point.GetY() - 3000 * std::sin(bisector)) < 1e-6)
      found = true;
  }
  EXPECT_TRUE(found);
}

// Follows the accepted candidates through the three outcomes of MakeLabels: all kept, all but one
// too near, and all refused by a parachute zone.
TEST_F(AirspaceZoneTest, LabelsStandApartAndOutsideParachuteZones) {
  FImportStatus status;
  FAirspaceZone* big = AddSquare("BIG CTA", airspace_types::kCta, 0, 0, 100000);
  // Neighbouring candidates are 100000 - 2 x 3535.5, about 92929 m, apart, well over the 15 km
  // spacing, so all four become labels.
  big->MakeLabels(status);
  ASSERT_EQ(LabelPoints(*big).size(), 4u);
  EXPECT_EQ(big->GetCommands().GetCount(), 8);
  big->MakeLabels(status);  // labelled already: nothing more
  EXPECT_EQ(LabelPoints(*big).size(), 4u);

  // In a 10 km square the candidates stand 3535.5 m from the sides, which leaves neighbours 2929 m
  // apart and opposite ones about 4142 m.
  FAirspaceZone* small = AddSquare("SMALL CTA", airspace_types::kCta, 200000, 0, 10000);
  small->MakeLabels(status);
  EXPECT_EQ(LabelPoints(*small).size(), 1u);  // every candidate within 15 km of the first

  // Inside a parachute zone every candidate is refused: one label at the first anyway.
  AddSquare("DROP", airspace_types::kPjz, 300000, 0, 50000);
  FAirspaceZone* inside = AddSquare("INSIDE DANGER", airspace_types::kDanger, 310000, 10000, 30000);
  // MakeLabels notes the first candidate inside the zone before it asks about parachute zones.
  // That point is still at hand when the list of accepted ones stays empty, and it gets the label.
  inside->MakeLabels(status);
  const auto points = LabelPoints(*inside);
  ASSERT_EQ(points.size(), 1u);
  const double d = 5000 / std::sqrt(2.0);
  ExpectNear(points[0], 310000 + d, 10000 + d);
}

TEST_F(AirspaceZoneTest, CirclesArcsAndBareZonesForLabels) {
  FImportStatus status;
  auto circle = MakeZone(nullptr, "ROUND ATZ", 33, "SFC", "2000,ALT");
  // A circle offers its centre as candidate directly; no corner or arc search takes part.
  circle->AddCircle(FGridPoint(50000, 50000), 4000);
  FAirspaceZone* round = Add(std::move(circle));
  round->MakeLabels(status);
  const auto points = LabelPoints(*round);
  ASSERT_EQ(points.size(), 1u);
  ExpectNear(points[0], 50000, 50000);
  EXPECT_EQ(round->GetLabel(), "ATZ");

  FAirspaceZone* bare = Add(MakeZone(nullptr, "EMPTY", airspace_types::kCta, "SFC", "65,FL"));
  // The warning quotes the zone's qualified name, so the zone has to be given its name before
  // labels are tried. With nothing drawn there is no candidate at all, which is what brings the
  // warning.
  bare->MakeIdentifier();
  bare->MakeLabels(status);
  EXPECT_EQ(status.GetMessages().GetTail(), "No labels generated for 'EMPTY'");

  FLevelList levels;
  levels.AddLevel(FAirspaceLevel("SFC", 0));
  levels.AddLevel(FAirspaceLevel("3500,ALT", 0));
  auto multibase = std::make_unique<FAirspaceZone>(nullptr, "MB", "MULTI", airspace_types::kCta, 0, levels,
                                                   FAirspaceLevel("65,FL", 0), CString());
  // The constructor takes the levels out of the caller's list, so a list cannot be used again for
  // a second zone.
  EXPECT_TRUE(levels.IsEmpty());
  EXPECT_TRUE(multibase->IsMultibase());
  ::AddSquare(*multibase, 500000, 0, 100000);
  FAirspaceZone* stacked = Add(std::move(multibase));
  // MakeLabels returns for a multibase zone before it looks for candidates, even though this one
  // has a square outline that would offer some.
  stacked->MakeLabels(status);
  EXPECT_TRUE(LabelPoints(*stacked).empty());
  EXPECT_EQ(stacked->MergeIntoSegmentZone(&Airspace(), status), 0);
  // 2000 ft lies between the lowest base and the top, while the top itself no longer counts as
  // spanned.
  EXPECT_TRUE(stacked->SpansLevel(FAirspaceLevel("2000,ALT", 0)));
  EXPECT_FALSE(stacked->SpansLevel(FAirspaceLevel("65,FL", 0)));
}

TEST_F(AirspaceZoneTest, IdentifiersComeFromTitlesOrCounts) {
  FAirspaceZone* titled = Add(MakeZone(nullptr, "LONDON CTA", airspace_types::kCta, "SFC", "65,FL"));
  titled->MakeIdentifier();
  EXPECT_EQ(titled->GetName(), "LONDON CTA");
  // The number counts the titled zone as well: the first zone without a title is the second in the
  // airspace and becomes ZN0002, not ZN0001.
  FAirspaceZone* untitled = Add(MakeZone(nullptr, "", airspace_types::kCta, "SFC", "65,FL"));
  untitled->MakeIdentifier();
  EXPECT_EQ(untitled->GetName(), "ZN0002");
  auto path = std::make_unique<FAirspacePath>(CString(), "UPPER AIRWAY UL9", CString());
  path->MakeIdentifier();
  // A path is named by the designator at the end of its title, without the words before it. That
  // short name is what leads the qualified names of its segments and zones.
  EXPECT_EQ(path->GetName(), "UL9");
  EXPECT_EQ(path->GetEffectiveType(), airspace_types::kRoute);
}

// WEST and EAST share the side at x = 10000, and HIGH touches WEST along y = 10000 but has a base
// of 3500 ft, so only its levels stand in the way.
TEST_F(AirspaceZoneTest, AdjoiningZonesOfEqualLevelsMerge) {
  FImportStatus status;
  FAirspaceZone* west = AddSquare("WEST", airspace_types::kCta, 0, 0, 10000);
  FAirspaceZone* east = AddSquare("EAST", airspace_types::kCta, 10000, 0, 10000);
  FAirspaceZone* high = Add(MakeSquareZone(nullptr, "HIGH", airspace_types::kCta, "3500,ALT", "65,FL", 0, 10000, 10000));
  west->MakeIdentifier();
  east->MakeIdentifier();
  EXPECT_EQ(west->MergeIfAdjoining(high, status), 0);
  EXPECT_EQ(west->MergeIfAdjoining(west, status), 0);
  // The return value counts the merge, and the order matters: the zone called on grows, and the
  // argument is marked as merged into it.
  ASSERT_EQ(west->MergeIfAdjoining(east, status), 1);
  EXPECT_TRUE(east->IsMerged());
  EXPECT_EQ(east->GetMergedInto(), west);
  // The point lies in what was EAST alone, so it shows that the outline itself was joined and not
  // just a reference set.
  EXPECT_TRUE(west->ContainsPoint(FGridPoint(15000, 5000)));
  // Only the zone that took the other is exported, or the shared area would come out twice.
  EXPECT_FALSE(east->IsExportable());
  EXPECT_TRUE(west->IsExportable());
  EXPECT_EQ(ReportLines(status), (std::vector<std::string>{"I0710L  Zone 'EAST' merged into zone 'WEST'"}));

  // The merged zone's labels go to the zone that took it.
  FGridpointList eastCandidates;
  // EAST keeps its own drawing after the merge, so its four corners still offer candidates.
  // MakeLabels finds the places from that outline but adds the labels to WEST.
  east->PlaceLabels(eastCandidates);
  EXPECT_EQ(Points(eastCandidates).size(), 4u);
  east->MakeLabels(status);
  EXPECT_FALSE(LabelPoints(*west).empty());
  EXPECT_TRUE(LabelPoints(*east).empty());
}

// Only LOW meets all the conditions. AXIS fails by its type, HIGH by a base above 5000, FAR by its
// distance and HIDDEN by its cleared flags.
TEST_F(AirspaceZoneTest, TransitCandidatesMeetTheAreaBelowTheAltitude) {
  FAirspaceZone* low = AddSquare("LOW", airspace_types::kCta, 0, 0, 10000);
  FAirspaceZone* axis = AddSquare("AXIS", airspace_types::kAxis, 0, 0, 10000);
  FAirspaceZone* high = Add(MakeSquareZone(nullptr, "HIGH", airspace_types::kCta, "9000,ALT", "65,FL", 0, 0, 10000));
  FAirspaceZone* far = AddSquare("FAR", airspace_types::kCta, 50000, 0, 10000);
  FAirspaceZone* hidden = AddSquare("HIDDEN", airspace_types::kCta, 0, 0, 10000);
  hidden->SetFlags(0);
  FPointerList list;
  // The area begins at x = 10000, exactly where LOW ends, so the two have no more than a side in
  // common.
  const FGridRect area(FGridPoint(10000, 10000), FGridPoint(20000, 0));  // touching counts
  for (FAirspaceZone* zone : {low, axis, high, far, hidden}) zone->CollectTransitCandidates(list, area, 5000);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetHeadOrNull(), low);
}

TEST_F(AirspaceZoneTest, ACoveringZoneSetsTheFlagsItsLevelsCover) {
  FAirspaceZone* cover = Add(MakeSquareZone(nullptr, "COVER", airspace_types::kCta, "SFC", "65,FL", 0, 0, 10000));
  cover->SetClass(4);
  FAirspaceZone* inner = Add(MakeSquareZone(nullptr, "INNER", airspace_types::kDanger, "2000,ALT", "3000,ALT", 2000, 2000, 1000));
  inner->SetClass(6);
  // This is the lower side of INNER, well within COVER. COVER runs from the surface to FL 65 and
  // INNER from 2000 to 3000 ft, so COVER reaches past it both upwards and downwards.
  const FGridLine side(FGridPoint(2000, 2000), FGridPoint(3000, 2000));
  BOOL above = FALSE, below = FALSE;
  cover->CheckCover(above, below, side, inner);
  EXPECT_TRUE(above);
  EXPECT_TRUE(below);
  // The flags are cleared before they are passed again, as a TRUE left over from the first call
  // would hide the result of the next.
  above = below = FALSE;
  inner->CheckCover(above, below, side, cover);  // a less restrictive class covers nothing
  EXPECT_FALSE(above || below);
  const FGridLine outside(FGridPoint(20000, 0), FGridPoint(21000, 0));
  cover->CheckCover(above, below, outside, inner);
  EXPECT_FALSE(above || below);
}

TEST_F(AirspaceZoneTest, ALineAlongARouteZoneSideLiesAlongTheRoute) {
  FAirspaceZone* route = Add(MakeSquareZone(nullptr, "ROUTE PIECE", airspace_types::kRoute, "3500,ALT", "65,FL", 0, 0, 10000));
  FAirspaceZone* other = Add(MakeSquareZone(nullptr, "OTHER", airspace_types::kCta, "SFC", "3000,ALT", 0, 0, 20000));
  // The route's base of 3500 ft is above the 3000 ft asked for, and the point is 100 m from the
  // lower side, so both conditions for an outline hold.
  const FGridPolyline sides = route->GetOutlineAt(FGridPoint(5000, 100), other->GetEffectiveTop());
  ASSERT_EQ(sides.GetCount(), 4);
  // The side near the point lies between indexes 1 and 2, with a neighbouring corner at each end.
  // MakeChangeAt reads the same two indexes of its outline to get a side's direction.
  ExpectNear(sides.GetAt(1), 0, 0);
  ExpectNear(sides.GetAt(2), 10000, 0);
  EXPECT_EQ(route->GetOutlineAt(FGridPoint(5000, 5000), other->GetEffectiveTop()).GetCount(), 0);  // no side near
  EXPECT_EQ(route->GetOutlineAt(FGridPoint(5000, 100), FAirspaceLevel("65,FL", 0)).GetCount(), 0);  // base below

  // The line rises 100 m over 6000 m, less than one degree off the side, and stays within 150 m of
  // it. The next line crosses the same side at a right angle and is refused.
  EXPECT_TRUE(route->LiesAlongRoute(FGridLine(FGridPoint(2000, 50), FGridPoint(8000, 150)), other));
  EXPECT_FALSE(route->LiesAlongRoute(FGridLine(FGridPoint(5000, -2000), FGridPoint(5000, 2000)), other));
  // The roles are not interchangeable: y = 0 is a side of both zones, but the zone called on has
  // to be the route.
  EXPECT_FALSE(other->LiesAlongRoute(FGridLine(FGridPoint(2000, 0), FGridPoint(8000, 0)), route));
}

// A straight segment along x with half-widths of 1000 m, its edges and end lines set.
std::unique_ptr<FAirspaceSegment> MakeSegment(FAirspaceEntity* owner, const CString& title, double x0, double x1,
                                              double left) {
  // The right half-width stays at 1000 m, and only the left one varies, which lets two segments
  // differ in a single width.
  auto segment = std::make_unique<FAirspaceSegment>(owner, CString(), title, 5, FAirspaceLevel("SFC", 0),
                                                    FAirspaceLevel("65,FL", 0), left, 1000);
  segment->GetCrossSections().Add(new FCrossSection(FGridPoint(x0, 0), FGridPoint(x0, left), FGridPoint(x0, -1000)));
  segment->GetCrossSections().Add(new FCrossSection(FGridPoint(x1, 0), FGridPoint(x1, left), FGridPoint(x1, -1000)));
  // Edges and end lines are filled in by hand, in place of MakeEdges. Their end points coincide,
  // for example (x0, left) in both the start line and the left edge, so that together they close
  // an outline.
  segment->GetStartChange().AddPoint(FGridPoint(x0, left), TRUE);
  segment->GetStartChange().AddPoint(FGridPoint(x0, -1000), TRUE);
  segment->GetLeftEdge().AddPoint(FGridPoint(x0, left), TRUE);
  segment->GetLeftEdge().AddPoint(FGridPoint(x1, left), TRUE);
  segment->GetEndChange().AddPoint(FGridPoint(x1, left), TRUE);
  segment->GetEndChange().AddPoint(FGridPoint(x1, -1000), TRUE);
  segment->GetRightEdge().AddPoint(FGridPoint(x0, -1000), TRUE);
  segment->GetRightEdge().AddPoint(FGridPoint(x1, -1000), TRUE);
  return segment;
}

TEST_F(AirspaceZoneTest, ASegmentBuildsItsZoneFromEdgesAndEndLines) {
  auto segment = MakeSegment(nullptr, "UL9 SEG", 0, 10000, 1000);
  segment->MakeIdentifier();
  EXPECT_EQ(segment->GetName(), "UL9 SEG");
  // The edges take their names from the segment, and MakeEdges takes care to keep them when it
  // replaces the polylines.
  EXPECT_EQ(segment->GetLeftEdge().GetName(), "UL9 SEG.left");
  segment->MakeZone();
  FAirspaceZone* zone = segment->GetZone();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->GetName(), "ZN0001");
  EXPECT_EQ(zone->GetType(), airspace_types::kRoute);
  // The zone has no base of its own; the class and the levels checked next are those given to the
  // segment.
  EXPECT_TRUE(zone->GetBase().IsEmpty());
  EXPECT_EQ(zone->GetEffectiveClass(), 5);
  EXPECT_EQ(zone->GetEffectiveTop().Format(), "65,FL");
  EXPECT_EQ(zone->GetEffectiveBase().Format(), "SFC");
  EXPECT_TRUE(zone->IsClosed());
  // The edges run at y = 1000 and y = -1000, so 500 is inside and 1500 outside.
  EXPECT_TRUE(zone->ContainsPoint(FGridPoint(5000, 500)));
  EXPECT_FALSE(zone->ContainsPoint(FGridPoint(5000, 1500)));
  segment->MakeZone();  // one zone only
  EXPECT_EQ(segment->CountOfKind(airspace_kinds::kZone), 1);
  FPointerList zones;
  segment->CollectZones(zones);
  EXPECT_EQ(zones.GetHeadOrNull(), zone);
  FPointerList gathered;
  segment->AddToList(gathered);
  EXPECT_EQ(gathered.GetCount(), 2);

  const FGridLine start = segment->GetStartLine();
  ExpectNear(start.GetEndPoint(), 10000, 0);
  // A width of -1 gives the segment's own 1000 m, while a width such as 500 is used as it is.
  ExpectNear(segment->GetStartLeftLine(-1).GetStartPoint(), 0, 1000);
  ExpectNear(segment->GetEndRightLine(500).GetEndPoint(), 10000, -500);
}

TEST_F(AirspaceZoneTest, SegmentsJoinOnlyWhereAWidthDiffers) {
  FImportStatus status;
  auto first = MakeSegment(nullptr, "A", 0, 10000, 1000);
  first->SetName("A");
  auto same = MakeSegment(nullptr, "B", 10000, 20000, 1000);
  same->SetName("B");
  // The two segments meet at x = 10000 and are alike in widths, so they are left as two.
  EXPECT_EQ(first->JoinWith(same.get(), status), 0);
  auto wider = MakeSegment(nullptr, "C", 10000, 20000, 2000);
  wider->SetName("C");
  ASSERT_EQ(first->JoinWith(wider.get(), status), 1);
  // The two sections of C are moved over, not copied, which leaves C empty. BuildSegments can then
  // delete it without losing a section.
  EXPECT_EQ(first->GetCrossSections().GetCount(), 4);
  EXPECT_TRUE(wider->GetCrossSections().IsEmpty());
  // Both (10000, 1000) and (10000, 2000) stay in the edge, so the step in width is drawn where the
  // segments meet.
  EXPECT_EQ(first->GetLeftEdge().GetCount(), 4);
  ExpectNear(first->GetEndChange().GetFirstPoint(), 20000, 2000);
  EXPECT_EQ(ReportLines(status), (std::vector<std::string>{"I0712L  Segment 'C' merged into segment 'A'"}));
}

TEST_F(AirspaceZoneTest, AZoneMergesIntoTheSegmentZoneItAdjoins) {
  FImportStatus status;
  auto path = std::make_unique<FAirspacePath>(CString(), "AIRWAY UL9", CString());
  path->MakeIdentifier();
  // The raw pointer is released because the path takes the segment as its child; it stays usable
  // here while the path is in the airspace.
  FAirspaceSegment* segment = MakeSegment(path.get(), "UL9 A", 0, 10000, 1000).release();
  segment->SetName("A");
  path->AddChild(segment);
  segment->MakeZone();
  Add(std::move(path));
  // The square runs from x = 10000 to 12000 and y = -1000 to 1000, so its left side is exactly the
  // segment's end line.
  FAirspaceZone* adjoining = Add(MakeSquareZone(nullptr, "END", airspace_types::kRoute, "SFC", "65,FL", 10000, -1000, 2000));
  adjoining->MakeIdentifier();
  FAirspaceZone* apart = Add(MakeSquareZone(nullptr, "APART", airspace_types::kRoute, "SFC", "65,FL", 50000, 0, 2000));
  apart->MakeIdentifier();
  EXPECT_EQ(adjoining->MergeIntoSegmentZone(&Airspace(), status), 1);
  EXPECT_EQ(adjoining->GetMergedInto(), segment->GetZone());
  EXPECT_TRUE(segment->GetZone()->ContainsPoint(FGridPoint(11000, 0)));
  EXPECT_EQ(apart->MergeIntoSegmentZone(&Airspace(), status), 0);
  // The qualified name strings together path, segment and zone. A zone that finds nothing to
  // adjoin is reported too, under a number of its own.
  EXPECT_EQ(ReportLines(status), (std::vector<std::string>{"I0710L  Zone 'END' merged into zone 'UL9.A.ZN0001'",
                                                          "I0711L  Zone 'APART' not merged"}));
  // The route zones of the paths, and what lies in the way of a line.
  FPointerList zones;
  Airspace().CollectZones(zones);
  EXPECT_EQ(zones.GetHeadOrNull(), segment->GetZone());
  FGridpointList crossings;
  // APART covers x = 50000 to 52000 and y = 0 to 2000, so the line at y = 1000 enters through one
  // side and leaves through the other.
  apart->CollectCrossings(FGridLine(FGridPoint(49000, 1000), FGridPoint(53000, 1000)), crossings, segment->GetZone());
  EXPECT_EQ(crossings.GetCount(), 2);
  FObjectList lines;
  lines.SetOwnsElements(TRUE);
  apart->CollectDrawnLines(lines, adjoining);  // bounds apart: nothing
  EXPECT_TRUE(lines.IsEmpty());
}

TEST_F(AirspaceZoneTest, TheLevelPiecesOfAMultibaseZonePassToTheZonesTheyAdjoin) {
  FImportStatus status;
  FLevelList levels;
  levels.AddLevel(FAirspaceLevel("SFC", 0));
  levels.AddLevel(FAirspaceLevel("3500,ALT", 0));
  FAirspaceZone multibase(nullptr, "MB", "MULTI", airspace_types::kCta, 0, levels, FAirspaceLevel("65,FL", 0), CString());
  FAirspaceZone* zone = Add(MakeSquareZone(nullptr, "LOW", airspace_types::kCta, "2000,ALT", "65,FL", 0, 0, 10000));
  zone->MakeIdentifier();
  FAirspaceZone* high = Add(MakeSquareZone(nullptr, "HIGH", airspace_types::kCta, "5000,ALT", "65,FL", 0, 0, 10000));
  FPointerList pieces;
  // The list owns the polygons, so a piece that no zone takes is deleted with it.
  pieces.SetOwnsElements(TRUE);
  auto piece = [](double x, double y) {
    auto* polygon = new FGridPolygon;
    polygon->AddPoint(FGridPoint(x, y), FALSE);
    polygon->AddPoint(FGridPoint(x + 10000, y), FALSE);
    polygon->AddPoint(FGridPoint(x + 10000, y + 10000), FALSE);
    polygon->AddPoint(FGridPoint(x, y + 10000), FALSE);
    return polygon;
  };
  pieces.Add(piece(10000, 0));
  pieces.Add(piece(50000, 50000));
  high->MergeLevelPieces(&multibase, pieces, status);  // 5000 ft lies above the multibase levels
  EXPECT_EQ(pieces.GetCount(), 2);
  // The base of LOW, 2000 ft, lies between the multibase levels at the surface and 3500 ft. The
  // piece beginning at x = 10000 shares a side with LOW and is taken.
  zone->MergeLevelPieces(&multibase, pieces, status);
  EXPECT_TRUE(zone->ContainsPoint(FGridPoint(15000, 5000)));
  EXPECT_EQ(pieces.GetCount(), 1);  // the piece apart goes back
  EXPECT_EQ(ReportLines(status), (std::vector<std::string>{"I0710L  Zone 'MB' merged into zone 'LOW'"}));
}

TEST(AirspaceSegment, LabelPointsRunAlongTheLine) {
  FGridpointList long_;
  FAirspaceSegment::AddLabelPoints(long_, FGridLine(FGridPoint(0, 0), FGridPoint(60000, 0)));
  const auto points = Points(long_);
  ASSERT_EQ(points.size(), 2u);
  // Points are 25 km apart and start half of that from the end: 12500, then 37500. The next would
  // be 62500, past the end of the 60 km line.
  ExpectNear(points[0], 12500, 0);
  ExpectNear(points[1], 37500, 0);
  FGridpointList short_;
  FAirspaceSegment::AddLabelPoints(short_, FGridLine(FGridPoint(0, 0), FGridPoint(0, 10000)));
  ASSERT_EQ(Points(short_).size(), 1u);
  // A line too short for the regular spacing still gets one point, at its middle.
  ExpectNear(Points(short_)[0], 0, 5000);
  FGridpointList none;
  // A line with an undefined end has no length to divide and gives no points.
  FAirspaceSegment::AddLabelPoints(none, FGridLine(FGridPoint(0, 0), FGridPoint()));
  EXPECT_TRUE(none.IsEmpty());
}

TEST(AirspaceCrossSection, KeepsItsWidthsAndDefinedEnds) {
  FCrossSection section(FGridPoint(0, 0, 0, "P1"), FGridPoint(0, 3000), FGridPoint(0, -2000));
  EXPECT_EQ(section.GetLeftWidth(), 3000);
  EXPECT_EQ(section.GetRightWidth(), 2000);
  EXPECT_EQ(section.GetName(), "P1");  // the centre's name, which clip-line references use
  // An undefined point is refused, so the width and end set at construction remain.
  EXPECT_FALSE(section.SetLeftEnd(FDecPoint()));
  // Fixing an end marks that side alone, and the arm keeps its width of 2000 although the fixed
  // point is 4000 away. MakeEdges reads these marks to decide whether an edge may run on into the
  // neighbouring segment.
  EXPECT_TRUE(section.FixRightEnd(FGridPoint(0, -4000)));
  EXPECT_TRUE(section.IsRightFixed());
  EXPECT_FALSE(section.IsLeftFixed());
  ExpectNear(section.GetRightArm().GetEndPoint(), 0, -2000);  // at its own width
  ExpectNear(section.GetLeftArm().GetEndPoint(), 0, 3000);
}

}  // namespace
