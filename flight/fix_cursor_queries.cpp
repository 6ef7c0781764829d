/*
 * Finds the fix nearest a time, and works out speed, track and turn geometry from neighbouring
 * fixes. Turn queries first get three corners from FindTurnCorners, with the outer two shifted for
 * the wind. From these, TurnOfCorners estimates angle and radius, while the bisector gives the
 * direction from the middle corner to the circle's centre. If a cursor is unpositioned or two
 * neighbouring corners coincide, there is no turn, and callers return 0 or an empty or undefined
 * shape.
 */
#include <cmath>

#include "flight/fix_cursor.h"
#include "flight/fix_record.h"
#include "flight/flight.h"
#include "flight/flight_block.h"
#include "flight/flight_fix.h"
#include "flight/turn_bisector.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/angle.h"
#include "geo/dec_polyline.h"
#include "geo/geometry_constants.h"
#include "geo/vector.h"

namespace {

// The radius that stands for a straight line.
constexpr double kStraightRadius = 99999.0;
// Angles here have their cosine along x and sine along y, so this one points straight up the grid.
constexpr double kUnpositionedTrack = 1.5707963268;

LONG RecordSeconds(const BYTE* record) { return FixRecordLong(record, kFixTime); }

// The point moved by the seconds' drift (cosine and sine of the vector's angle, its magnitude).
FGridPoint Drifted(const FGridPoint& point, double magnitude, double cosine, double sine, int seconds) {
  // A magnitude of 5 at angle 0 over 10 seconds moves the point 50 along x.
  const double length = magnitude * seconds;
  return FGridPoint(point.GetX() + cosine * length, point.GetY() + sine * length);
}

using TurnCorners = FTurnCorners;

// The corner becomes the point. Where neither has an id or a name (fix points and fresh corners
// have none) the coordinates are all there is to copy, and the name's copy is spared.
void Place(FDecPoint& corner, const FDecPoint& point) {
  if (corner.GetId() == 0 && point.GetId() == 0 && corner.GetNameRef().IsEmpty() && point.GetNameRef().IsEmpty())
    corner.SetXY(point.GetX(), point.GetY());
  else
    corner = point;
}

// The wind's sines and cosines are worked out anew on each call. Code that asks about many fixes
// under one wind can build an FWindDrift once and use the other overload.
bool FindTurnCorners(const FFixCursor& at, const FFixCursor& earlier, const FFixCursor& later, const FVector* wind,
                     TurnCorners& corners) {
  if (!wind) return ::FindTurnCorners(at, earlier, later, static_cast<const FWindDrift*>(nullptr), corners);
  const FWindDrift drift(*wind);
  return ::FindTurnCorners(at, earlier, later, &drift, corners);
}

// The angle turned through at the corners and the radius of the turn.
void TurnOfCorners(const TurnCorners& corners, double& angle, double& radius) {
  // On a circle of radius R, a chord whose ends are an angle t apart measures 2 * R * sin(t / 2),
  // and the direction turns by t from one such chord to the next. With the mean of both legs as
  // the chord, R = (c1 + c2) / (4 * sin(t / 2)). Two legs of 100 with a quarter turn between them
  // give 200 / 2.828, or about 70.7.
  const double c1 = std::sqrt(corners.a.DistanceSquaredTo(corners.b));
  const double c2 = std::sqrt(corners.b.DistanceSquaredTo(corners.c));
  angle = FAnglePair(FAngle::FromPoints(corners.a, corners.b), FAngle::FromPoints(corners.b, corners.c))
              .GetSmallestDifference();
  const double divisor = 4 * std::sin(angle / 2);
  radius = divisor == 0 ? kStraightRadius : (c1 + c2) / divisor;
}

}  // namespace

