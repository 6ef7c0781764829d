#include "graphics/stretch_polygon.h"

#include <vector>

#include "foundation/nested_csv_list.h"
#include "foundation/ularge.h"
#include "graphics/dc_selection.h"
#include "graphics/polygon.h"
#include "messages/application.h"
#include "messages/str_build.h"

namespace {

constexpr LONG kFull = 100;

// percent of the side, from the start edge; worked in 64 bits.
LONGLONG Along(LONG percent, LONG start, LONG end) {
  const LONG side = static_cast<LONG>(static_cast<LONGLONG>(end) - start);
  return static_cast<LONGLONG>(FULarge(kFull, static_cast<DWORD>(side)).Zoom64(percent)) + start;
}

}  // namespace

FStretchPolygon::FStretchPolygon(const CString& text) { Load(text); }

FStretchPolygon::FStretchPolygon(UINT stringId) { Load(StrLoad(stringId)); }

FStretchPolygon::~FStretchPolygon() { Free(); }

void FStretchPolygon::Free() {
  delete[] Points;
  Points = nullptr;
  Count = 0;
}

void FStretchPolygon::Load(const CString& text) {
  Free();
  FNestedCSVList entries(text, FALSE, TRUE);
  const int count = static_cast<int>(entries.GetCount());
  if (count <= 0) return;
  Points = new FPoint[static_cast<std::size_t>(count)];
  Count = count;
  for (int i = 0; i < count; ++i) Points[i] = FPoint(entries.PopHead());
}

FPoint FStretchPolygon::GetPoint(int index) const {
  return index >= 0 && index < Count ? Points[index] : FPoint();
}

FPolygon FStretchPolygon::GetPolygon() const {
  FPolygon polygon(Count);
  for (int i = 0; i < Count && i < polygon.GetCount(); ++i) polygon.GetPoints()[i] = Points[i];
  return polygon;
}

void FStretchPolygon::RotateClockwise() {
  for (int i = 0; i < Count; ++i) Points[i] = FPoint::Raw(kFull - Points[i].y, Points[i].x);
}

void FStretchPolygon::RotateAnticlockwise() {
  for (int i = 0; i < Count; ++i) Points[i] = FPoint::Raw(Points[i].y, kFull - Points[i].x);
}

void FStretchPolygon::FlipVertical() {
  for (int i = 0; i < Count; ++i) Points[i].y = kFull - Points[i].y;
}

void FStretchPolygon::FlipHorizontal() {
  for (int i = 0; i < Count; ++i) Points[i].x = kFull - Points[i].x;
}

void FStretchPolygon::StretchInto(FPoint* out, const FRect& rect) const {
  if (rect.IsEmpty()) return;
  for (int i = 0; i < Count; ++i) {
    out[i] = FPoint::Guarded(Along(Points[i].x, rect.left, rect.right), Along(Points[i].y, rect.top, rect.bottom));
  }
}

void FStretchPolygon::Stretch(const FRect& rect) {
  FPolyline pixels(Count);
  if (!pixels.GetPoints()) {
    if (FApplication* app = GetApplication()) app->ReportMemoryError("StchPoly:Stch:E001", CString());
    return;
  }
  StretchInto(pixels.GetPoints(), rect);
  for (int i = 0; i < Count; ++i) Points[i] = pixels.GetPoint(i);
}

void FStretchPolygon::Fill(CDC* dc, const FRect& rect, COLORREF fill, COLORREF frameColour, int frameWidth) const {
  // An empty rectangle would leave the points unset: nothing is drawn.
  if (Count <= 0 || !dc || rect.IsEmpty()) return;
  std::vector<FPoint> pixels(static_cast<std::size_t>(Count));
  StretchInto(pixels.data(), rect);
  FDCSelection tools(dc);
  tools.SelectSolidBrush(fill);
  tools.SelectPen(PS_SOLID, frameWidth, frameColour);
  dc->Polygon(pixels.data(), Count);
}
