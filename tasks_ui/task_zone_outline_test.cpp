// The zones' outlines: commands kept for the map, polylines for exports, bounds, the drawing on
// a map context, copies, derived shapes and lengths scaled by the task's projection.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "geo/geometry_constants.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"
#include "geo/projection.h"
#include "graphics/oro_context.h"
#include "map/test_drawing_document.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/window_snapshot.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "tasks/task_test_support.h"
#include "tasks_ui/zone_drawing.h"

namespace task_zone_outline_test {

const FGridPoint kCentre(500, 500);

// Lists the command types in list order, which is what the tests compare. GetNext returns the
// current element and moves pos on; an empty list yields an empty vector.
std::vector<LONG> Types(const FDrawingEntity& zone) {
  std::vector<LONG> types;
  const FCommandList& commands = zone.GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos;)
    types.push_back(static_cast<const FCommand*>(commands.ElementAt(commands.GetNext(pos)))->GetType());
  return types;
}

TEST(TaskZoneOutlines, EachShapeKeepsItsOutlineAsCommands) {
  const LONG circle = kDrawCircle;
  struct Case {
    double angle;
    DWORD shape;
    std::vector<LONG> types;
  };
  // Shape 0 is expected to fall back to a circle, although its angle is a quarter turn. The
  // thistle differs from the sector by a second arc at the end.
  const Case cases[] = {
      {kHalfPi, kZoneCylinder, {circle}},
      {kHalfPi, kZoneTrackSector, {kDrawLine, kDrawAnticlockwiseArcto, kDrawLineto}},
      {kHalfPi, kZoneFixedThistle, {kDrawLine, kDrawAnticlockwiseArcto, kDrawLineto, kDrawAnticlockwiseArcto}},
      {kTwoPi, kZoneTrackSector, {circle}},  // a full turn is a circle
      {kTwoPi, kZoneTrackThistle, {circle}},
      {kHalfPi, 0, {circle}},
  };
  for (const Case& c : cases) {
    const FPieZone zone(kCentre, 0, 300, c.angle, c.shape);
    EXPECT_EQ(Types(zone), c.types) << c.shape << " " << c.angle;
    // The bounds are those of the whole circle even for a quarter sector: 500 plus 300 puts the
    // corner at (800, 800), which still counts as inside, while x 801 does not.
    EXPECT_TRUE(zone.GetBounds().Contains(FGridPoint(800, 800)));
    EXPECT_FALSE(zone.GetBounds().Contains(FGridPoint(801, 500)));
  }
  // A closed sector: its two radii coincide and it holds nothing.
  const FPieZone closed(kCentre, 0, 300, 0, kZoneFixedSector);
  EXPECT_EQ(Types(closed).front(), kDrawLine);
  EXPECT_FALSE(closed.IsInside(FGridPoint(300, 500)));

  // The third and fourth arguments are the lengths left and right of the course: 500 - 200 puts
  // the left end at x 300, 500 + 100 the right end at 600, and the bounds are 300 wide.
  const FFinishLine finish(kCentre, kHalfPi, 200, 100, kFinishTrackAlignment);  // flying north
  EXPECT_EQ(Types(finish), std::vector<LONG>{kDrawLine});
  EXPECT_NEAR(finish.GetLeftEnd().GetX(), 300, 1e-9);  // left of north is west
  EXPECT_NEAR(finish.GetLeftEnd().GetY(), 500, 1e-6);
  EXPECT_NEAR(finish.GetRightEnd().GetX(), 600, 1e-9);
  EXPECT_TRUE(finish.GetLine().GetStart() == finish.GetLeftEnd());
  EXPECT_NEAR(finish.GetBounds().Width(), 300, 1e-9);
}

TEST(TaskZoneOutlines, OutlinesGoIntoPolylinesStepByStep) {
  // One degree in radians, the step between neighbouring outline points; a full circle therefore
  // needs at least 360 of them.
  const double degree = 0.017453292519444445;
  FGridPolyline polyline;
  FPieZone(kCentre, 0, 300, kHalfPi, kZoneCylinder).MakeOutline(polyline, degree);
  EXPECT_GE(polyline.GetCount(), 360);
  for (int i = 0; i < polyline.GetCount(); i += 45)
    EXPECT_NEAR(FGridPoint(polyline.GetAt(i)).DistanceTo(kCentre), 300, 1e-6);

  FGridPolyline sector;
  FPieZone(kCentre, 0, 300, kHalfPi, kZoneTrackSector).MakeOutline(sector, degree);
  EXPECT_TRUE(FGridPoint(sector.GetFirstPoint()) == kCentre);
  EXPECT_TRUE(FGridPoint(sector.GetLastPoint()) == kCentre);
  // A quarter turn in one-degree steps has 91 arc points, both ends counted, and the centre at
  // each end makes 93, so the limit leaves room for one fewer.
  EXPECT_GE(sector.GetCount(), 92);  // centre, the arc by degrees, centre

  FGridPolyline line;
  FFinishLine(kCentre, 0, 100, 100, kFinishTrackAlignment).MakeOutline(line, degree);
  EXPECT_EQ(line.GetCount(), 2);
}

