#include "graphics/plus_polyline.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/reporting.h"
#include "graphics/application.h"

namespace {

constexpr int kMaxPlusPoints = 0x20000000;

}  // namespace

FPlusPoints::~FPlusPoints() { std::free(points_); }

BOOL FPlusPoints::Allocate(int count, const char* site) {
  std::free(points_);
  points_ = nullptr;
  count_ = 0;
  // A base left empty by its own failed allocation has reported already.
  if (count < 1) return FALSE;
  if (count < kMaxPlusPoints) points_ = static_cast<GpPoint*>(std::calloc(static_cast<std::size_t>(count), sizeof(GpPoint)));
  if (!points_) {
    ReportMemory(site, CString());
    return FALSE;
  }
  count_ = count;
  return TRUE;
}

void FPlusPoints::SetAll(const FPoint* points, int count) {
  const int n = std::min(count, count_);
  for (int i = 0; i < n; ++i) points_[i] = GpPoint{points[i].x, points[i].y};
}

FPoint FPlusPoints::Get(int index) const {
  if (index < 0 || index >= count_) return FPoint();
  return FPoint(POINT{points_[index].X, points_[index].Y});
}

GPolyline::GPolyline(int count, DWORD endStyles) : FPolyline(count) {
  if (plusPoints_.Allocate(GetCount(), "GPlyln:Cstr1:E001")) endStyles_ = endStyles;
}

GPolyline::GPolyline(int pixelCount, int plusCount, DWORD endStyles) : FPolyline(pixelCount) {
  if (plusPoints_.Allocate(plusCount, "GPlyln:Cstr1:E001")) endStyles_ = endStyles;
}

GPolyline::GPolyline(const FPolyline& copy, DWORD endStyles) : FPolyline(copy) {
  if (!plusPoints_.Allocate(GetCount(), "GPlyln:Cstr2:E001")) return;
  for (int i = 0; i < GetCount(); ++i) plusPoints_.Set(i, GetPoint(i));
  endStyles_ = endStyles;
}

void GPolyline::SetPoint(int index, const FPoint& point) {
  if (index < 0 || index >= GetCount()) return;
  FPolyline::SetPoint(index, point);
  plusPoints_.Set(index, point);
}

void GPolyline::PointsWritten() {
  FPolyline::PointsWritten();
  plusPoints_.SetAll(GetPoints(), GetCount());
}

GPolygon::GPolygon(int count) : FPolygon(count) { plusPoints_.Allocate(GetCount(), "GPolygn:Cstr:E001"); }

void GPolygon::SetPoint(int index, const FPoint& point) {
  if (index < 0 || index >= GetCount()) return;
  FPolygon::SetPoint(index, point);
  plusPoints_.Set(index, point);
}

void GPolygon::PointsWritten() {
  FPolygon::PointsWritten();
  plusPoints_.SetAll(GetPoints(), GetCount());
}
