/*
 * Builds, intersects and extends geographic rectangles held as two corners, first_ the north-west
 * and second_ the south-east. The first corner therefore has the larger latitude and the smaller
 * longitude, and each choice of min or max follows from that. An undefined rectangle counts as
 * empty: Include starts from it, and an intersection without common ground ends in it. Longitudes
 * are compared as plain numbers, without wrapping at 180 degrees.
 */
#include "geo/geo_rect.h"

#include <algorithm>

#include "foundation/csv_list.h"

FGeoRect::FGeoRect(const FGeoPoint& corner, double width, double height) : FGeoTwoPoint(corner, corner) {
  // The height runs south, hence the minus: from latitude 52, longitude -1, a width of 2 and a
  // height of 1 lead to latitude 51, longitude 1.
  second_.Move(width, -height);
}

// The parts are latitude, longitude, latitude, longitude, north-west corner first; the corners are
// not put in order here.
FGeoRect::FGeoRect(const CString& text) {
  const FCSVList parts(text, TRUE);
  first_ = FGeoPoint(parts.GetAt(0) + "," + parts.GetAt(1));
  second_ = FGeoPoint(parts.GetAt(2) + "," + parts.GetAt(3));
}

FGeoRect::FGeoRect(const FGeoRect& a, const FGeoRect& b) {
  if (a.IsUndefined() || b.IsUndefined()) return;
  first_ = FGeoPoint(std::min(a.first_.GetLatitude(), b.first_.GetLatitude()),
                    std::max(a.first_.GetLongitude(), b.first_.GetLongitude()));
  second_ = FGeoPoint(std::max(a.second_.GetLatitude(), b.second_.GetLatitude()),
                     std::min(a.second_.GetLongitude(), b.second_.GetLongitude()));
  // Crossed corners mean no overlap: longitudes 0..1 and 2..3 give west 2 and east 1. Rectangles
  // that only touch keep an overlap without width or height.
  if (second_.GetLongitude() < first_.GetLongitude() || second_.GetLatitude() > first_.GetLatitude()) SetUndefined();
}

// Two opposite corners are enough, since the sides run along the axes.
BOOL FGeoRect::Contains(const FGeoRect& other) const { return Contains(other.first_) && Contains(other.second_); }

FGeoPoint FGeoRect::GetCentre() const {
  return FGeoPoint((first_.GetLatitude() + second_.GetLatitude()) / 2, (first_.GetLongitude() + second_.GetLongitude()) / 2);
}

FGeoPoint FGeoRect::GetNorthEast() const { return FGeoPoint(first_.GetLatitude(), second_.GetLongitude()); }

FGeoPoint FGeoRect::GetSouthWest() const { return FGeoPoint(second_.GetLatitude(), first_.GetLongitude()); }

void FGeoRect::Include(const FGeoRect& other) {
  if (other.IsUndefined()) return;
  if (IsUndefined()) {
    *this = other;
    return;
  }
  first_.SetXY(std::min(first_.GetLongitude(), other.first_.GetLongitude()),
              std::max(first_.GetLatitude(), other.first_.GetLatitude()));
  second_.SetXY(std::max(second_.GetLongitude(), other.second_.GetLongitude()),
               std::min(second_.GetLatitude(), other.second_.GetLatitude()));
}

// The first defined point becomes a rectangle of no size, and later ones can only move the edges
// outwards. An undefined point is skipped, so it cannot disturb the bounds.
void FGeoRect::Include(const FGeoPoint& point) {
  if (point.IsUndefined()) return;
  if (IsUndefined()) {
    *this = FGeoRect(point, 0, 0);
    return;
  }
  first_.SetXY(std::min(first_.GetLongitude(), point.GetLongitude()), std::max(first_.GetLatitude(), point.GetLatitude()));
  second_.SetXY(std::max(second_.GetLongitude(), point.GetLongitude()),
               std::min(second_.GetLatitude(), point.GetLatitude()));
}

void FGeoRect::SetUndefined() {
  first_ = FGeoPoint();
  second_ = FGeoPoint();
}
