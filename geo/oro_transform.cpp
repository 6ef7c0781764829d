/*
 * Builds, moves, zooms and traces a view that ties pixels to the grid. A move or zoom works out in
 * grid metres where the view should lie and hands the result to SetOrigin, which snaps it to the
 * pixel raster. The snapping reads metresPerPixelY_, so a new scale must be in place before the
 * origin is set. Changes to the view also drop the clip memo, which describes the view as it was
 * before.
 */
#include "geo/oro_transform.h"

#include <algorithm>
#include <cmath>

#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/pixel_grid.h"
#include "geo/scale_list.h"
#include "geo/transform_chart.h"
#include "messages/labelled_text.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace.h"
#include "messages/trace_format.h"

namespace {

constexpr double kFitDivisionLimit = 1000000.0;
// Rectangles no larger than this either way are shown at the chart's default scale.
constexpr double kSmallFitMetres = 1000.0;
constexpr double kZoomFactorUnit = 32.0;
constexpr int kSecondListZoomIn = 17;
constexpr int kSecondListZoomOut = 18;
constexpr int kFirstListZoom = 2;
constexpr DWORD kScrollNorth = 2;
constexpr DWORD kScrollSouth = 8;
constexpr int kScrollFraction = 6;

}  // namespace

ROroTransform::ROroTransform(const ROroTransform* other) { Set(other); }

ROroTransform::ROroTransform(const FGridRect& rect, const FRect& pixels, const FTransformChart* chart, double factor)
    : pixelRect_(pixels), ySign_(pixels.bottom < pixels.top ? 1 : -1), chart_(chart) {
  SetScale(0);
  if (!chart) {
    ReportLogic("MapXfm:Cstr1:E001", CString());
    return;
  }
  if (rect.Width() <= kSmallFitMetres && rect.Height() <= kSmallFitMetres) {
    ZoomDefine(rect.GetCentre(), pixels, chart);
  } else {
    const double pixelWidth = static_cast<double>(pixels.right) - pixels.left;
    const double pixelHeight = std::fabs(static_cast<double>(pixels.top) - pixels.bottom);
    const double sx = SafeDivide(rect.Width(), pixelWidth, kFitDivisionLimit);
    const double sy = SafeDivide(rect.Height(), pixelHeight, kFitDivisionLimit);
    // The axis that needs more metres per pixel sets the scale, so that both fit. For 64000 x
    // 32000 m in 1000 x 1000 pixels, sx is 64 and sy 32: the view is 64000 m high, and half of the
    // spare 32000 m puts the origin 16000 m above the rectangle's top.
    if (sx > sy) {
      SetScale(sx);
      SetOrigin(FGridPoint(rect.Left(), rect.Top() + (metresPerPixelY_ * pixelHeight - rect.Height()) / 2));
    } else {
      SetScale(sy);
      SetOrigin(FGridPoint(rect.Left() - (metresPerPixelY_ * pixelWidth - rect.Width()) / 2, rect.Top()));
    }
  }
  // The loop tests after its body, so a view already coarser than the target still goes out one
  // step. A factor of 2 asks for 64 m per pixel.
  if (factor > 0 && kZoomFactorUnit * factor != metresPerPixelY_) {
    // A step that changes nothing (no first list, or the largest scale there is) ends the
    // loop, which would otherwise never end.
    double before = 0;
    do {
      before = metresPerPixelY_;
      ZoomOut(kFirstListZoom);
    } while (kZoomFactorUnit * factor > metresPerPixelY_ && metresPerPixelY_ != before);
  }
}

ROroTransform::ROroTransform(const FGridRect& rect, const FScale& scale, LONG ySign)
    : metresPerPixelX_(scale.GetValue()), metresPerPixelY_(scale.GetValue()), ySign_(ySign), scale_(scale) {
  SetOrigin(rect.GetFirst());
  const SIZE size = scale.GetPixelSize(rect);
  pixelRect_ = FRect(0, 0, size.cx, size.cy);
  ForgetClipMemo();
}

ROroTransform::ROroTransform(const FGridPoint& centre, const FRect& pixels, const FTransformChart* chart)
    : ySign_(pixels.bottom < pixels.top ? 1 : -1) {
  // Without a chart ZoomDefine returns before it stores the pixels, which then stay undefined.
  ZoomDefine(centre, pixels, chart);
}

ROroTransform& ROroTransform::operator=(const ROroTransform& other) {
  if (this == &other) return *this;
  chart_ = other.chart_;
  originX_ = other.originX_;
  originY_ = other.originY_;
  metresPerPixelX_ = other.metresPerPixelX_;
  metresPerPixelY_ = other.metresPerPixelY_;
  pixelRect_ = other.pixelRect_;
  ySign_ = other.ySign_;
  scale_ = other.scale_;
  ForgetClipMemo();
  return *this;
}

void ROroTransform::Set(const ROroTransform* other) {
  // The reset below would wipe the source before it could be copied.
  if (other == this) return;
  metresPerPixelX_ = 0;
  metresPerPixelY_ = 0;
  chart_ = nullptr;
  originX_ = 0;
  originY_ = 0;
  ySign_ = -1;
  ForgetClipMemo();
  if (other) *this = *other;
}

void ROroTransform::SetScale(double metresPerPixel) {
  scale_ = FScale(metresPerPixel);
  // Read back from the scale, not the argument, so that the double conversions and the integer
  // ones built on scale_ use the same value.
  metresPerPixelX_ = scale_.GetValue();
  metresPerPixelY_ = metresPerPixelX_;
  ForgetClipMemo();
}