// Holds magnitude, cosine and sine for the wind and for its reverse, so that shifting a corner
// later costs only multiplications. The earlier fix uses the reversed set and the later fix the
// forward one.
FWindDrift::FWindDrift(const FVector& wind) {
  const FAngle forward = wind.GetAngle();
  forwardMagnitude = wind.GetMagnitude();
  forwardCos = std::cos(forward.GetValue());
  forwardSin = std::sin(forward.GetValue());
  const FVector reversed = wind.Reversed();
  const FAngle back = reversed.GetAngle();
  backMagnitude = reversed.GetMagnitude();
  backCos = std::cos(back.GetValue());
  backSin = std::sin(back.GetValue());
}

// Every fix of a track analysis asks several times, so nothing is allocated.
bool FindTurnCorners(const FFixCursor& at, const FFixCursor& earlier, const FFixCursor& later, const FWindDrift* drift,
                     FTurnCorners& corners) {
  if (at.IsUnpositioned() || earlier.IsUnpositioned() || later.IsUnpositioned()) return false;
  FGridPoint a = earlier.GetGridPoint();
  FGridPoint c = later.GetGridPoint();
  if (drift) {
    // Each outer fix drifts by its own distance in time from the middle one, so uneven fix
    // intervals are allowed for.
    a = Drifted(a, drift->backMagnitude, drift->backCos, drift->backSin, at.SecondsSince(earlier));
    c = Drifted(c, drift->forwardMagnitude, drift->forwardCos, drift->forwardSin, later.SecondsSince(at));
  }
  const FGridPoint b = at.GetGridPoint();
  // Compared after the drift, since a leg without length has no direction. The outer two may
  // coincide: 100 out and 100 straight back is a half turn with radius 200 / 4 = 50.
  if (a.IsUndefined() || b.IsUndefined() || c.IsUndefined() || b == a || c == b) return false;
  Place(corners.a, a);
  Place(corners.b, b);
  Place(corners.c, c);
  return true;
}

FFixCursor::FFixCursor(CFlight* flight, const FTime& time) : CTableCursor(flight, 0) { SetClosest(time); }

BOOL FFixCursor::SetClosest(const FTime& time) {
  // Unpositioned first, so that each early return below leaves the cursor off any fix.
  Unposition(0);
  CFlight* flight = GetFlight();
  if (!flight || GetCount() == 0 || !time.IsDefined()) return 0;
  const LONG wanted = time.GetSeconds();
  const FFixCursor first(flight, 1);
  const FFixCursor last(flight, GetCount());
  // Past this check some fix lies at or after the wanted time. The search below relies on times
  // that do not fall from one record to the next.
  if (wanted < first.GetTime().GetSeconds() || wanted > last.GetTime().GetSeconds()) return 0;

  // Whole blocks are passed by their last fix's time.
  LONG before = 0;
  // Seconds from the last fix passed to the wanted time. It is carried over from block to block,
  // so that a match in a block's first slot can still be compared with the last fix of the block
  // before.
  LONG gapBefore = 0;
  FFlightBlock* block = nullptr;
  for (int b = 0; b < flight->GetBlockCount(); ++b) {
    auto* candidate = static_cast<FFlightBlock*>(flight->GetBlockAt(b));
    if (candidate->GetCount() == 0) continue;
    const LONG end = RecordSeconds(candidate->GetLastRecord());
    if (end >= wanted) {
      block = candidate;
      break;
    }
    before += candidate->GetCount();
    gapBefore = wanted - end;
  }
  int slot = 0;
  for (; block && slot < block->GetCount(); ++slot) {
    const LONG seconds = RecordSeconds(block->AddressRecord(slot));
    if (seconds >= wanted) break;
    gapBefore = wanted - seconds;
  }
  // The range check promised a match, so arriving here means the blocks' times contradict the
  // first and last fix.
  if (!block || slot >= block->GetCount()) {
    ReportLogic("FliCsr:SetClost:E001", StrDescribeFlight(flight) + " " + time.Format24Hour());
    return 0;
  }
  // Record numbers start at 1: slot 4 of the third block, after two blocks of 100, is record 205.
  MoveToRecord(before + slot + 1);
  const LONG gapAfter = RecordSeconds(GetRecord()) - wanted;
  // Between fixes at 100 and 110 s, a wanted 104 steps back (4 against 6), while 105 is a tie and
  // stays on the later fix. An exact hit has a gap of 0 after it and never steps back.
  if (GetRecordNumber() > 1 && gapBefore < gapAfter) Previous();
  return 1;
}

