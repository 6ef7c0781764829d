#include "graphics/plus_polyline.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/reporting.h"
#include "messages/application.h"

namespace {

constexpr int kMaxPlusPoints = 0x20000000;

}  // namespace

FPlusPoints::~FPlusPoints() { std::free(Points); }

BOOL FPlusPoints::Allocate(int count, const char* site) {
  std::free(Points);
  Points = nullptr;
  Count = 0;
  // A base left empty by its own failed allocation has reported already.
  if (count < 1) return FALSE;
  if (count < kMaxPlusPoints) Points = static_cast<GpPoint*>(std::calloc(static_cast<std::size_t>(count), sizeof(GpPoint)));
  if (!Points) {
    ReportMemory(site, CString());
    return FALSE;
  }
  Count = count;
  return TRUE;
}

void FPlusPoints::Set(int index, const FPoint& point) {
  if (index < 0 || index >= Count) return;
  Points[index] = GpPoint{point.x, point.y};
}

void FPlusPoints::SetAll(const FPoint* points, int count) {
  const int n = std::min(count, Count);
  for (int i = 0; i < n; ++i) Points[i] = GpPoint{points[i].x, points[i].y};
}

FPoint FPlusPoints::Get(int index) const {
  if (index < 0 || index >= Count) return FPoint();
  return FPoint(POINT{Points[index].X, Points[index].Y});
}

GPolyline::GPolyline(int count, DWORD endStyles) : FPolyline(count) {
  if (PlusPoints.Allocate(GetCount(), "GPlyln:Cstr1:E001")) EndStyles = endStyles;
}

GPolyline::GPolyline(const FPolyline& copy, DWORD endStyles) : FPolyline(copy) {
  if (!PlusPoints.Allocate(GetCount(), "GPlyln:Cstr2:E001")) return;
  for (int i = 0; i < GetCount(); ++i) PlusPoints.Set(i, GetPoint(i));
  EndStyles = endStyles;
}

void GPolyline::SetPoint(int index, const FPoint& point) {
  if (index < 0 || index >= GetCount()) return;
  FPolyline::SetPoint(index, point);
  PlusPoints.Set(index, point);
}

void GPolyline::PointsWritten() {
  FPolyline::PointsWritten();
  PlusPoints.SetAll(GetPoints(), GetCount());
}

GPolygon::GPolygon(int count) : FPolygon(count) { PlusPoints.Allocate(GetCount(), "GPolygn:Cstr:E001"); }

void GPolygon::SetPoint(int index, const FPoint& point) {
  if (index < 0 || index >= GetCount()) return;
  FPolygon::SetPoint(index, point);
  PlusPoints.Set(index, point);
}

void GPolygon::PointsWritten() {
  FPolygon::PointsWritten();
  PlusPoints.SetAll(GetPoints(), GetCount());
}
