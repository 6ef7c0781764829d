/*
 * Decides when a flight has achieved a task point, and draws the area or line that decides it. A
 * constructor stores the parameters; UpdateGeometry then turns ground metres into grid lengths,
 * derives the pie's angles or the line's ends and rebuilds the drawing commands. The tests, bounds
 * and polylines work from those derived values. The orientation setters choose a direction from
 * the shape, the legs or the "TASK" options and end in UpdateGeometry. Centre and projection are
 * looked up through the owner entry at each call, so after a change of owner, centre or waypoint
 * the derived values fit again only once UpdateGeometry has run.
 */
#include "tasks/task_control.h"

#include <cmath>

#include "foundation/dword_option.h"
#include "foundation/string_option.h"
#include "geo/angle.h"
#include "geo/dec_line.h"
#include "geo/geometry_constants.h"
#include "geo/grid_arc.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "tasks/string_ids.h"
#include "tasks/task.h"
#include "tasks/task_entry.h"

namespace {

// The inner circle of a thistle, in grid metres (not scaled by the projection).
constexpr double kThistleInnerRadius = 500;
// A stored orientation this close to the legs' direction was taken from them.
constexpr double kTrackTolerance = 0.04;

double Direction(const FGridPoint& from, const FGridPoint& to) {
  return Atan2OrZero(to.GetY() - from.GetY(), to.GetX() - from.GetX());
}

FGridPoint PointAt(const FGridPoint& centre, double distance, double direction) {
  return FGridPoint(centre.GetX() + distance * std::cos(direction), centre.GetY() + distance * std::sin(direction));
}

// An angle slightly below the full turn, such as 6.28, still counts as a pie with two edges.
BOOL IsFullTurn(double angle) { return angle >= kTwoPi; }

double DecimalOption(const char* descriptor) { return FDecimalOption(descriptor).GetValue(); }

DWORD DwordOption(const char* key, DWORD fallback) { return FDwordOption("TASK", key, fallback).GetValue(); }

// The arc about the centre, anticlockwise from one point to the other.
FGridArc ArcAbout(const FGridPoint& centre, double radius, const FGridPoint& from, const FGridPoint& to) {
  return FGridArc(FDecLine(from, to), FGridCircle(centre, radius), 0);
}

// The corners and arcs of a pie about its centre: the outer radius at the start and end angles,
// the thistle's inner circle at the same angles.
struct PiePoints {
  // The inner arc runs from the end angle to the start angle, the opposite way round to the outer
  // one. With a quarter-turn pie it therefore covers the other three quarters of the inner circle,
  // which gives the thistle its keyhole outline.
  PiePoints(const FGridPoint& c, double radius, double start, double end)
      : centre(c),
        outerStart(PointAt(c, radius, start)),
        outerEnd(PointAt(c, radius, end)),
        innerStart(PointAt(c, kThistleInnerRadius, start)),
        innerEnd(PointAt(c, kThistleInnerRadius, end)),
        outer(ArcAbout(c, radius, outerStart, outerEnd)),
        inner(ArcAbout(c, kThistleInnerRadius, innerEnd, innerStart)),
        circle(c, radius) {}
  // The points must stay declared before the arcs: members are initialised in declaration order,
  // and the arcs are built from the corners.
  FGridPoint centre, outerStart, outerEnd, innerStart, innerEnd;
  FGridArc outer, inner;
  FGridCircle circle;
};

// Without an owner the legs' direction counts as 0, grid east, when DeriveShape compares it with
// the stored orientation.
double ZoneDirectionOf(const FTaskEntry* owner) { return owner ? owner->GetZoneDirection() : 0; }

}  // namespace

// A length of 5000 where the point scale is 0.9996 becomes 4998. Projection 1 returns before the
// position is read, so a zone without owner, whose geographic centre is undefined, never has a
// scale worked out for it.
double GridDistance(const FGeoPoint& position, double length, WORD projectionId) {
  if (projectionId == 1) return length;
  const FProjection* projection = FindProgramProjection(projectionId);
  return projection ? length * projection->GetPointScale(position) : length;
}

// ---------------------------------------------------------------------------------------------

