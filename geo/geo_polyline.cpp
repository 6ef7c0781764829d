#include "geo/geo_polyline.h"

#include <algorithm>

#include "foundation/nested_csv_list.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

// Points traced at each end of a long polyline.
constexpr int kTracedEndPoints = 8;

bool IsBetween(double value, double a, double b) { return (a <= value && value <= b) || (b <= value && value <= a); }

}  // namespace

FGeoPoint FGeoPolyline::GetPoint(int index) const {
  const int count = GetCount();
  if (count == 0) return FGeoPoint();
  index %= count;
  if (index < 0) index += count;
  return FGeoPoint(GetAt(index));
}

FGeoLine FGeoPolyline::GetSegment(int index) const { return FGeoLine(GetPoint(index), GetPoint(index + 1)); }

FGeoLine FGeoPolyline::GetNextSlopedSegment(int index) const {
  for (int k = 1; k < GetCount(); ++k) {
    FGeoLine segment = GetSegment(index + k);
    if (!segment.IsHorizontal()) return segment;
  }
  return FGeoLine();
}

FGeoRect FGeoPolyline::GetBounds() const {
  FGeoRect bounds;
  for (int i = 0; i < GetCount(); ++i) bounds.Include(GetGeoPointAt(i));
  return bounds;
}

// Ray casting along the point's latitude, from a degree west of the bounds to the point. A
// vertex on that latitude and within the ray belongs to the segment that ends there: it
// counts once when the ring goes on to the other side of the latitude, and the segment that
// starts there counts nothing, so a ring that only touches the latitude is not crossed.
BOOL FGeoPolyline::Contains(const FGeoPoint& point) const {
  const int count = GetCount();
  if (count == 0 || point.IsUndefined()) return FALSE;
  const double latitude = point.GetLatitude();
  const double west = GetBounds().GetFirst().GetLongitude() - 1;
  const FGeoLine ray(FGeoPoint(latitude, west), point);
  auto onRay = [&](const FGeoPoint& end) {
    return end.GetLatitude() == latitude && IsBetween(end.GetLongitude(), west, point.GetLongitude());
  };
  int crossings = 0;
  for (int i = 0; i < count; ++i) {
    const FGeoLine segment = GetSegment(i);
    if (segment.IsUndefined()) return FALSE;
    const FGeoPoint& start = segment.GetFirst();
    const FGeoPoint& end = segment.GetSecond();
    if (segment.IsHorizontal() && start.GetLatitude() == latitude) {
      if (segment.SpansLongitude(point.GetLongitude())) return TRUE;
    } else if (onRay(end)) {
      const FGeoLine next = GetNextSlopedSegment(i);
      if (next.IsUndefined()) return FALSE;
      if (IsBetween(latitude, start.GetLatitude(), next.GetSecond().GetLatitude())) ++crossings;
    } else if (!onRay(start) && ray.Intersect(segment, TRUE).IsDefined()) {
      ++crossings;
    }
  }
  return crossings % 2 == 1;
}

CString FGeoPolyline::Describe() const {
  CString text = FObject::Describe();
  StrAppendWord(text, Name);
  return text;
}

CString FGeoPolyline::Dump(const CString& detail) {
  const int count = GetCount();
  WriteTraceLine(StrJoin(StrQuoted(Describe(), false), StrTraceInt(count), StrTraceHex(static_cast<DWORD>(Id))));
  auto traceAt = [this](int i) {
    const FGeoPoint point = GetGeoPointAt(i);
    WriteTraceLine(StrJoin("V: ", StrTraceInt(i), StrInParentheses(point.Format()), StrTraceInt(point.GetId())));
  };
  const int head = std::min(count, kTracedEndPoints);
  for (int i = 0; i < head; ++i) traceAt(i);
  for (int i = std::max(kTracedEndPoints, count - kTracedEndPoints); i < count; ++i) traceAt(i);
  return detail;
}

FGeoPolygon::FGeoPolygon(const CString& text) {
  const FNestedCSVList entries(text, FALSE, FALSE);
  for (int i = 0; i < entries.GetCount(); ++i) AddPoint(FGeoPoint(entries.GetAt(i)), TRUE);
}
