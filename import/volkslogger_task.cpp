// The recorder's task and the system's tasks converted into each other: the recorder gives each
// point a line (length L in km), a cylinder (radius C in m) or a sector (radius S in m); a finish
// point gives C and S in km.
#include <algorithm>

#include "foundation/rounded_division.h"
#include "import/volkslogger_dll.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kHalfPi = 1.5707963268;
// A start sector this close to a half circle (180° ± 0.5°) is a line.
constexpr double kLineAngleLow = 3.1328660072402776;
constexpr double kLineAngleHigh = 3.1503192997597225;
constexpr int kKindSector = 0;
constexpr int kKindLine = 1;
// The two default radii, in metres, apply when a point's zone kind is neither line nor sector.
constexpr double kDefaultRadius = 1000;
constexpr double kDefaultTurnRadius = 500;
// The inner cylinder of a thistle, which the recorder is told.
constexpr int kThistleCylinder = 500;

// The place of a point in the task; the same recorder values give different zones for a start, a
// turn and a finish.
enum class PointKind { kStart, kTurn, kFinish };

// Builds the system's zone from the recorder's kind, L, C and S. The shape depends first on the
// place in the task and then on which of the values are above 0.
std::unique_ptr<FTaskControl> ZoneOf(PointKind kind, const FRecorderTaskPoint& p, const FGridPoint& centre) {
  const bool line = p.zoneKind == kKindLine;
  const bool sector = p.zoneKind == kKindSector;
  // The recorder has no kind of its own for a cylinder: it is a sector point with only C set, such
  // as C = 3000, S = 0.
  const bool cylinderOnly = sector && p.cylinderRadius > 0 && p.sectorRadius <= 0;
  // L is the full length in km, while a zone takes half of it in metres: L = 3 gives 1500.
  const double halfLine = 1000.0 * p.lineLength * 0.5;
  auto pie = [&](double radius, double angle, DWORD shape) {
    return std::make_unique<FPieZone>(centre, 0, radius, angle, shape);
  };
  switch (kind) {
    case PointKind::kStart:
      if (line) return pie(halfLine, kPi, kZoneTrackSector);
      if (cylinderOnly) return pie(p.cylinderRadius, 0, kZoneCylinder);
      if (sector) return pie(p.sectorRadius, kHalfPi, kZoneTrackSector);
      return pie(kDefaultRadius, kPi, kZoneTrackSector);
    case PointKind::kTurn:
      // A line at a turn point becomes a cylinder around it with half the line as radius: L = 1
      // gives 500 m.
      if (line) return pie(halfLine, 0, kZoneCylinder);
      if (cylinderOnly) return pie(p.cylinderRadius, 0, kZoneCylinder);
      // C only selects the shape here and its value is not passed on: C = 500, S = 20000 gives a
      // thistle of radius 20000, while C = 0, S = 3000 gives a plain sector of 3000.
      if (sector)
        return pie(p.sectorRadius, kHalfPi,
                   p.cylinderRadius > 0 || p.sectorRadius <= 0 ? kZoneTrackThistle : kZoneTrackSector);
      return pie(kDefaultTurnRadius, 0, kZoneCylinder);
    // C and S are in km for a finish, so the larger is multiplied by 1000 and used in full on both
    // sides, whereas L is a whole length and is halved. Without a known kind each side is 1000 m.
    case PointKind::kFinish: {
      double half = kDefaultRadius;
      if (line) half = halfLine;
      else if (sector) half = 1000.0 * std::max(p.cylinderRadius, p.sectorRadius);
      return std::make_unique<FFinishLine>(centre, 0, half, half, kFinishTrackAlignment);
    }
  }
  return nullptr;
}

// A point without a name gives no entry. The waypoint is made first because the zone is centred on
// its grid position.
std::unique_ptr<FTaskEntry> EntryOf(PointKind kind, const FRecorderTaskPoint& point, FTask* task) {
  if (point.name.IsEmpty()) return nullptr;
  const FWaypoint waypoint(FGeoPoint(point.latitude, point.longitude), point.name, CString());
  return std::make_unique<FTaskEntry>(task, waypoint, ZoneOf(kind, point, waypoint.GetGridPoint()));
}

bool IsSector(DWORD shape) { return shape == kZoneTrackSector || shape == kZoneFixedSector; }
bool IsThistle(DWORD shape) { return shape == kZoneTrackThistle || shape == kZoneFixedThistle; }

// The point of an entry with a zone, its waypoint filled in and all values 0; the zone, null
// for an entry without one.
const FTaskControl* PointOf(const FTaskEntry* entry, FRecorderTaskPoint& point) {
  if (!entry || !entry->GetZone()) return nullptr;
  const FWaypoint& waypoint = entry->GetWaypoint();
  point.name = waypoint.GetName();
  point.latitude = static_cast<float>(waypoint.GetGeoPoint().GetLatitude());
  point.longitude = static_cast<float>(waypoint.GetGeoPoint().GetLongitude());
  return entry->GetZone();
}

}  // namespace

// Null means either that the recorder did not give the point or that the point has no name; the
// turn and finish readers work the same way.
std::unique_ptr<FTaskEntry> FVolksloggerDLL::ReadStartEntry(FTask* task) {
  FRecorderTaskPoint point;
  return ReadTaskStartpoint(point) ? EntryOf(PointKind::kStart, point, task) : nullptr;
}