FTaskControl::FTaskControl(FTaskEntry* owner, const FGridPoint& centre, const Parameters& parameters)
    : FDrawingEntity(0, FGridLine()),
      owner_(owner),
      centre_(centre),
      radius_(parameters.radius),
      leftLength_(parameters.leftLength),
      rightLength_(parameters.rightLength),
      angle_(parameters.angle),
      orientation_(parameters.orientation),
      shape_(parameters.shape) {}

// The drawing base starts with an empty line instead of the source's outline, so each derived copy
// constructor has to rebuild its commands. The centre copied is the one the source was given, not
// its owner's waypoint.
FTaskControl::FTaskControl(FTaskEntry* owner, const FTaskControl& other)
    : FDrawingEntity(0, FGridLine()),
      owner_(owner),
      centre_(other.centre_),
      radius_(other.radius_),
      leftLength_(other.leftLength_),
      rightLength_(other.rightLength_),
      angle_(other.angle_),
      orientation_(other.orientation_),
      shape_(other.shape_),
      gridRadius_(other.gridRadius_),
      startAngle_(other.startAngle_),
      endAngle_(other.endAngle_) {}

FTaskControl::~FTaskControl() = default;

const FGridPoint& FTaskControl::GetCentre() const {
  // A point appended as a bare position has no grid point: the zone keeps the centre it was
  // given.
  if (!owner_ || owner_->GetWaypoint().GetGridPoint().IsUndefined()) return centre_;
  return owner_->GetWaypoint().GetGridPoint();
}

FGeoPoint FTaskControl::GetGeoCentre() const {
  return owner_ ? owner_->GetWaypoint().GetGeoPoint() : FGeoPoint::Undefined();
}

WORD FTaskControl::GetProjectionId() const {
  const FTask* task = owner_ ? owner_->GetTask() : nullptr;
  return task ? task->GetProjectionId() : 1;
}

CString FTaskControl::AddDetail(const CString& detail) const {
  const double degrees = angle_ * 180 / kPi;
  const CString lengths = StrJoin(StrTraceDouble(radius_), StrTraceDouble(leftLength_), StrTraceDouble(rightLength_));
  // The third value is the orientation as a compass bearing: clockwise from north instead of
  // anticlockwise from east. East, 0, gives 450 mod 360 = 90; 135 degrees gives 315. Starting from
  // 450 instead of 90 keeps the result from going negative for orientations up to 450 degrees.
  const CString angles = StrJoin(StrTraceDouble(degrees), StrTraceDouble(angle_),
                                 StrTraceDouble(std::fmod(450 - orientation_ * 180 / kPi, 360)),
                                 StrTraceDouble(orientation_));
  WriteTraceLine(StrJoin(Describe(), lengths, angles, StrTraceHex(shape_)));
  return detail;
}

BOOL FTaskControl::IsInside(const FGridPoint& position) const {
  const FGridPoint& centre = GetCentre();
  const double d = centre.IsUndefined() || position.IsUndefined() ? 0 : centre.DistanceTo(position);
  // The radius limits every shape, so this comes before the tests that accept a position
  // regardless of its direction.
  if (d > gridRadius_) return FALSE;
  if (shape_ == kZoneCylinder) return TRUE;
  if ((shape_ == kZoneTrackSector || shape_ == kZoneFixedSector) && IsFullTurn(angle_)) return TRUE;
  // With a radius of 5000, a position 400 from the centre is inside on any side, while one at 600
  // must also lie within the pie's angles.
  if ((shape_ == kZoneTrackThistle || shape_ == kZoneFixedThistle) && d <= kThistleInnerRadius) return TRUE;
  if (angle_ <= 0) return FALSE;
  const double f = Direction(centre, position);
  // Both angles and f have to be in the same normalised range. A quarter-turn pie centred on pi
  // runs from 3pi/4 to -3pi/4, so its start is greater than its end and it spans the seam: f = 3
  // passes the first test below, f = -3 the second, and f = 0 fails both.
  if (startAngle_ < endAngle_) return startAngle_ <= f && f <= endAngle_;
  return f >= startAngle_ || f <= endAngle_;
}

BOOL FTaskControl::IsLeaving(const FGridPoint& previous, const FGridPoint& current) const {
  return IsInside(previous) && !IsInside(current);
}

// ---------------------------------------------------------------------------------------------

