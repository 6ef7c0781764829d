#include "geo/geo_rect.h"

#include <algorithm>

#include "foundation/csv_list.h"

FGeoRect::FGeoRect(const FGeoPoint& corner, double width, double height) : FGeoTwoPoint(corner, corner) {
  Second.Move(width, -height);
}

FGeoRect::FGeoRect(const CString& text) {
  const FCSVList parts(text, TRUE);
  First = FGeoPoint(parts.GetAt(0) + "," + parts.GetAt(1));
  Second = FGeoPoint(parts.GetAt(2) + "," + parts.GetAt(3));
}

FGeoRect::FGeoRect(const FGeoRect& a, const FGeoRect& b) {
  if (a.IsUndefined() || b.IsUndefined()) return;
  First = FGeoPoint(std::min(a.First.GetLatitude(), b.First.GetLatitude()),
                    std::max(a.First.GetLongitude(), b.First.GetLongitude()));
  Second = FGeoPoint(std::max(a.Second.GetLatitude(), b.Second.GetLatitude()),
                     std::min(a.Second.GetLongitude(), b.Second.GetLongitude()));
  if (Second.GetLongitude() < First.GetLongitude() || Second.GetLatitude() > First.GetLatitude()) SetUndefined();
}

BOOL FGeoRect::Contains(const FGeoPoint& point) const {
  if (IsUndefined()) return FALSE;
  const double latitude = point.GetLatitude();
  const double longitude = point.GetLongitude();
  return Second.GetLatitude() <= latitude && latitude <= First.GetLatitude() && First.GetLongitude() <= longitude &&
         longitude <= Second.GetLongitude();
}

BOOL FGeoRect::Contains(const FGeoRect& other) const { return Contains(other.First) && Contains(other.Second); }

FGeoPoint FGeoRect::GetCentre() const {
  return FGeoPoint((First.GetLatitude() + Second.GetLatitude()) / 2, (First.GetLongitude() + Second.GetLongitude()) / 2);
}

FGeoPoint FGeoRect::GetNorthEast() const { return FGeoPoint(First.GetLatitude(), Second.GetLongitude()); }

FGeoPoint FGeoRect::GetSouthWest() const { return FGeoPoint(Second.GetLatitude(), First.GetLongitude()); }

void FGeoRect::Include(const FGeoRect& other) {
  if (other.IsUndefined()) return;
  if (IsUndefined()) {
    *this = other;
    return;
  }
  First.SetXY(std::min(First.GetLongitude(), other.First.GetLongitude()),
              std::max(First.GetLatitude(), other.First.GetLatitude()));
  Second.SetXY(std::max(Second.GetLongitude(), other.Second.GetLongitude()),
               std::min(Second.GetLatitude(), other.Second.GetLatitude()));
}

void FGeoRect::Include(const FGeoPoint& point) {
  if (point.IsUndefined()) return;
  if (IsUndefined()) {
    *this = FGeoRect(point, 0, 0);
    return;
  }
  First.SetXY(std::min(First.GetLongitude(), point.GetLongitude()), std::max(First.GetLatitude(), point.GetLatitude()));
  Second.SetXY(std::max(Second.GetLongitude(), point.GetLongitude()),
               std::min(Second.GetLatitude(), point.GetLatitude()));
}

void FGeoRect::SetUndefined() {
  First = FGeoPoint();
  Second = FGeoPoint();
}
