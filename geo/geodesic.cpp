/*
 * Works out where a bearing and distance lead, and the distance and bearing between two points, on
 * the WGS84 ellipsoid, with a spherical version of the first. Angles come in and go out as degrees
 * and are radians in between. The ellipsoidal functions solve the problem on an auxiliary sphere
 * using reduced latitudes, and repeat a correction until it settles. Both share the same series
 * helpers but apply them with opposite signs, so a change to a helper affects both directions.
 */
#include "geo/geodesic.h"

#include <cmath>

namespace {

constexpr double kMajor = 6378137.0;
constexpr double kFlattening = 1 / 298.257223563;
// The polar radius follows from the other two constants, about 6356752.314 m, so the three cannot
// disagree.
constexpr double kMinor = (1 - kFlattening) * kMajor;
constexpr double kFullTurn = 360.0;
// Bounds both loops. At the limit the destination keeps its last value, while the inverse turns to
// the sphere.
constexpr int kMostIterations = 200;
// In radians; on the ground 1e-12 is about 0.006 mm.
constexpr double kSettled = 1e-12;
// Full precision: the turns here are summed over many steps.
constexpr double kRadians = 3.14159265358979323846 / 180;

double Degrees(double radians) { return radians / kRadians; }

// fmod keeps the sign of its argument, so -90 stays -90 and needs the added turn to become 270.
double TurnDegrees(double degrees) {
  const double turned = std::fmod(degrees, kFullTurn);
  return turned < 0 ? turned + kFullTurn : turned;
}

// Longitudes kept in -180 .. 180.
double WrapLongitude(double degrees) {
  // Shifting by half a turn puts the cut at the date line: 181 becomes 361, then 1, then -179.
  // Exactly 180 comes out as -180.
  const double turned = TurnDegrees(degrees + kFullTurn / 2);
  return turned - kFullTurn / 2;
}

// Vincenty's series in the reduced parameter: A, then B.
void SeriesTerms(double cosSqAlpha, double& a, double& b) {
  // Along the equator cosSqAlpha is 0, which gives a = 1 and b = 0, so the arc then needs no
  // correction.
  const double uSq = cosSqAlpha * (kMajor * kMajor - kMinor * kMinor) / (kMinor * kMinor);
  a = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
  b = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
}

// The gap between the arc on the auxiliary sphere and the plain distance / (kMinor * a). The
// destination adds it to find the arc; the inverse subtracts it to find the distance.
double DeltaSigma(double b, double sinSigma, double cosSigma, double cos2SigmaM) {
  const double c2 = cos2SigmaM * cos2SigmaM;
  return b * sinSigma *
         (cos2SigmaM + b / 4 *
                           (cosSigma * (-1 + 2 * c2) -
                            b / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * c2)));
}

