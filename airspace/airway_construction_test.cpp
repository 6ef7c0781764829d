// Airways built into zones: where segments start and end, merged widths, labels, and the
// drawings the zones reuse, share and clip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_test_support.h"
#include "airspace/airspace_zone.h"
#include "airspace/level_change.h"
#include "airspace/test_airspace.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "foundation/import_status.h"
#include "geo/grid_line.h"
#include "geo/gridpoint_list.h"

namespace {

// Builds small airways in flat grid coordinates, in metres, and checks the zones, edges, labels
// and drawings that come out. A test puts the surrounding zones into the airspace first, then adds
// a path with its segments and calls Build on the path, which gives the segments their zones.
// Tests of shared or clipped lines go on to call MergeAirwayZones, which works on the zones that
// Build has made. Choices that the geometry alone does not show are checked through the report
// lines gathered in the fixture's status. The airways run east along x, so their left side is the
// one with the higher y.
class AirwayConstruction : public ChartAirspaceTest {
 protected:
  // A zone of the type added to the airspace, outlined by the points.
  FAirspaceZone* AddZone(const char* title, DWORD type, LONG airspaceClass, const char* base, const char* top,
                         std::initializer_list<std::pair<double, double>> outline) {
    auto zone = MakeZone(nullptr, title, type, base, top);
    zone->SetClass(airspaceClass);
    // Only the first point opens the outline; each later one adds a side from the point before it.
    // CloseOutline supplies the last side, so callers list each corner once and four points give
    // four sides.
    bool first = true;
    for (const auto& [x, y] : outline) {
      if (first)
        zone->MoveTo(FGridPoint(x, y));
      else
        zone->AddLineTo(FGridPoint(x, y));
      first = false;
    }
    zone->CloseOutline();
    zone->MakeIdentifier();
    // release() ends the local ownership before the airspace is given the pointer, so the zone is
    // not destroyed when this helper returns.
    FAirspaceZone* added = zone.release();
    Airspace().AddEntity(added, status);
    return added;
  }
  // Named and labelled by the title's last word.
  FAirspacePath* AddPath(const char* title) {
    // "AIRWAY UL9" gives "UL9". A title without a space is used whole, because npos + 1 wraps
    // round to 0.
    const std::string words(title);
    auto* path = new FAirspacePath(CString(), title, words.substr(words.rfind(' ') + 1).c_str());
    Airspace().AddEntity(path, status);
    path->MakeIdentifier();
    return path;
  }
  FAirspaceSegment* AddSegment(FAirspacePath* path, const char* title, const char* top, double left, double right,
                               std::initializer_list<std::pair<double, double>> points, LONG airspaceClass = 3) {
    // The base is fixed at the surface, so tests vary the levels through the top alone. Left and
    // right are measured from the centreline: 5000 and 5000 make an airway 10 km across.
    auto* segment = new FAirspaceSegment(path, CString(), title, airspaceClass, FAirspaceLevel("SFC", 0),
                                         FAirspaceLevel(top, 0), left, right);
    path->AddChild(segment);
    segment->MakeIdentifier();
    FGridpointList list;
    for (const auto& [x, y] : points) list.AddPoint(FGridPoint(x, y));
    segment->ResolveXmlPoints(&list, status);
    return segment;
  }
  std::vector<std::string> Reported() const {
    std::vector<std::string> lines;
    const FItemList& report = status.GetReportLines();
    // GetNext returns the current item and moves pos on, leaving it null after the last. An empty
    // report has a null head position, so the loop is skipped and the result is empty.
    for (POSITION pos = report.GetHeadPosition(); pos;)
      lines.push_back(static_cast<FItem*>(static_cast<FObject*>(report.GetNext(pos)))->GetName().GetString());
    return lines;
  }
  // Looks for the text anywhere in a line, so a test can name just the part it cares about and
  // leave out coordinates or other words around it.
  BOOL WasReported(const std::string& part) const {
    for (const std::string& line : Reported())
      if (line.find(part) != std::string::npos) return TRUE;
    return FALSE;
  }
  static std::vector<FGridLine> LinesOf(const FDrawingEntity* drawing) {
    FObjectList lines;
    // The lines are copied by value, so the result does not depend on the list that
    // CollectSegments filled.
    drawing->CollectSegments(lines);
    std::vector<FGridLine> result;
    for (POSITION pos = lines.GetHeadPosition(); pos;)
      result.push_back(*static_cast<const FGridLine*>(static_cast<FObject*>(lines.GetNext(pos))));
    return result;
  }
  // Whether some line of the drawing passes within a metre of the point.
  static BOOL Draws(const FDrawingEntity* drawing, double x, double y) {
    // Probe points should lie well away from corners, where a neighbouring side would also be near
    // enough to count. The tests use the middle of a cross line, 5 km from both edges, or a point
    // well along an edge.
    for (const FGridLine& line : LinesOf(drawing))
      if (line.IsNearPoint(FGridPoint(x, y), TRUE, 1.0)) return TRUE;
    return FALSE;
  }

