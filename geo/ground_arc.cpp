#include "geo/ground_arc.h"

#include <algorithm>
#include <cmath>

#include "geo/geodesic.h"
#include "geo/projection.h"

namespace {

constexpr double kFullTurn = 360.0;
// Where the stray is measured: enough for the scale's change and the distance's along the arc.
constexpr int kStrayPoints = 16;
// A flattened arc has no more points than this, however large.
constexpr int kMostSteps = 4096;

double TurnDegrees(double degrees) {
  const double turned = std::fmod(degrees, kFullTurn);
  return turned < 0 ? turned + kFullTurn : turned;
}

double SweepBetween(double from, double to, bool clockwise) {
  const double sweep = TurnDegrees(clockwise ? to - from : from - to);
  return sweep > 0 ? sweep : kFullTurn;
}

}  // namespace

FGroundArc FGroundArc::Circle(const FGeoPoint& centre, double metres) {
  return FGroundArc{centre, 0, kFullTurn, true, metres, metres};
}

FGroundArc FGroundArc::Between(const FGeoPoint& centre, double metres, double fromBearing, double toBearing,
                               bool clockwise) {
  return FGroundArc{centre, TurnDegrees(fromBearing), SweepBetween(fromBearing, toBearing, clockwise), clockwise, metres,
                    metres};
}

FGroundArc FGroundArc::Through(const FGeoPoint& centre, const FGeoPoint& start, const FGeoPoint& end, bool clockwise,
                               bool onSphere) {
  FGeodesicLeg first, last;
  if (onSphere) {
    first = FGeodesicLeg{centre.DistanceTo(start), TurnDegrees(centre.BearingTo(start) / kRadiansPerDegree)};
    last = FGeodesicLeg{centre.DistanceTo(end), TurnDegrees(centre.BearingTo(end) / kRadiansPerDegree)};
  } else {
    first = GeodesicInverse(centre, start);
    last = GeodesicInverse(centre, end);
  }
  return FGroundArc{centre,         first.bearingDegrees, SweepBetween(first.bearingDegrees, last.bearingDegrees, clockwise),
                    clockwise,      first.metres,         last.metres};
}

FGeoPoint FGroundArc::At(double share, bool onSphere) const {
  const double bearing = startBearing + (clockwise ? 1 : -1) * share * sweep;
  const double metres = startMetres + (endMetres - startMetres) * share;
  return onSphere ? GreatCircleDestination(centre, bearing, metres) : GeodesicDestination(centre, bearing, metres);
}

double GridCircleStray(const FGroundArc& sphereArc, const FGridPoint& centre, double gridRadius,
                       const FProjection& projection) {
  const double scale = projection.GetPointScale(sphereArc.centre);
  if (!(scale > 0)) return 0;
  double stray = 0;
  for (int i = 0; i <= kStrayPoints; ++i) {
    const FGridPoint point = projection.GeoToGrid(sphereArc.At(static_cast<double>(i) / kStrayPoints, true));
    stray = std::max(stray, std::fabs(centre.DistanceTo(point) - gridRadius) / scale);
  }
  return stray;
}

std::vector<FGridPoint> FlattenGroundArc(const FGroundArc& arc, const FProjection& projection) {
  const double reach = std::max(arc.startMetres, arc.endMetres);
  if (arc.centre.IsUndefined() || !(reach > kGroundArcSag) || !(arc.sweep > 0)) return {};
  // Whole turns of equal steps, whose chords sag by the allowance at the larger distance; the
  // points between the ends lie on the bearings of those steps from north, so arcs of one
  // circle share their points and their chords, and the border they share is found as one.
  const double least = 2 * std::acos(1 - kGroundArcSag / reach) / kRadiansPerDegree;
  const int turnSteps = std::clamp(static_cast<int>(std::ceil(kFullTurn / least)), 4, kMostSteps);
  const double step = kFullTurn / turnSteps;
  const double sense = arc.clockwise ? 1 : -1;
  std::vector<FGridPoint> points;
  points.reserve(static_cast<std::size_t>(std::ceil(arc.sweep / step)) + 2);
  const auto add = [&](double bearing, double swept) {
    const double metres = arc.startMetres + (arc.endMetres - arc.startMetres) * (swept / arc.sweep);
    const FGeoPoint ground = GeodesicDestination(arc.centre, bearing, metres);
    // Kept on the centre's side of the date line: a wrapped point leaves the grid's world.
    const double east = std::remainder(ground.GetLongitude() - arc.centre.GetLongitude(), kFullTurn);
    const FGridPoint point = projection.ToGrid(FGeoPoint(ground.GetLatitude(), arc.centre.GetLongitude() + east));
    points.push_back(point);
    return point.IsDefined();
  };
  if (!add(arc.startBearing, 0)) return {};
  // The first step's bearing past the start in the arc's sense.
  const double after = arc.clockwise ? std::floor(arc.startBearing / step) + 1 : std::ceil(arc.startBearing / step) - 1;
  for (long k = static_cast<long>(after);; k += static_cast<long>(sense)) {
    const double swept = sense * (static_cast<double>(k) * step - arc.startBearing);
    // Steps closer to the end than a hundredth of a step would make a sliver of a chord.
    if (swept >= arc.sweep - step / 100) break;
    const long onTurn = ((k % turnSteps) + turnSteps) % turnSteps;
    if (!add(static_cast<double>(onTurn) * step, swept)) return {};
  }
  if (!add(arc.startBearing + sense * arc.sweep, arc.sweep)) return {};
  return points;
}