// By how much the longitude difference on the auxiliary sphere exceeds that on the ellipsoid. The
// inverse adds it to the true difference, the destination subtracts it from the spherical one.
double LambdaCorrection(double cosSqAlpha, double sinAlpha, double sigma, double sinSigma, double cosSigma,
                        double cos2SigmaM) {
  const double c = kFlattening / 16 * cosSqAlpha * (4 + kFlattening * (4 - 3 * cosSqAlpha));
  return (1 - c) * kFlattening * sinAlpha *
         (sigma + c * sinSigma * (cos2SigmaM + c * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
}

}  // namespace

FGeoPoint GeodesicDestination(const FGeoPoint& from, double bearingDegrees, double metres) {
  // An infinite or NaN input would otherwise run through the sines and come back as a point with
  // NaN coordinates.
  if (from.IsUndefined() || !std::isfinite(bearingDegrees) || !std::isfinite(metres)) return FGeoPoint();
  const double alpha1 = bearingDegrees * kRadians;
  const double sinAlpha1 = std::sin(alpha1);
  const double cosAlpha1 = std::cos(alpha1);
  // The reduced latitude. Its cosine and sine are taken from the tangent, which keeps the cosine
  // positive.
  const double tanU1 = (1 - kFlattening) * std::tan(from.GetLatitude() * kRadians);
  const double cosU1 = 1 / std::sqrt(1 + tanU1 * tanU1);
  const double sinU1 = tanU1 * cosU1;
  // The arc from the equator crossing to the start; atan2 copes with a due east or west bearing,
  // where the cosine is near 0.
  const double sigma1 = std::atan2(tanU1, cosAlpha1);
  // The sine of the geodesic's azimuth at the equator, the same all along the line, so it stays
  // outside the loop.
  const double sinAlpha = cosU1 * sinAlpha1;
  const double cosSqAlpha = 1 - sinAlpha * sinAlpha;
  double a = 0, b = 0;
  SeriesTerms(cosSqAlpha, a, b);
  // The first guess leaves the correction out; each pass puts it back using the latest sigma.
  double sigma = metres / (kMinor * a);
  double sinSigma = 0, cosSigma = 0, cos2SigmaM = 0;
  for (int i = 0; i < kMostIterations; ++i) {
    cos2SigmaM = std::cos(2 * sigma1 + sigma);
    sinSigma = std::sin(sigma);
    cosSigma = std::cos(sigma);
    const double next = metres / (kMinor * a) + DeltaSigma(b, sinSigma, cosSigma, cos2SigmaM);
    const bool settled = std::fabs(next - sigma) < kSettled;
    sigma = next;
    if (settled) break;
  }
  // The loop's sines belong to the sigma before its last update, so they are taken again for the
  // final one.
  sinSigma = std::sin(sigma);
  cosSigma = std::cos(sigma);
  cos2SigmaM = std::cos(2 * sigma1 + sigma);
  const double across = sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1;
  const double latitude = std::atan2(sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1,
                                     (1 - kFlattening) * std::sqrt(sinAlpha * sinAlpha + across * across));
  const double lambda = std::atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
  const double longitude =
      lambda - LambdaCorrection(cosSqAlpha, sinAlpha, sigma, sinSigma, cosSigma, cos2SigmaM);
  // From longitude 179.9, 50 km east along the equator adds about 0.449, and 180.349 is wrapped to
  // -179.651.
  return FGeoPoint(Degrees(latitude), WrapLongitude(from.GetLongitude() + Degrees(longitude)));
}

FGeoPoint GreatCircleDestination(const FGeoPoint& from, double bearingDegrees, double metres) {
  if (from.IsUndefined() || !std::isfinite(bearingDegrees) || !std::isfinite(metres)) return FGeoPoint();
  const double phi = from.GetLatitude() * kRadians;
  const double theta = bearingDegrees * kRadians;
  // The distance as an angle at the sphere's centre. The sphere has a closed solution, so nothing
  // is iterated.
  const double delta = metres / kEarthRadiusMetres;
  const double phi2 = std::asin(std::sin(phi) * std::cos(delta) + std::cos(phi) * std::sin(delta) * std::cos(theta));
  const double lambda =
      std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi), std::cos(delta) - std::sin(phi) * std::sin(phi2));
  return FGeoPoint(Degrees(phi2), WrapLongitude(from.GetLongitude() + Degrees(lambda)));
}

FGeodesicLeg GeodesicInverse(const FGeoPoint& from, const FGeoPoint& to) {
  if (from.IsUndefined() || to.IsUndefined()) return FGeodesicLeg();
  // Not wrapped: from 179.9 to -179.65 it is -359.55 degrees, which has the same sine and cosine
  // as 0.45.
  const double l = (to.GetLongitude() - from.GetLongitude()) * kRadians;
  const double u1 = std::atan((1 - kFlattening) * std::tan(from.GetLatitude() * kRadians));
  const double u2 = std::atan((1 - kFlattening) * std::tan(to.GetLatitude() * kRadians));
  const double sinU1 = std::sin(u1), cosU1 = std::cos(u1);
  const double sinU2 = std::sin(u2), cosU2 = std::cos(u2);
  double lambda = l;
  double sinSigma = 0, cosSigma = 0, sigma = 0, sinAlpha = 0, cosSqAlpha = 0, cos2SigmaM = 0;
  bool settled = false;
  for (int i = 0; i < kMostIterations && !settled; ++i) {
    const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    const double east = cosU2 * sinLambda;
    const double north = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
    sinSigma = std::sqrt(east * east + north * north);
    // No arc between the points means no bearing either, and sinSigma is a divisor just below.
    if (sinSigma == 0) return FGeodesicLeg{0, 0};
    cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
    sigma = std::atan2(sinSigma, cosSigma);
    sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
    cosSqAlpha = 1 - sinAlpha * sinAlpha;
    // On the equator the term has no meaning and no weight.
    cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0;
    const double next = l + LambdaCorrection(cosSqAlpha, sinAlpha, sigma, sinSigma, cosSigma, cos2SigmaM);
    settled = std::fabs(next - lambda) < kSettled;
    lambda = next;
  }
  // A NaN never passes the settled test, so it also ends here once the passes run out.
  if (!settled || !std::isfinite(lambda))
    return FGeodesicLeg{from.DistanceTo(to), TurnDegrees(Degrees(from.BearingTo(to)))};
  double a = 0, b = 0;
  SeriesTerms(cosSqAlpha, a, b);
  const double metres = kMinor * a * (sigma - DeltaSigma(b, sinSigma, cosSigma, cos2SigmaM));
  const double bearing =
      std::atan2(cosU2 * std::sin(lambda), cosU1 * sinU2 - sinU1 * cosU2 * std::cos(lambda));
  // atan2 gives -180 .. 180; due west comes as -90 and leaves as 270.
  return FGeodesicLeg{metres, TurnDegrees(Degrees(bearing))};
}