  // GoogleTest makes a new fixture object for each test, so the report starts empty there; within
  // one test the lines add up unless the status is replaced.
  FImportStatus status{"", FImportStatus::kErrors | FImportStatus::kWarnings};
};

// The side of a TMA through the origin at 80 degrees to the x axis; the TMA lies west of it.
constexpr double kRun = 0.17632698070846498;  // cot 80 degrees

TEST_F(AirwayConstruction, ASegmentStartsOnAControlledZoneItMeetsSteeply) {
  // The side through the origin meets the eastbound centreline at 80 degrees, which is 1.396
  // radians and is reported as 1.40. The zone must be in the airspace before Build for the
  // segment's start to be aligned to it.
  AddZone("LONDON TMA", airspace_types::kTma, 3, "SFC", "195,FL",
          {{-50000 * kRun, -50000}, {50000 * kRun, 50000}, {-60000, 50000}, {-60000, -50000}});
  FAirspacePath* path = AddPath("AIRWAY UL9");
  FAirspaceSegment* segment = AddSegment(path, "UL9 A", "65,FL", 5000, 5000, {{0, 0}, {60000, 0}});
  path->Build(status);
  EXPECT_TRUE(WasReported("I0713L  Centreline of 'UL9.UL9 A "));
  EXPECT_TRUE(WasReported("' aligns to 'LONDON TMA' making angle '1.40' radians")) << ::testing::PrintToString(Reported());
  FAirspaceZone* zone = segment->GetZone();
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->IsClosed());
  // The start follows the TMA's side, not the square cross line at x = 0.
  EXPECT_NEAR(segment->GetStartChange().GetFirst().GetX(), 5000 * kRun, 1);
  // At y = 5000 the side has moved 5000 x 0.1763 = 882 m east, and at y = -5000 the same distance
  // west. The start change therefore runs from the left corner to the right one along the TMA's
  // side.
  EXPECT_NEAR(segment->GetStartChange().GetLast().GetX(), -5000 * kRun, 1);
  // At y = -4000 the side is at x = -705, so x = -500 is already inside the airway although it
  // lies west of the first point. At y = 4000 it is at x = 705, so x = 500 is still outside.
  EXPECT_TRUE(zone->ContainsPoint(FGridPoint(-500, -4000)));
  EXPECT_FALSE(zone->ContainsPoint(FGridPoint(500, 4000)));
  // Labels along the 60 km leg at 12.5 km and 37.5 km.
  EXPECT_EQ(zone->CountLabels(), 2);
}

TEST_F(AirwayConstruction, AShallowMeetingOrADangerAreaGivesASquareStart) {
  // This side rises 17320.5 over 30000, an angle of 30 degrees or 0.52 radians to the centreline.
  // The airway starts on it just as in the test before, so the angle alone makes the difference.
  AddZone("LONDON TMA", airspace_types::kTma, 3, "SFC", "195,FL",
          {{-30000, -17320.5}, {30000, 17320.5}, {30000, 60000}, {-30000, 60000}});
  FAirspacePath* path = AddPath("AIRWAY UL9");
  FAirspaceSegment* segment = AddSegment(path, "UL9 A", "65,FL", 5000, 5000, {{0, 0}, {20000, 0}});
  path->Build(status);
  EXPECT_TRUE(WasReported("' intersects 'LONDON TMA' at angle of '0.52' radians")) << ::testing::PrintToString(Reported());
  EXPECT_EQ(segment->GetStartChange().GetCount(), 3);  // left corner, centre, right corner
  EXPECT_NEAR(segment->GetStartChange().GetFirst().GetX(), 0, 0.01);
  ASSERT_NE(segment->GetZone(), nullptr);
  EXPECT_EQ(segment->GetZone()->CountLabels(), 1);  // one at 10 km on a 20 km leg

  // A new status drops the first path's lines, so the check that no I0713L appears speaks for the
  // second path alone.
  status = FImportStatus("", FImportStatus::kErrors | FImportStatus::kWarnings);
  // The east side of this area lies on x = 0 and meets the second airway at a right angle, so the
  // zone's type, not the angle, decides. The airway also starts inside the TMA above, but on none
  // of its sides.
  AddZone("D123", airspace_types::kDanger, 0, "SFC", "195,FL", {{0, 40000}, {0, 60000}, {-20000, 60000}, {-20000, 40000}});
  FAirspacePath* other = AddPath("AIRWAY UL10");
  FAirspaceSegment* square = AddSegment(other, "UL10 A", "65,FL", 5000, 5000, {{0, 50000}, {20000, 50000}});
  other->Build(status);
  EXPECT_FALSE(WasReported("I0713L"));
  EXPECT_NEAR(square->GetStartChange().GetFirst().GetX(), 0, 0.01);
}

