/*
 * Reads a definition line into origin, offsets, scale and bounds, and puts bounds tests around the
 * raw conversions that derived classes supply. ToGrid needs only the geographic bounds and works
 * straight after construction. ToGeo also needs the grid bounds, so ComputeGridBounds, which
 * itself goes through ToGrid, has to run before it. The remaining methods build texts from the
 * same fields.
 */
#include "geo/projection.h"

#include <cmath>

#include "foundation/digit_picture.h"
#include "foundation/nested_csv_list.h"
#include "geo/geo_coordinate.h"
#include "messages/str_build.h"

namespace {

// The sign is dropped because the caller has already written the direction letter. The value is
// rounded, not cut: 150000 m is 1.5 and prints as 02.
CString HundredKilometres(double metres) { return FormatByPicture(std::fabs(metres) / 100000, "00"); }

}  // namespace

double ProjectionRadians(double degrees) { return degrees * kPi / 180; }

double ProjectionDegrees(double radians) { return radians * 180 / kPi; }

FProjection::FProjection(const CString& definition) {
  const FNestedCSVList entries(definition, FALSE, TRUE);
  name_ = entries.GetHead();
  // Only the low 16 bits are kept: 70002 becomes 4466.
  id_ = static_cast<WORD>(entries.GetIntAt(1, 0));
  letter_ = entries.GetAt(2);
  // The origin is held in radians, while the bounds below stay in degrees.
  originLatitude_ = ProjectionRadians(entries.GetDoubleAt(3, 0));
  originLongitude_ = ProjectionRadians(entries.GetDoubleAt(4, 0));
  falseEasting_ = entries.GetDoubleAt(5, 0);
  falseNorthing_ = entries.GetDoubleAt(6, 0);
  scaleFactor_ = entries.GetDoubleAt(7, 0);
  geoBounds_ = FGeoRect(entries.GetAt(8));
}

double FProjection::GetPointScale(const FGeoPoint&) const { return scaleFactor_; }

double FProjection::GroundToGrid(const FGeoPoint& point, double metres) const {
  const double scale = GetPointScale(point);
  return std::isfinite(scale) && scale > 0 ? metres * scale : metres;
}

double FProjection::GridToGround(const FGeoPoint& point, double metres) const {
  const double scale = GetPointScale(point);
  // A zero scale, as from a definition without that entry, would make this division infinite, so
  // the distance is returned unchanged.
  return std::isfinite(scale) && scale > 0 ? metres / scale : metres;
}

FGridPoint FProjection::ToGrid(const FGeoPoint& point) const {
  if (!ContainsGeoPoint(point)) return FGridPoint();
  const FGridPoint grid = GeoToGrid(point);
  return FGridPoint(grid.GetX(), grid.GetY(), 0, point.GetDisplayName());
}

FGeoPoint FProjection::ToGeo(const FGridPoint& point) const {
  if (!ContainsGridPoint(point)) return FGeoPoint();
  const FGeoPoint geo = GridToGeo(point);
  // The grid bounds are a rectangle with a margin, so a grid point inside them can still convert
  // to a place outside the geographic bounds.
  if (!ContainsGeoPoint(geo)) return FGeoPoint();
  return FGeoPoint(geo.GetLatitude(), geo.GetLongitude());
}

BOOL FProjection::ContainsGeoRect(const FGeoRect& rect) const {
  return geoBounds_.Contains(rect.GetFirstCorner()) && geoBounds_.Contains(rect.GetSecondCorner());
}

FGridRect FProjection::GeoRectToGrid(const FGeoRect& rect) const {
  const FGeoPoint northWest = rect.GetFirstCorner();
  const FGeoPoint southEast = rect.GetSecondCorner();
  FGridRect grid(ToGrid(northWest), ToGrid(southEast));
  // The first two corners are only a diagonal; the other two can lie further out once projected.
  grid.Include(ToGrid(FGeoPoint(northWest.GetLatitude(), southEast.GetLongitude())));
  grid.Include(ToGrid(FGeoPoint(southEast.GetLatitude(), northWest.GetLongitude())));
  return grid;
}

FGeoRect FProjection::GridRectToGeo(const FGridRect& rect) const {
  FGeoRect geo(ToGeo(FGridPoint(rect.Left(), rect.Top())), ToGeo(FGridPoint(rect.Right(), rect.Bottom())));
  geo.Include(ToGeo(FGridPoint(rect.Right(), rect.Top())));
  geo.Include(ToGeo(FGridPoint(rect.Left(), rect.Bottom())));
  return geo;
}

void FProjection::ComputeGridBounds() {
  gridBounds_ = GeoRectToGrid(geoBounds_);
  const FGeoPoint northWest = geoBounds_.GetFirstCorner();
  const FGeoPoint southEast = geoBounds_.GetSecondCorner();
  // The product is negative only when the bounds lie on both sides of the equator, as with 85 and
  // -85. A bound of exactly 0 needs no extra points, since the corners are then already on the
  // equator.
  if (northWest.GetLatitude() * southEast.GetLatitude() < 0) {
    gridBounds_.Include(ToGrid(FGeoPoint(0.0, northWest.GetLongitude())));
    gridBounds_.Include(ToGrid(FGeoPoint(0.0, southEast.GetLongitude())));
  }
  // The margin comes last, so that it also widens the bounds around the equator's ends.
  gridBounds_.Inflate(10000, 10000);
}

CString FProjection::GetDescription() const {
  CString text = name_;
  StrAppendWord(text, FGeoCoordinate('N', ProjectionDegrees(originLatitude_)).Format());
  StrAppendWord(text, FGeoCoordinate('E', ProjectionDegrees(originLongitude_)).Format());
  return text;
}

CString FProjection::GetSquareReference(const FGridPoint& point) const {
  // With a false origin of (400000, -100000), the point (300000, -250000) is 100 km west and 150
  // km south, giving W01S02 and the letter. The false origin itself counts as east and north.
  CString text = point.GetX() >= falseEasting_ ? "E" : "W";
  text += HundredKilometres(point.GetX() - falseEasting_);
  text += point.GetY() >= falseNorthing_ ? "N" : "S";
  text += HundredKilometres(point.GetY() - falseNorthing_);
  text += letter_;
  text.MakeUpper();
  return text;
}