FPieZone::FPieZone(FTaskEntry* owner, double orientation, double radius, double angle, DWORD shape)
    : FTaskControl(owner, FGridPoint(), {radius, 0, 0, angle, orientation, shape}) {
  UpdateGeometry();
}

FPieZone::FPieZone(const FGridPoint& centre, double orientation, double radius, double angle, DWORD shape)
    : FTaskControl(nullptr, centre, {radius, 0, 0, angle, orientation, shape}) {
  UpdateGeometry();
}

// Grid radius and angles come from the source unchanged, while the outline is drawn about the new
// owner's centre. For an owner in another projection, UpdateGeometry must follow to scale the
// radius again.
FPieZone::FPieZone(FTaskEntry* owner, const FPieZone& other) : FTaskControl(owner, other) { RebuildCommands(); }

// The base must hold the shape and angle before the body runs, because SetStartOrientation chooses
// by the shape and derives the pie from the angle. The orientation of 0 is only a placeholder
// until then.
FPieZone::FPieZone(FTaskEntry* owner, const FGridPoint& next)
    : FTaskControl(owner, FGridPoint(),
                   {DecimalOption("TASK,StartRadius,3000.0"), 0, 0, DecimalOption("TASK,StartAngle,1.5707963268"), 0,
                    DwordOption("StartShape", kZoneTrackSector)}) {
  SetStartOrientation(next);
}

FPieZone::FPieZone(FTaskEntry* owner, const FGridPoint& previous, const FGridPoint& next)
    : FTaskControl(owner, FGridPoint(),
                   {DecimalOption("TASK,TurnPointRadius,5000.0"), 0, 0,
                    DecimalOption("TASK,TurnPointAngle,1.5707963268"), 0,
                    DwordOption("TurnPointShape", kZoneTrackThistle)}) {
  SetTurnPointOrientation(previous, next);
}

// Only the two fixes are tested, not the path between them: a zone crossed entirely between two
// fixes is not achieved, and a flight that begins inside must first leave and come back.
BOOL FPieZone::IsAchieved(const FGridPoint& previous, const FGridPoint& current) const {
  return !IsInside(previous) && IsInside(current);
}

std::unique_ptr<FTaskControl> FPieZone::Clone(FTaskEntry* owner) const {
  auto clone = std::make_unique<FPieZone>(owner, *this);
  return clone;
}

// The full turn is tested first, so a sector or thistle of 2pi is drawn as a plain circle without
// edges.
FPieZone::Outline FPieZone::GetOutline() const {
  if (IsFullTurn(angle_)) return Outline::kCircle;
  if (shape_ == kZoneTrackSector || shape_ == kZoneFixedSector) return Outline::kSector;
  if (shape_ == kZoneTrackThistle || shape_ == kZoneFixedThistle) return Outline::kThistle;
  return Outline::kCircle;
}

void FPieZone::UpdateGeometry() {
  gridRadius_ = GridDistance(GetGeoCentre(), radius_, GetProjectionId());
  // The pie opens around the reverse of the orientation, half the angle to each side. For a start
  // zone, oriented towards the next point, it thus lies behind the start as seen along the first
  // leg.
  startAngle_ = NormaliseAngle(ReverseAngle(orientation_) - angle_ * 0.5);
  endAngle_ = NormaliseAngle(ReverseAngle(orientation_) + angle_ * 0.5);
  RebuildCommands();
}

void FPieZone::RebuildCommands() {
  Clear();
  // Clearing first means that a zone whose centre has become undefined draws nothing instead of
  // its old outline.
  if (GetCentre().IsUndefined()) return;
  const PiePoints p(GetCentre(), gridRadius_, startAngle_, endAngle_);
  switch (GetOutline()) {
    case Outline::kCircle:
      AddCircle(p.centre, gridRadius_);
      break;
    case Outline::kSector:
      AddLine(FGridLine(p.centre, p.outerStart));
      AddArc(p.outer);
      AddLine(FGridLine(p.outerEnd, p.centre));
      break;
    case Outline::kThistle:
      // The pieces follow one another end to start, so the outline closes: out along the start
      // edge, round the outer arc, in along the end edge and back round the inner circle.
      AddLine(FGridLine(p.innerStart, p.outerStart));
      AddArc(p.outer);
      AddLine(FGridLine(p.outerEnd, p.innerEnd));
      AddArc(p.inner);
      break;
  }
}