TEST_F(AirwayConstruction, SegmentsOfOneLevelMergeWhenOnlyTheirWidthsDiffer) {
  // Segments alike in both level and widths are not merged: each keeps a zone of its own. The
  // second path lies 90 km to the north, clear of this one.
  FAirspacePath* equal = AddPath("AIRWAY UA1");
  FAirspaceSegment* a = AddSegment(equal, "A1", "65,FL", 5000, 5000, {{0, 0}, {20000, 0}});
  FAirspaceSegment* b = AddSegment(equal, "A2", "65,FL", 5000, 5000, {{20000, 0}, {40000, 0}});
  equal->Build(status);
  EXPECT_NE(a->GetZone(), nullptr);
  EXPECT_NE(b->GetZone(), nullptr);

  FAirspacePath* wider = AddPath("AIRWAY UA2");
  FAirspaceSegment* c = AddSegment(wider, "C1", "65,FL", 5000, 5000, {{0, 90000}, {20000, 90000}});
  // Only the left width differs, 8000 against 5000. The pointer is not kept, because the merge
  // takes C2 out of the path and leaves C1 to stand for both.
  AddSegment(wider, "C2", "65,FL", 8000, 5000, {{20000, 90000}, {40000, 90000}});
  wider->Build(status);
  EXPECT_TRUE(WasReported("I0712L  Segment 'UA2.C2' merged into segment 'UA2.C1'")) << ::testing::PrintToString(Reported());
  EXPECT_EQ(wider->CountOfKind(airspace_kinds::kSegment), 1);
  ASSERT_NE(c->GetZone(), nullptr);
  // The left edge is at y = 98000 along the former C2 and at 95000 along C1, so y = 97000 is
  // inside at x = 35000 and outside at x = 5000.
  EXPECT_TRUE(c->GetZone()->ContainsPoint(FGridPoint(35000, 97000)));  // the wider part is kept
  EXPECT_FALSE(c->GetZone()->ContainsPoint(FGridPoint(5000, 97000)));
}

TEST_F(AirwayConstruction, ALevelChangeBeforeAJunctionEndsOneZoneAndStartsTheNext) {
  FAirspacePath* path = AddPath("AIRWAY UA3");
  FAirspaceSegment* first = AddSegment(path, "B1", "65,FL", 5000, 5000, {{0, 0}, {20000, 0}});
  FAirspaceSegment* second = AddSegment(path, "B2", "95,FL", 3000, 3000, {{20000, 0}, {40000, 0}});
  FGridpointList line;
  // The line crosses x = 18000, 2 km before the junction, and reaches 8 km to each side so that it
  // cuts both edges of the wider segment.
  line.AddPoint(FGridPoint(18000, 8000));
  line.AddPoint(FGridPoint(18000, -8000));
  auto* change = new FLevelChange(first, line, 0, 0);
  // The change belongs to the segment whose end it cuts and must be attached before Build, which
  // reads it when the edges are made.
  first->AddChild(change);
  change->MakeIdentifier();
  path->Build(status);
  ASSERT_NE(first->GetZone(), nullptr);
  ASSERT_NE(second->GetZone(), nullptr);
  EXPECT_NEAR(first->GetLeftEdge().GetLast().GetX(), 18000, 0.01);
  // The second begins with the last 2 km of the first's edges at its own widths.
  EXPECT_NEAR(second->GetLeftEdge().GetFirst().GetX(), 18000, 0.01);
  EXPECT_NEAR(second->GetLeftEdge().GetFirst().GetY(), 3000, 0.01);
  // This point lies between the level change and the junction. It belongs to the second zone
  // alone, though B2's own points begin only at x = 20000.
  EXPECT_TRUE(second->GetZone()->ContainsPoint(FGridPoint(19000, 0)));
  EXPECT_FALSE(first->GetZone()->ContainsPoint(FGridPoint(19000, 0)));
}

