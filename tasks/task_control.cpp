#include "tasks/task_control.h"

#include <cmath>

#include "geo/angle.h"
#include "geo/dec_line.h"
#include "geo/geometry_constants.h"
#include "storage/string_option.h"

namespace {

// The inner circle of a thistle, in grid metres (not scaled by the projection).
constexpr double kThistleInnerRadius = 500;

double Direction(const FGridPoint& from, const FGridPoint& to) {
  return Atan2OrZero(to.GetY() - from.GetY(), to.GetX() - from.GetX());
}

FGridPoint PointAt(const FGridPoint& centre, double distance, double direction) {
  return FGridPoint(centre.GetX() + distance * std::cos(direction), centre.GetY() + distance * std::sin(direction));
}

BOOL IsFullTurn(double angle) { return angle >= kTwoPi; }

}  // namespace

BOOL FTaskControl::IsInside(const FGridPoint& position) const {
  const double d = centre_.IsUndefined() || position.IsUndefined() ? 0 : centre_.DistanceTo(position);
  if (d > gridRadius_) return FALSE;
  if (shape_ == kZoneCylinder) return TRUE;
  if ((shape_ == kZoneTrackSector || shape_ == kZoneFixedSector) && IsFullTurn(angle_)) return TRUE;
  if ((shape_ == kZoneTrackThistle || shape_ == kZoneFixedThistle) && d <= kThistleInnerRadius) return TRUE;
  if (angle_ <= 0) return FALSE;
  const double f = Direction(centre_, position);
  if (startAngle_ < endAngle_) return startAngle_ <= f && f <= endAngle_;
  return f >= startAngle_ || f <= endAngle_;
}

BOOL FTaskControl::IsLeaving(const FGridPoint& previous, const FGridPoint& current) const {
  return IsInside(previous) && !IsInside(current);
}

FPieZone::FPieZone(const FGridPoint& centre, double orientation, double radius, double angle, DWORD shape)
    : FTaskControl(centre, {radius, 0, 0, angle, orientation, shape}) {
  UpdateGeometry();
}

BOOL FPieZone::IsAchieved(const FGridPoint& previous, const FGridPoint& current) const {
  return !IsInside(previous) && IsInside(current);
}

std::unique_ptr<FTaskControl> FPieZone::Clone() const { return std::make_unique<FPieZone>(*this); }

void FPieZone::UpdateGeometry() {
  // Grid and ground lengths are taken as equal: the task's points are given in the grid the
  // flight's fixes are in.
  gridRadius_ = radius_;
  startAngle_ = NormaliseAngle(ReverseAngle(orientation_) - angle_ * 0.5);
  endAngle_ = NormaliseAngle(ReverseAngle(orientation_) + angle_ * 0.5);
}

void FPieZone::SetStartOrientation(const FGridPoint& next) {
  if (shape_ == kZoneCylinder)
    orientation_ = -kHalfPi;
  else if (shape_ == kZoneFixedSector)
    orientation_ = FDecimalOption("TASK,StartOrientation,2.3561945").GetValue();
  else
    orientation_ = Direction(centre_, next);
  UpdateGeometry();
}

void FPieZone::SetTurnPointOrientation(const FGridPoint& previous, const FGridPoint& next) {
  if (shape_ == kZoneCylinder)
    orientation_ = -kHalfPi;
  else if (shape_ == kZoneFixedSector || shape_ == kZoneFixedThistle)
    orientation_ = FDecimalOption("TASK,TurnPointOrientation,0.0").GetValue();
  else
    orientation_ = NormaliseAngle(BisectAngles(Direction(previous, centre_), Direction(centre_, next)));
  UpdateGeometry();
}

FFinishLine::FFinishLine(const FGridPoint& centre, double orientation, double leftLength, double rightLength,
                         DWORD style)
    : FTaskControl(centre, {0, leftLength, rightLength, 0, orientation, style}) {
  UpdateGeometry();
}

BOOL FFinishLine::IsAchieved(const FGridPoint& previous, const FGridPoint& current) const {
  if (previous.IsUndefined() || current.IsUndefined() || leftEnd_.IsUndefined()) return FALSE;
  return FDecLine(previous, current).Intersects(FDecLine(leftEnd_, rightEnd_));
}

std::unique_ptr<FTaskControl> FFinishLine::Clone() const { return std::make_unique<FFinishLine>(*this); }

void FFinishLine::UpdateGeometry() {
  if (centre_.IsUndefined()) {
    leftEnd_ = rightEnd_ = FGridPoint::Undefined();
    return;
  }
  leftEnd_ = PointAt(centre_, leftLength_, NormaliseAngle(orientation_ + kHalfPi));
  rightEnd_ = PointAt(centre_, rightLength_, NormaliseAngle(orientation_ - kHalfPi));
}

void FFinishLine::SetFinishOrientation(const FGridPoint& previous) {
  orientation_ = shape_ == kFinishFixedAlignment ? FDecimalOption("TASK,FinishOrientation,1.5707963268").GetValue()
                                                 : Direction(previous, centre_);
  UpdateGeometry();
}