FPieZone::Pie FPieZone::GetPie() const {
  const PiePoints p(GetCentre(), gridRadius_, startAngle_, endAngle_);
  // This fills Pie by position, so the order must match its declaration, in particular among the
  // five points, which share one type.
  return {p.centre, p.outerStart, p.outerEnd, p.innerStart, p.innerEnd, p.outer, p.inner, p.circle};
}

void FPieZone::MakeOutline(FGridPolyline& polyline, double step) const {
  // The qualified name calls FItem's own Clear, bypassing any override in the polyline's class.
  polyline.FItem::Clear();
  if (GetCentre().IsUndefined()) return;
  const PiePoints p(GetCentre(), gridRadius_, startAngle_, endAngle_);
  switch (GetOutline()) {
    case Outline::kCircle:
      p.circle.ExtendPolylineByStep(polyline, step, FALSE);
      break;
    case Outline::kSector:
      polyline.AddLine(FDecLine(p.centre, p.outerStart), TRUE);
      p.outer.ExtendPolylineByStep(polyline, step, FALSE);
      polyline.AddLine(FDecLine(p.outerEnd, p.centre), TRUE);
      break;
    case Outline::kThistle:
      polyline.AddLine(FDecLine(p.innerStart, p.outerStart), TRUE);
      p.outer.ExtendPolylineByStep(polyline, step, FALSE);
      polyline.AddLine(FDecLine(p.outerEnd, p.innerEnd), TRUE);
      p.inner.ExtendPolylineByStep(polyline, step, FALSE);
      break;
  }
}

// Taken from the whole circle, even when a sector fills only part of it.
FGridRect FPieZone::GetBounds() const { return FGridRect(GetCentre(), gridRadius_); }

// A cylinder looks the same from every side and gets a constant direction. Shapes other than the
// cylinder and the fixed sector follow the leg to the next point.
void FPieZone::SetStartOrientation(const FGridPoint& next) {
  if (shape_ == kZoneCylinder)
    orientation_ = -kHalfPi;
  else if (shape_ == kZoneFixedSector)
    orientation_ = DecimalOption("TASK,StartOrientation,2.3561945");
  else
    orientation_ = Direction(GetCentre(), next);
  UpdateGeometry();
}

// The track shapes use the bisector of the course into the point and the course out of it, so both
// neighbours must be current when this is called.
void FPieZone::SetTurnPointOrientation(const FGridPoint& previous, const FGridPoint& next) {
  const FGridPoint& centre = GetCentre();
  if (shape_ == kZoneCylinder)
    orientation_ = -kHalfPi;
  else if (shape_ == kZoneFixedSector || shape_ == kZoneFixedThistle)
    orientation_ = DecimalOption("TASK,TurnPointOrientation,0.0");
  else
    orientation_ = NormaliseAngle(BisectAngles(Direction(previous, centre), Direction(centre, next)));
  UpdateGeometry();
}

void FPieZone::DeriveShape() {
  if (shape_ != 0) return;
  if (IsFullTurn(angle_))
    shape_ = kZoneCylinder;
  else
    shape_ = std::fabs(ZoneDirectionOf(owner_) - orientation_) < kTrackTolerance ? kZoneTrackSector : kZoneFixedSector;
}

// ---------------------------------------------------------------------------------------------

FFinishLine::FFinishLine(FTaskEntry* owner, double orientation, double leftLength, double rightLength, DWORD style)
    : FTaskControl(owner, FGridPoint(), {0, leftLength, rightLength, 0, orientation, style}) {
  UpdateGeometry();
}

FFinishLine::FFinishLine(const FGridPoint& centre, double orientation, double leftLength, double rightLength,
                         DWORD style)
    : FTaskControl(nullptr, centre, {0, leftLength, rightLength, 0, orientation, style}) {
  UpdateGeometry();
}

// The ends are copied as they stand, so the line stays where the source's was until UpdateGeometry
// places it about the new owner's centre.
FFinishLine::FFinishLine(FTaskEntry* owner, const FFinishLine& other)
    : FTaskControl(owner, other), leftEnd_(other.leftEnd_), rightEnd_(other.rightEnd_) {
  RebuildCommands();
}