FGridPoint FFixCursor::GetGridPointCopy(FGridPoint& point) const {
  point = GetGridPoint();
  return point;
}

FGeoPoint FFixCursor::GetGeoPoint() const {
  if (IsUnpositioned()) return FGeoPoint();
  FGeoPoint point = FixRecordGeoPoint(GetRecord());
  // The altitude travels in the id in whole metres, since no feet flag is given.
  point.SetId(RoundToNearestInt(GetAltitude(kAltitudeWithOffset)));
  return point;
}

double FFixCursor::GetSpeed() const {
  if (IsUnpositioned()) return 0;
  // The step back is made on a copy, because a const query must leave this cursor on its fix.
  FFixCursor previous(*this);
  if (!previous.Previous()) return 0;
  // Unguarded: a fix at its predecessor's time is infinitely fast when it moved and NaN (neither
  // slow nor fast) when it did not; the take-off and landing walk relies on both.
  return previous.GetGeoPoint().DistanceTo(GetGeoPoint()) / SecondsSince(previous);
}

double FFixCursor::GetTrack() const {
  if (IsUnpositioned()) return kUnpositionedTrack;
  FFixCursor other(*this);
  // The direction of arrival is preferred; only the first fix, with nothing before it, looks ahead
  // instead.
  if (other.Previous()) return FAngle::FromPoints(other.GetGridPoint(), GetGridPoint()).GetValue();
  other = *this;
  if (other.Next()) return FAngle::FromPoints(GetGridPoint(), other.GetGridPoint()).GetValue();
  return 0;
}

FGridPolygon FFixCursor::MakeTurnTriangle(const FFixCursor& earlier, const FFixCursor& later,
                                          const FVector* wind) const {
  FGridPolygon triangle;
  TurnCorners corners;
  if (!FindTurnCorners(*this, earlier, later, wind, corners)) return triangle;
  triangle.AddPoint(corners.a, TRUE);
  triangle.AddPoint(corners.b, TRUE);
  triangle.AddPoint(corners.c, TRUE);
  return triangle;
}

BOOL FFixCursor::EstimateTurn(const FFixCursor& earlier, const FFixCursor& later, const FVector* wind,
                              double& angle, double& radius) const {
  TurnCorners corners;
  // When there is no turn, angle and radius keep the values the caller gave them, so the result
  // must be tested before they are used.
  if (!FindTurnCorners(*this, earlier, later, wind, corners)) return 0;
  TurnOfCorners(corners, angle, radius);
  return 1;
}

double FFixCursor::GetTurnSpeed(const FFixCursor& earlier, const FFixCursor& later, const FVector* wind) const {
  double angle = 0;
  double radius = 0;
  if (!EstimateTurn(earlier, later, wind, angle, radius)) return 0;
  const int seconds = later.SecondsSince(earlier);
  return seconds == 0 ? 0 : 2 * angle * radius / seconds;
}

double FFixCursor::GetCirclingSpeed() const {
  if (IsUnpositioned()) return 0;
  FFixCursor previous(*this);
  FFixCursor next(*this);
  // The first and the last fix of a flight lack a neighbour and so have no circling speed.
  if (!previous.Previous() || !next.Next()) return 0;
  return GetTurnSpeed(previous, next, GetWindVector());
}