// Cloning onto another entry takes the centre from that entry but keeps the start angle computed
// from the first task's legs. SetStartOrientation then turns the zone, here towards a point 1000
// due north of the centre, which is half pi.
TEST(TaskZoneOutlines, ACopyKeepsItsGeometryUntilRecomputed) {
  FTask task(FALSE, 1);
  ASSERT_TRUE(task.AppendWaypoint(TaskPoint("A", "Alpha", 51.0, -1.0)));
  ASSERT_TRUE(task.AppendWaypoint(TaskPoint("B", "Bravo", 51.0, -0.8)));
  task.BuildZones();
  FTaskEntry elsewhere(nullptr, TaskPoint("C", "Charlie", 52.0, -0.8));
  const auto copy = task.GetZone(0)->Clone(&elsewhere);
  auto* pie = dynamic_cast<FPieZone*>(copy.get());
  ASSERT_NE(pie, nullptr);
  EXPECT_EQ(pie->GetStartAngle(), dynamic_cast<FPieZone*>(task.GetZone(0))->GetStartAngle());
  EXPECT_TRUE(pie->GetCentre() == elsewhere.GetWaypoint().GetGridPoint());
  pie->SetStartOrientation(FGridPoint(pie->GetCentre().GetX(), pie->GetCentre().GetY() + 1000));
  EXPECT_NEAR(pie->GetOrientation(), kHalfPi, 1e-9);
}

// Each zone is built with shape 0, and DeriveShape picks one by comparing its orientation with the
// entry's zone direction. For the start, 0.039 radians off still counts as aligned with the track
// and 0.041 as fixed, which pins the tolerance between the two; a full turn at the middle point
// gives a cylinder.
TEST(TaskZoneOutlines, AZoneReadWithoutItsShapeTakesItFromTheLegs) {
  FTask task(FALSE, 1);
  for (const FWaypoint& point : {TaskPoint("A", "", 0, 0), TaskPoint("B", "", 0, 1), TaskPoint("C", "", 1, 1)})
    ASSERT_TRUE(task.AppendWaypoint(point));
  const double first = task.GetEntry(0)->GetZoneDirection();
  const double last = task.GetEntry(2)->GetZoneDirection();
  struct Case {
    int index;
    double orientation, angle;
    DWORD shape;
  };
  const Case cases[] = {
      {0, first + 0.039, kHalfPi, kZoneTrackSector}, {0, first + 0.041, kHalfPi, kZoneFixedSector},
      {1, 0.3, kTwoPi, kZoneCylinder},               {2, last - 0.03, 0, kFinishTrackAlignment},
      {2, last + 0.5, 0, kFinishFixedAlignment},
  };
  for (const Case& c : cases) {
    FTaskEntry* entry = task.GetEntry(c.index);
    if (c.index == 2)
      entry->SetZone(std::make_unique<FFinishLine>(entry, c.orientation, 100, 100, 0));
    else
      entry->SetZone(std::make_unique<FPieZone>(entry, c.orientation, 100, c.angle, 0));
    entry->GetZone()->DeriveShape();
    EXPECT_EQ(entry->GetZone()->GetShape(), c.shape) << c.index << " " << c.orientation;
  }
}

class TaskZoneDefaults : public TaskDocumentTest {};

// A fixed start reads its orientation from the options when built and again at
// SetStartOrientation, not from the point passed, so changing the option from 1.0 to 2.0 shows in
// the existing zone.
TEST_F(TaskZoneDefaults, FixedShapesTakeTheirOrientationFromTheOptionsEachTime) {
  FTaskEntry entry(nullptr, TaskPoint("A", "", 51, -1));
  UseTaskOptions("StartShape=6\r\nStartOrientation=1.0\r\nFinishShape=3\r\nFinishOrientation=-1.0\r\n");
  FPieZone start(&entry, FGridPoint(0, 0));
  EXPECT_EQ(start.GetShape(), kZoneFixedSector);
  EXPECT_DOUBLE_EQ(start.GetOrientation(), 1.0);
  UseTaskOptions("StartOrientation=2.0\r\nTurnPointShape=7\r\nTurnPointRadius=800\r\n");
  start.SetStartOrientation(FGridPoint(0, 0));
  EXPECT_DOUBLE_EQ(start.GetOrientation(), 2.0);
  FPieZone turn(&entry, FGridPoint(0, 0), FGridPoint(1, 1));
  EXPECT_EQ(turn.GetShape(), kZoneFixedThistle);
  EXPECT_EQ(turn.GetRadius(), 800);
  EXPECT_DOUBLE_EQ(turn.GetOrientation(), 0.0);
  EXPECT_EQ(FFinishLine(&entry, FGridPoint(0, 0)).GetShape(), kFinishTrackAlignment);
}

