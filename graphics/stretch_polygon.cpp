/*
 * Keeps an outline as percent points in an array it owns and maps them into rectangles. Loading
 * replaces the array, and turns and mirrorings rewrite it in place. Drawing maps into a temporary
 * buffer and leaves the percent points alone, whereas Stretch overwrites them with pixels, so
 * turns and mirrorings have to come before it.
 */
#include "graphics/stretch_polygon.h"

#include <vector>

#include "foundation/nested_csv_list.h"
#include "foundation/ularge.h"
#include "graphics/dc_selection.h"
#include "graphics/polygon.h"
#include "graphics/rect_drawing.h"
#include "graphics/application.h"
#include "messages/str_build.h"

namespace {

constexpr LONG kFull = 100;

// percent of the side, from the start edge; worked in 64 bits. A side running backwards (y
// upwards when printing) is measured the other way from its start.
LONGLONG Along(LONG percent, LONG start, LONG end) {
  const LONGLONG side = static_cast<LONGLONG>(end) - start;
  // The length is scaled without its sign, which is put back afterwards: 25 percent from 200 to
  // 100 is a part of 25 and gives 175.
  const auto part = static_cast<LONGLONG>(FULarge(kFull, static_cast<DWORD>(side < 0 ? -side : side)).Zoom64(percent));
  return start + (side < 0 ? -part : part);
}

}  // namespace

FStretchPolygon::FStretchPolygon(const CString& text) { Load(text); }

FStretchPolygon::FStretchPolygon(UINT stringId) { Load(StrLoad(stringId)); }

FStretchPolygon::~FStretchPolygon() { Free(); }

void FStretchPolygon::Free() {
  delete[] points_;
  points_ = nullptr;
  count_ = 0;
}

void FStretchPolygon::Load(const CString& text) {
  Free();
  FNestedCSVList entries(text, FALSE, TRUE);
  // The count is taken before the loop because PopHead removes entries from the list.
  const int count = static_cast<int>(entries.GetCount());
  if (count <= 0) return;
  points_ = new FPoint[static_cast<std::size_t>(count)];
  count_ = count;
  for (int i = 0; i < count; ++i) points_[i] = FPoint(entries.PopHead());
}

FPoint FStretchPolygon::GetPoint(int index) const {
  return index >= 0 && index < count_ ? points_[index] : FPoint();
}

FPolygon FStretchPolygon::GetPolygon() const {
  FPolygon polygon(count_);
  for (int i = 0; i < count_ && i < polygon.GetCount(); ++i) polygon.GetPoints()[i] = points_[i];
  return polygon;
}

void FStretchPolygon::RotateClockwise() {
  // The new point is built from both old coordinates before it is stored. The corner (0, 100) at
  // the bottom left becomes (0, 0) at the top left.
  for (int i = 0; i < count_; ++i) points_[i] = FPoint::Raw(kFull - points_[i].y, points_[i].x);
}

void FStretchPolygon::RotateAnticlockwise() {
  for (int i = 0; i < count_; ++i) points_[i] = FPoint::Raw(points_[i].y, kFull - points_[i].x);
}

void FStretchPolygon::FlipVertical() {
  for (int i = 0; i < count_; ++i) points_[i].y = kFull - points_[i].y;
}

void FStretchPolygon::FlipHorizontal() {
  for (int i = 0; i < count_; ++i) points_[i].x = kFull - points_[i].x;
}

void FStretchPolygon::StretchInto(FPoint* out, const FRect& rect) const {
  if (!rect.IsEmpty()) Place(out, rect);
}

void FStretchPolygon::Place(FPoint* out, const FRect& rect) const {
  for (int i = 0; i < count_; ++i) {
    out[i] = FPoint::Guarded(Along(points_[i].x, rect.left, rect.right), Along(points_[i].y, rect.top, rect.bottom));
  }
}

void FStretchPolygon::Stretch(const FRect& rect) {
  // Mapping into a separate buffer keeps the percent points intact when memory runs out. After
  // success a second call would read pixels as percent.
  FPolyline pixels(count_);
  if (!pixels.GetPoints()) {
    if (FApplication* app = GetApplication()) app->ReportMemoryError("StchPoly:Stch:E001", CString());
    return;
  }
  StretchInto(pixels.GetPoints(), rect);
  for (int i = 0; i < count_; ++i) points_[i] = pixels.GetPoint(i);
}

void FStretchPolygon::Fill(CDC* dc, const FRect& rect, COLORREF fill, COLORREF frameColour, int frameWidth) const {
  // An empty rectangle would leave the points unset: nothing is drawn.
  if (count_ <= 0 || !dc || IsRectEmptyOn(rect, dc)) return;
  std::vector<FPoint> pixels(static_cast<std::size_t>(count_));
  // Place is called directly because StretchInto refuses inverted rectangles, which are valid when
  // y grows upwards.
  Place(pixels.data(), rect);
  FDCSelection tools(dc);
  tools.SelectSolidBrush(fill);
  tools.SelectPen(PS_SOLID, frameWidth, frameColour);
  dc->Polygon(pixels.data(), count_);
}