FGridPoint ROroTransform::GetOrigin() const { return FGridPoint(originX_, originY_); }

void ROroTransform::SetOrigin(const FDecPoint& point) {
  if (point.IsUndefined()) return;
  // At 1.25 m per pixel an x of 101 snaps to 81 steps, 101.25, and is stored as 101. At scale 0
  // the point is merely rounded.
  const FPixelGridPoint snapped(point, metresPerPixelY_);
  originX_ = RoundToNearestInt(snapped.GetX());
  originY_ = RoundToNearestInt(snapped.GetY());
  ForgetClipMemo();
}

void ROroTransform::CentreOn(const FDecPoint& point) {
  if (point.IsUndefined()) return;
  const FGridPoint centre = GetGridRect().GetCentre();
  // Shifting by the distance between centres keeps the view's size; snapping can leave the centre
  // slightly off the point.
  SetOrigin(GetOrigin() + (FGridPoint(point) - centre));
}

void ROroTransform::PlacePointAtPixel(const FDecPoint& point, const FPoint& pixel) {
  if (point.IsUndefined() || pixel.IsUndefined() || !chart_) return;
  if (chart_->GridToGeo(point).IsUndefined()) return;
  if (!pixelRect_.Contains(pixel)) return;
  // If the pixel now shows x 5200 and the point lies at 5500, the origin moves 300 m east, before
  // snapping.
  SetOrigin(GetOrigin() + (FGridPoint(point) - PixelToGrid(pixel)));
}

void ROroTransform::Scroll(DWORD sides) {
  const FGridRect view = GetGridRect();
  if (view.IsUndefined()) return;
  FGridPoint centre = view.GetCentre();
  const double step = view.Height() / kScrollFraction;
  // The flags are separate bits and may be combined; 2 and 8 together cancel out.
  if (sides & kScrollNorth) centre.Move(0, step);
  if (sides & kScrollSouth) centre.Move(0, -step);
  CentreOn(centre);
}

void ROroTransform::ZoomIn(int selector) { Zoom(selector, true); }

void ROroTransform::ZoomOut(int selector) { Zoom(selector, false); }

void ROroTransform::Zoom(int selector, bool in) {
  if (!chart_ || metresPerPixelY_ == 0 || !chart_->GetFirstZoomScales()) return;
  // The selector picks the list and the caller the direction, so 17 passed to ZoomOut still zooms
  // out.
  const bool second = selector == kSecondListZoomIn || selector == kSecondListZoomOut;
  const FScaleList* list = second ? chart_->GetSecondZoomScales() : chart_->GetFirstZoomScales();
  // A second list that could not be made leaves the view as it is.
  if (!list) return;
  // Taken before SetScale, because the grid rectangle depends on the scale.
  const FGridRect centre(GetGridRect().GetCentre(), 0.0);
  SetScale(in ? list->ZoomIn(metresPerPixelX_) : list->ZoomOut(metresPerPixelX_));
  FGridRect view = PixelRectToGrid(pixelRect_);
  view.CentreOn(centre);
  SetOrigin(view.GetFirst());
}

void ROroTransform::ZoomDefine(const FDecPoint& point, const FRect& pixels, const FTransformChart* chart) {
  SetScale(0);
  chart_ = chart;
  if (!chart) {
    ReportLogic("MapXfm:ZoomDef:E001", CString());
    return;
  }
  // A provisional origin, at scale 0 and so unsnapped. CentreOn corrects it once scale and pixels
  // are known: for x 50000, 800 pixels and 10 m per pixel, the centre is at 54000 and the origin
  // moves to 46000.
  SetOrigin(point);
  SetScale(chart->GetDefaultScale());
  pixelRect_ = pixels;
  ForgetClipMemo();
  CentreOn(point);
}

BOOL ROroTransform::Covers(const ROroTransform& other) const {
  // Widened to 64 bits first, since the difference of two far edges can overflow a LONG.
  const auto width = [](const FRect& r) { return LONGLONG{r.right} - r.left; };
  const auto height = [](const FRect& r) { return LONGLONG{r.bottom} - r.top; };
  return originX_ == other.originX_ && originY_ == other.originY_ && metresPerPixelX_ == other.metresPerPixelX_ &&
         metresPerPixelY_ == other.metresPerPixelY_ && width(pixelRect_) >= width(other.pixelRect_) &&
         height(pixelRect_) >= height(other.pixelRect_);
}

CString ROroTransform::GetChartName() const { return chart_ ? chart_->GetName() : CString(); }

CString ROroTransform::Dump(const CString& detail) {
  const CString label("mapxfm");
  // The detail lends just its length, as a minimum width for both lines, and is returned
  // unchanged.
  const int width = std::max(detail.GetLength(), StrLabelled(label, CString(), false).GetLength());
  CString description = Describe();
  const CString values = StrJoin(StrTraceDouble(metresPerPixelY_), chart_ ? chart_->GetScaleText(scale_) : CString(),
                                 StrTraceInt(ySign_), StrDescribeGridRect(GetGridRect()));
  FRunLog* runLog = GetRunLog();
  if (runLog && runLog->GetTrace()) {
    runLog->GetTrace()->Write(StrLabelled(label, StrStripAngleBrackets(description), false, width), 0);
    runLog->GetTrace()->Write(StrLabelled(CString(), values, false, width), 0);
  }
  return detail;
}