TEST_F(TaskZoneDefaults, GroundLengthsAreScaledByTheTasksProjection) {
  const FProjection* grid = app.FindProjection(0);
  ASSERT_NE(grid, nullptr);
  FTask task(FALSE, 0);
  const FGeoPoint position(52, -1);
  ASSERT_TRUE(task.AppendWaypoint(FWaypoint(position, grid->GeoToGrid(position), "A", "")));
  FPieZone* zone = new FPieZone(task.GetEntry(0), 0, 10000, kHalfPi, kZoneCylinder);
  task.SetZoneAt(0, std::unique_ptr<FTaskControl>(zone));
  zone->UpdateGeometry();
  EXPECT_DOUBLE_EQ(zone->GetGridRadius(), 10000 * grid->GetPointScale(position));
  // Guards the check above: with a point scale of exactly 1 it would pass even if no scaling took
  // place.
  EXPECT_NE(zone->GetGridRadius(), 10000);
  EXPECT_EQ(GridDistance(position, 10000, 1), 10000);
  EXPECT_EQ(GridDistance(position, 10000, 999), 10000);
}

// Grid (0, 0) to (10000, 10000) at 100 m a pixel: grid (x, y) is pixel (x / 100, (10000 - y) / 100).
class TaskZoneDrawing : public ::testing::Test {
 protected:
  bool Painted(int x, int y) const { return dc_.GetPixel(x, y) != RGB(255, 255, 255); }
  // Wipes the bitmap to white first, so a painted pixel can only come from the zone just drawn.
  void Draw(const FTaskControl& zone, const char* name) {
    dc_.FillSolidRect(0, 0, 100, 100, RGB(255, 255, 255));
    context_.PushPens(RGB(200, 0, 0), static_cast<COLORREF>(-1), RGB(200, 0, 0), PS_SOLID, PS_SOLID, 1);
    DrawZone(zone, &context_);
    context_.PopPens();
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveDCPng(dc_.m_hDC, std::string(folder) + "/" + name + ".png");
  }

  // The centre is pixel (50, 50) and a radius of 3000 is 30 pixels, so a circle meets the row
  // through the centre at x 20 and x 80.
  const FGridPoint centre_{5000, 5000};
  DrawingApplication app_;
  // The context is given the addresses of the device context and the view, so both are declared
  // before it.
  CRecordingDC dc_{100, 100};
  ROroTransform view_{FGridRect(FGridPoint(0, 10000), FGridPoint(10000, 0)), FScale(100.0), -1};
  ROroContext context_{&dc_, &view_, 0};
};

TEST_F(TaskZoneDrawing, ZonesAreDrawnOnTheMapContext) {
  // Oriented east: the pie opens west.
  Draw(FPieZone(centre_, 0, 3000, kHalfPi, kZoneTrackSector), "sector");
  EXPECT_TRUE(Painted(20, 50));   // the arc, due west
  EXPECT_TRUE(Painted(40, 40));   // a radius
  EXPECT_FALSE(Painted(80, 50));  // nothing east
  Draw(FPieZone(centre_, 0, 3000, kHalfPi, kZoneTrackThistle), "thistle");
  EXPECT_TRUE(Painted(55, 50));   // the inner circle east of the centre
  // Pixel (47, 47) lies about 4.2 pixels from the centre, within the inner circle that crosses the
  // row at 5 pixels.
  EXPECT_FALSE(Painted(47, 47));  // the radii stop at the inner circle
  EXPECT_FALSE(Painted(80, 50));
  Draw(FPieZone(centre_, 0, 3000, kHalfPi, kZoneCylinder), "cylinder");
  EXPECT_TRUE(Painted(80, 50));
  EXPECT_FALSE(Painted(50, 50));
  Draw(FFinishLine(centre_, kHalfPi, 2000, 2000, kFinishTrackAlignment), "finish");
  // 2000 each way spans pixels 30 to 70 on the centre row; the pixel north of the centre, ahead of
  // the line, stays white.
  EXPECT_TRUE(Painted(35, 50));
  EXPECT_FALSE(Painted(50, 40));
  DrawZone(FPieZone(centre_, 0, 3000, kHalfPi, kZoneCylinder), nullptr);
}

}  // namespace task_zone_outline_test