TEST_F(AirwayConstruction, ZonesReuseShareAndClipTheirDrawings) {
  // A TMA whose south side the airway's north edge runs along: that side is left out.
  AddZone("TMA", airspace_types::kTma, 3, "SFC", "195,FL", {{0, 5000}, {20000, 5000}, {20000, 30000}, {0, 30000}});
  FAirspacePath* path = AddPath("AIRWAY UA4");
  FAirspaceSegment* along = AddSegment(path, "D1", "65,FL", 5000, 5000, {{0, 0}, {20000, 0}});
  FAirspaceSegment* next = AddSegment(path, "D2", "65,FL", 5000, 5000, {{20000, 0}, {40000, 0}});
  path->Build(status);
  const FDrawingEntity* reused = along->GetZone()->FindChildOfKind(airspace_kinds::kDrawing);
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(reused->GetName(), "DRAWREUSE");
  EXPECT_FALSE(Draws(reused, 10000, 5000));
  EXPECT_TRUE(Draws(reused, 10000, -5000));
  // A zone that runs along no side of a TMA has no drawing child after Build. The merge below
  // gives this one its first.
  EXPECT_EQ(next->GetZone()->FindChildOfKind(airspace_kinds::kDrawing), nullptr);  // touches no TMA

  // Adjoining zones of one class and equal levels drop their common cross line.
  Airspace().MergeAirwayZones();
  const FDrawingEntity* shared = next->GetZone()->FindChildOfKind(airspace_kinds::kDrawing);
  ASSERT_NE(shared, nullptr);
  EXPECT_FALSE(Draws(shared, 20000, 0));
  EXPECT_TRUE(Draws(shared, 30000, -5000));
  // The drawing is looked up again instead of using the earlier pointer, so the check holds for
  // whatever drawing the zone has after the merge.
  EXPECT_FALSE(Draws(along->GetZone()->FindChildOfKind(airspace_kinds::kDrawing), 20000, 0));
}

TEST_F(AirwayConstruction, DifferentTopsKeepTheCrossLineWithTheHigherZone) {
  FAirspacePath* path = AddPath("AIRWAY UA5");
  FAirspaceSegment* low = AddSegment(path, "E1", "65,FL", 5000, 5000, {{0, 0}, {20000, 0}});
  // The bases are equal and only the tops differ. Between the two tops the cross line is a side of
  // the higher zone alone, so one copy has to stay, unlike between zones of equal levels, where
  // both drop it.
  FAirspaceSegment* high = AddSegment(path, "E2", "95,FL", 5000, 5000, {{20000, 0}, {40000, 0}});
  path->Build(status);
  Airspace().MergeAirwayZones();
  // The helper is used because the check is about the lines drawn, whether they come from a
  // drawing child or from the zone itself.
  EXPECT_FALSE(Draws(GetDrawingOrSelf(low->GetZone()), 20000, 0));
  EXPECT_TRUE(Draws(GetDrawingOrSelf(high->GetZone()), 20000, 0));
}

TEST_F(AirwayConstruction, AZoneCoveringTheAirwaysHeightClipsItsMiddle) {
  AddZone("TMA A", airspace_types::kTma, 3, "SFC", "195,FL",
          {{8000, -20000}, {12000, -20000}, {12000, 20000}, {8000, 20000}});
  FAirspacePath* path = AddPath("AIRWAY UA6");
  // The TMA spans the surface to 195, which takes in the airway's surface to 65, and it crosses
  // from x = 8000 to 12000. The airway is of another class, 6 against 3, and loses its edges only
  // within that strip; x = 4000 and 16000 lie outside it.
  FAirspaceSegment* crossing = AddSegment(path, "F1", "65,FL", 5000, 5000, {{0, 0}, {20000, 0}}, 6);
  path->Build(status);
  Airspace().MergeAirwayZones();
  const FDrawingEntity* clipped = crossing->GetZone()->FindChildOfKind(airspace_kinds::kDrawing);
  ASSERT_NE(clipped, nullptr);
  EXPECT_EQ(clipped->GetName(), "DRAWCLIP");
  EXPECT_FALSE(Draws(clipped, 10000, 5000));
  EXPECT_TRUE(Draws(clipped, 4000, 5000));
  EXPECT_TRUE(Draws(clipped, 16000, 5000));
}

}  // namespace