FGridCircle FTurnBisector::CircleOf(double radius) const {
  // An undefined circle answers both a bisector that was not found and a radius that stands for a
  // straight line.
  if (!found || std::fabs(radius) >= kStraightRadius) return FGridCircle();
  return FGridCircle(CentreOf(radius), radius);
}

FDecPoint FTurnBisector::CentreOf(double radius) const {
  FDecPoint centre;
  if (!found || std::fabs(radius) >= kStraightRadius) return centre;
  // towards.GetX(radius) and GetY(radius), the cosine and sine taken once.
  centre.SetXY(corner.GetX() + towardsCos * radius, corner.GetY() + towardsSin * radius);
  return centre;
}

FTurnBisector FindTurnBisector(const FFixCursor& at, const FFixCursor& earlier, const FFixCursor& later,
                               BOOL direction, const FVector* wind) {
  // The cast is needed: a bare nullptr would fit the wind and the drift overload equally well and
  // be ambiguous.
  if (!wind) return FindTurnBisector(at, earlier, later, direction, static_cast<const FWindDrift*>(nullptr));
  const FWindDrift drift(*wind);
  return FindTurnBisector(at, earlier, later, direction, &drift);
}

FTurnBisector FindTurnBisector(const FFixCursor& at, const FFixCursor& earlier, const FFixCursor& later,
                               BOOL direction, const FWindDrift* drift) {
  TurnCorners corners;
  if (!FindTurnCorners(at, earlier, later, drift, corners)) return FTurnBisector();
  // Only the bearings of the two legs go on from here; their lengths matter for the estimated
  // radius alone.
  return TurnBisectorOfLegs(corners.b.GetX(), corners.b.GetY(), FAngle::FromPoints(corners.a, corners.b).GetValue(),
                            FAngle::FromPoints(corners.b, corners.c).GetValue(), direction);
}

// Works from plain numbers without cursors or corner checks, so the caller must make sure that
// both legs have a length and therefore a bearing. The result is independent of any radius: one
// bisector can give the circles for many radii through CircleOf.
FTurnBisector TurnBisectorOfLegs(double cornerX, double cornerY, double inBearing, double outBearing,
                                 BOOL direction) {
  FTurnBisector bisector;
  bisector.corner.SetXY(cornerX, cornerY);
  // FAngle::Bisect of the two bearings.
  const FAngle halfway(BisectAngles(inBearing, outBearing));
  // The direction flag picks the side of the path on which the centre lies; the other value gives
  // the exactly opposite way.
  bisector.towards = direction ? halfway : halfway.Opposite();
  bisector.towardsCos = std::cos(bisector.towards.GetValue());
  bisector.towardsSin = std::sin(bisector.towards.GetValue());
  bisector.found = true;
  return bisector;
}

FGridCircle FFixCursor::FitTurnCircle(const FFixCursor& earlier, const FFixCursor& later, BOOL direction,
                                      const FVector* wind, double radius) const {
  // A given radius leaves the turn's own estimate unused.
  if (radius > 0) return FindTurnBisector(*this, earlier, later, direction, wind).CircleOf(radius);
  // A radius of 0 or below means it is to be estimated. The corners are found once and serve both
  // the estimate and the bearings.
  double angle = 0;
  double estimated = 0;
  TurnCorners corners;
  if (!FindTurnCorners(*this, earlier, later, wind, corners)) return FGridCircle();
  TurnOfCorners(corners, angle, estimated);
  if (std::fabs(estimated) >= kStraightRadius) return FGridCircle();
  const FAngle in = FAngle::FromPoints(corners.a, corners.b);
  const FAngle out = FAngle::FromPoints(corners.b, corners.c);
  const FAngle towards = in.Bisect(out, direction);
  const FDecPoint& b = corners.b;
  // The centre is one radius away from the middle corner, so the circle passes through this fix;
  // the outer two need not lie on it when the legs differ in length.
  return FGridCircle(FDecPoint(b.GetX() + towards.GetX(estimated), b.GetY() + towards.GetY(estimated)), estimated);
}