std::unique_ptr<FTaskEntry> FVolksloggerDLL::ReadTurnEntry(FTask* task, int index) {
  FRecorderTaskPoint point;
  return ReadTaskTurnpoint(index, point) ? EntryOf(PointKind::kTurn, point, task) : nullptr;
}

std::unique_ptr<FTaskEntry> FVolksloggerDLL::ReadFinishEntry(FTask* task) {
  FRecorderTaskPoint point;
  return ReadTaskFinishpoint(point) ? EntryOf(PointKind::kFinish, point, task) : nullptr;
}

// Appends start, turn points and finish in that order. A negative count or an entry that cannot be
// appended gives null, and the partly built task is discarded with its pointer.
std::unique_ptr<FTask> FVolksloggerDLL::ReadTask() {
  const int turnpoints = ReadNoOfTaskTurnpoints();
  if (turnpoints < 0) return nullptr;
  auto task = std::make_unique<FTask>(0, 1);
  if (!task->AppendEntry(ReadStartEntry(task.get()))) return nullptr;
  for (int i = 0; i < turnpoints; ++i)
    if (!task->AppendEntry(ReadTurnEntry(task.get(), i))) return nullptr;
  if (!task->AppendEntry(ReadFinishEntry(task.get()))) return nullptr;
  // These steps come after the finish has been appended, so that they work on the complete task.
  task->MakeName();
  task->RefreshEntries();
  task->OrientZones();
  return task;
}

// The counterpart of the start case in ZoneOf(): a cylinder is told as C, a half circle as a line
// and any other sector as S.
BOOL FVolksloggerDLL::WriteStartEntry(const FTaskEntry* entry) {
  FRecorderTaskPoint point;
  const FTaskControl* zone = PointOf(entry, point);
  if (!zone) return FALSE;
  // The angle is compared within a tolerance; kPi, which ZoneOf() gives a start line, lies inside
  // it, so a line that was read is written as a line again.
  const bool halfCircle = zone->GetAngle() >= kLineAngleLow && zone->GetAngle() <= kLineAngleHigh;
  if (zone->GetShape() == kZoneCylinder) {
    point.cylinderRadius = RoundToNearestInt(zone->GetRadius());
  } else if (IsSector(zone->GetShape()) && halfCircle) {
    // Lengths go out in whole km: a radius of 1600 m is a line of 3.2 km, is sent as 3 and would
    // be read back as 1500 m.
    point.lineLength = RoundToNearestInt(2 * zone->GetRadius() / 1000);
    point.zoneKind = kKindLine;
  } else if (IsSector(zone->GetShape())) {
    point.sectorRadius = RoundToNearestInt(zone->GetRadius());
  } else {
    point.zoneKind = kKindLine;
  }
  return WriteTaskStartpoint(point);
}

BOOL FVolksloggerDLL::WriteTurnEntry(const FTaskEntry* entry) {
  FRecorderTaskPoint point;
  const FTaskControl* zone = PointOf(entry, point);
  if (!zone) return FALSE;
  const DWORD shape = zone->GetShape();
  const int radius = RoundToNearestInt(zone->GetRadius());
  if (shape == kZoneCylinder) point.cylinderRadius = radius;
  if (IsSector(shape) || IsThistle(shape)) point.sectorRadius = radius;
  // With both radii set, ZoneOf() reads the point back as a thistle; with S alone it would be a
  // sector.
  if (IsThistle(shape)) point.cylinderRadius = kThistleCylinder;
  // The task counts its start as entry 0, the recorder counts turn points from 0: entry 1 is the
  // recorder's turn point 0.
  return WriteTaskTurnpoint(entry->GetIndex() - 1, point);
}

BOOL FVolksloggerDLL::WriteFinishEntry(const FTaskEntry* entry) {
  FRecorderTaskPoint point;
  if (!PointOf(entry, point)) return FALSE;
  // Only a line can be told as the recorder's finish; any other zone is not written.
  const auto* line = dynamic_cast<const FFinishLine*>(entry->GetZone());
  if (!line) return FALSE;
  // The recorder's line has one length, so the longer side is doubled: 800 m left and 1500 m right
  // give 3 km.
  point.lineLength = RoundToNearestInt(2 * std::max(line->GetLeftLength(), line->GetRightLength()) / 1000);
  point.zoneKind = kKindLine;
  return WriteTaskFinishpoint(point);
}

// Writes the start, the number of turn points, the turn points and the finish. The first failure
// returns FALSE, and SendWrites() is reached only when each step succeeded.
BOOL FVolksloggerDLL::WriteTask(const FTask* task) {
  if (!task || !WriteStartEntry(task->GetEntry(0))) return FALSE;
  const int count = task->GetPointCount();
  // Start and finish are not counted: a task of 5 points has 3 turn points, entries 1 to 3, and
  // its finish is entry 4.
  if (!WriteNoOfTaskTurnpoints(count - 2)) return FALSE;
  for (int i = 1; i <= count - 2; ++i)
    if (!WriteTurnEntry(task->GetEntry(i))) return FALSE;
  if (!WriteFinishEntry(task->GetEntry(count - 1))) return FALSE;
  return SendWrites();
}