FFinishLine::FFinishLine(FTaskEntry* owner, const FGridPoint& previous)
    : FTaskControl(owner, FGridPoint(),
                   {0, DecimalOption("TASK,FinishLeft,1000.0"), DecimalOption("TASK,FinishRight,1000.0"), 0, 0,
                    DwordOption("FinishShape", kFinishTrackAlignment)}) {
  SetFinishOrientation(previous);
}

BOOL FFinishLine::IsAchieved(const FGridPoint& previous, const FGridPoint& current) const {
  // Testing one end is enough, because UpdateGeometry makes both ends undefined together.
  if (previous.IsUndefined() || current.IsUndefined() || leftEnd_.IsUndefined()) return FALSE;
  return FDecLine(previous, current).Intersects(FDecLine(leftEnd_, rightEnd_));
}

std::unique_ptr<FTaskControl> FFinishLine::Clone(FTaskEntry* owner) const {
  auto clone = std::make_unique<FFinishLine>(owner, *this);
  return clone;
}

void FFinishLine::UpdateGeometry() {
  const FGridPoint& centre = GetCentre();
  if (centre.IsUndefined()) {
    leftEnd_ = rightEnd_ = FGridPoint::Undefined();
  } else {
    const FGeoPoint geoCentre = GetGeoCentre();
    const WORD projectionId = GetProjectionId();
    // Left and right are as seen along the orientation. Heading east, 0, with a centre of (0, 0)
    // and 1000 to each side at scale 1, the left end is (0, 1000) and the right end (0, -1000).
    leftEnd_ = PointAt(centre, GridDistance(geoCentre, leftLength_, projectionId), NormaliseAngle(orientation_ + kHalfPi));
    rightEnd_ =
        PointAt(centre, GridDistance(geoCentre, rightLength_, projectionId), NormaliseAngle(orientation_ - kHalfPi));
  }
  RebuildCommands();
}

void FFinishLine::RebuildCommands() {
  ResetGeometry();
  AddLine(FGridLine(leftEnd_, rightEnd_));
}

// The step goes unused, since a straight line has no arcs to divide.
void FFinishLine::MakeOutline(FGridPolyline& polyline, double) const {
  polyline.FItem::Clear();
  polyline.AddLine(FDecLine(leftEnd_, rightEnd_), TRUE);
}

FGridRect FFinishLine::GetBounds() const {
  // Starting from a rectangle of just the left end and widening it works whichever end is further
  // east or north.
  FGridRect bounds(leftEnd_, leftEnd_);
  bounds.Include(rightEnd_);
  return bounds;
}

FGridLine FFinishLine::GetLine() const { return FGridLine(leftEnd_, rightEnd_); }

// Any style but the fixed one points along the last leg, which sets the line square across it.
void FFinishLine::SetFinishOrientation(const FGridPoint& previous) {
  orientation_ = shape_ == kFinishFixedAlignment ? DecimalOption("TASK,FinishOrientation,1.5707963268")
                                                 : Direction(previous, GetCentre());
  UpdateGeometry();
}

void FFinishLine::DeriveShape() {
  if (shape_ != 0) return;
  shape_ = std::fabs(ZoneDirectionOf(owner_) - orientation_) < kTrackTolerance ? kFinishTrackAlignment
                                                                                : kFinishFixedAlignment;
}

// ---------------------------------------------------------------------------------------------

FZoneShapes::FZoneShapes(BOOL forStart) {
  AddItem(kZoneCylinder, StrLoad(kIdsZoneCylinder), FALSE);
  AddItem(kZoneTrackSector, StrLoad(kIdsZoneTrackSector), FALSE);
  AddItem(kZoneFixedSector, StrLoad(kIdsZoneFixedSector), FALSE);
  // The thistles come last so that a start zone's list can stop here.
  if (forStart) return;
  AddItem(kZoneTrackThistle, StrLoad(kIdsZoneTrackThistle), FALSE);
  AddItem(kZoneFixedThistle, StrLoad(kIdsZoneFixedThistle), FALSE);
}

// Codes 3 and 4 mean cylinder and track sector in a pie zone, so a stored code can be read only
// together with the kind of zone it belongs to.
FFinishStyles::FFinishStyles() {
  AddItem(kFinishFixedAlignment, StrLoad(kIdsFinishFixedAlignment), FALSE);
  AddItem(kFinishTrackAlignment, StrLoad(kIdsFinishTrackAlignment), FALSE);
}
