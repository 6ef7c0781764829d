#include "geo/projection.h"

#include <cmath>

#include "foundation/digit_picture.h"
#include "foundation/nested_csv_list.h"
#include "geo/geo_coordinate.h"
#include "messages/str_build.h"

namespace {

CString HundredKilometres(double metres) { return FormatByPicture(std::fabs(metres) / 100000, "00"); }

}  // namespace

double ProjectionRadians(double degrees) { return degrees * kPi / 180; }

double ProjectionDegrees(double radians) { return radians * 180 / kPi; }

FProjection::FProjection(const CString& definition) {
  const FNestedCSVList entries(definition, FALSE, TRUE);
  Name = entries.GetHead();
  Id = static_cast<WORD>(entries.GetIntAt(1, 0));
  Letter = entries.GetAt(2);
  OriginLatitude = ProjectionRadians(entries.GetDoubleAt(3, 0));
  OriginLongitude = ProjectionRadians(entries.GetDoubleAt(4, 0));
  FalseEasting = entries.GetDoubleAt(5, 0);
  FalseNorthing = entries.GetDoubleAt(6, 0);
  ScaleFactor = entries.GetDoubleAt(7, 0);
  GeoBounds = FGeoRect(entries.GetAt(8));
}

double FProjection::GetPointScale(const FGeoPoint&) const { return ScaleFactor; }

FGridPoint FProjection::ToGrid(const FGeoPoint& point) const {
  if (!ContainsGeoPoint(point)) return FGridPoint();
  const FGridPoint grid = GeoToGrid(point);
  return FGridPoint(grid.GetX(), grid.GetY(), 0, point.GetDisplayName());
}

FGeoPoint FProjection::ToGeo(const FGridPoint& point) const {
  if (!ContainsGridPoint(point)) return FGeoPoint();
  const FGeoPoint geo = GridToGeo(point);
  if (!ContainsGeoPoint(geo)) return FGeoPoint();
  return FGeoPoint(geo.GetLatitude(), geo.GetLongitude());
}

BOOL FProjection::ContainsGeoRect(const FGeoRect& rect) const {
  return GeoBounds.Contains(rect.GetFirstCorner()) && GeoBounds.Contains(rect.GetSecondCorner());
}

FGridRect FProjection::GeoRectToGrid(const FGeoRect& rect) const {
  const FGeoPoint northWest = rect.GetFirstCorner();
  const FGeoPoint southEast = rect.GetSecondCorner();
  FGridRect grid(ToGrid(northWest), ToGrid(southEast));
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
  GridBounds = GeoRectToGrid(GeoBounds);
  const FGeoPoint northWest = GeoBounds.GetFirstCorner();
  const FGeoPoint southEast = GeoBounds.GetSecondCorner();
  if (northWest.GetLatitude() * southEast.GetLatitude() < 0) {
    GridBounds.Include(ToGrid(FGeoPoint(0.0, northWest.GetLongitude())));
    GridBounds.Include(ToGrid(FGeoPoint(0.0, southEast.GetLongitude())));
  }
  GridBounds.Inflate(10000, 10000);
}

CString FProjection::GetDescription() const {
  CString text = Name;
  StrAppendWord(text, FGeoCoordinate('N', ProjectionDegrees(OriginLatitude)).Format());
  StrAppendWord(text, FGeoCoordinate('E', ProjectionDegrees(OriginLongitude)).Format());
  return text;
}

CString FProjection::GetSquareReference(const FGridPoint& point) const {
  CString text = point.GetX() >= FalseEasting ? "E" : "W";
  text += HundredKilometres(point.GetX() - FalseEasting);
  text += point.GetY() >= FalseNorthing ? "N" : "S";
  text += HundredKilometres(point.GetY() - FalseNorthing);
  text += Letter;
  text.MakeUpper();
  return text;
}
