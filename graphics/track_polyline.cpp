#include "graphics/track_polyline.h"

#include "foundation/colour.h"
#include "foundation/reporting.h"
#include "geo/dec_two_point.h"
#include "geo/grid_rect.h"
#include "geo/oro_transform.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/oro_context.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr LONG kUndefinedMetre = -2147483647;

}  // namespace

int FTrackPolyline::AddClipped(const ROroTransform* transform, const FGridRect& rect, const POINT* point) {
  if (!transform || !point) return kTrackOutside;
  return AddClipped(FTrackArea(*transform, rect), *point);
}

int FTrackPolyline::AddClippedOther(const FTrackArea& area, const POINT& point) {
  const bool inside = area.Contains(point);
  const bool lastDefined = lastX_ != kUndefinedMetre && lastY_ != kUndefinedMetre;
  const bool entering = inside && used_ == 0 && lastDefined;
  // Entering needs room for the fix before and this one: a count of one never overruns.
  if (used_ >= GetCount() || (entering && used_ + 2 > GetCount())) {
    ReportLogic("GPlyln:AddClip1:E001", CString());
    return kTrackOutside;
  }
  // The line from the fix before, made only for the two fixes of a run that need it: its
  // points are items with names, which cost a long track more than its pixels.
  auto line = [&] { return FDecTwoPoint(FDecPoint(lastX_, lastY_), FDecPoint(point.x, point.y)); };
  int result = kTrackOutside;
  if (inside) {
    result = kTrackInside;
    if (entering) {
      Write(0, area.GetView().GridLineToPixel(line()).TopLeft());
      used_ = 1;
      result = kTrackEntered;
    }
    const FPoint pixel = area.ToPixel(point);
    // The first two points stay, so that a run of fixes all in one pixel still makes a line.
    if (result == kTrackInside && used_ >= 2 && HasPlusPoints() && points_[used_ - 1] == pixel)
      result = kTrackSamePixel;
    else
      Write(used_++, pixel);
  } else if (used_ > 0) {
    Write(used_++, area.GetView().GridLineToPixel(line()).BottomRight());
    result = kTrackLeft;
  }
  lastX_ = point.x;
  lastY_ = point.y;
  return result;
}

FTrackPolyline::FTrackPolyline(const FTrackPolyline& run, StrokedOnly)
    : GPolyline(1, run.used_, run.GetEndStyles()) {
  if (!HasPlusPoints()) return;
  plusPoints_.SetAll(run.points_, run.used_);
  used_ = run.used_;
  lastX_ = run.lastX_;
  lastY_ = run.lastY_;
}

void FTrackPolyline::Restart() {
  used_ = 0;
  lastX_ = lastY_ = kUndefinedMetre;
}

FGridPoint FTrackPolyline::GetLastGridPoint() const {
  if (lastX_ == kUndefinedMetre || lastY_ == kUndefinedMetre) return FGridPoint();
  return FGridPoint(lastX_, lastY_);
}

void FTrackPolyline::DrawLines(ROroContext* context, const void*, int first, int last) {
  if (first < 0) first = 0;
  int n = last < 0 ? used_ - first : last - first + 1;
  if (n > used_ - first) n = used_ - first;
  if (n > 0) Stroke(context, first, n, false);
}

void FTrackPolyline::DrawCurve(ROroContext* context, const void*, int first, int last) {
  if (first < 0) first = 0;
  int segments = last < 0 ? used_ - first - 1 : last - first;
  if (segments > used_ - first - 1) segments = used_ - first - 1;
  if (segments > 0) Stroke(context, first, segments, true);
}

// n is the point count for lines, the segment count for a curve.
void FTrackPolyline::Stroke(ROroContext* context, int first, int n, bool curve) {
  if (!context || !HasPlusPoints() || !GdiPlusAvailable()) return;
  const FPlusContext& plus = context->GetPlusContext();
  const COLORREF colour = context->GetColour();
  const COLORREF second = context->GetSecondColour();
  const LONG width = plus.GetLineWidth(TRUE);
  const LONG secondWidth = plus.GetLineSpacing(TRUE);
  const bool inner = colour != kNoColour && width > 0;
  const bool outer = second != kNoColour && secondWidth > 0;
  if (!inner && !outer) return;
  const GpPoint* points = GetPlusPoints();
  const REAL tension = plus.GetTension();
  auto stroke = [&](const GPen& pen) {
    GGraphics graphics(context, 1);
    graphics.Keep(curve ? GdipDrawCurve3I(graphics.GetNative(), pen.GetNative(), points, used_, first, n, tension)
                        : GdipDrawLinesI(graphics.GetNative(), pen.GetNative(), points + first, n));
  };
  CDC* dc = context->GetDC();
  const POINT origin = dc ? dc->GetWindowOrg() : POINT{0, 0};
  if (outer) {
    const GPen pen(second, secondWidth);
    const FPoint offset = context->GetOffset(TRUE);
    if (dc && (context->HasFlags(kTrackDoubledOuter) || ContextHasFlags(context, kTrackDoubledOuter)) && (offset.x != 0 || offset.y != 0)) {
      // One call for both copies: the band is gathered once and laid down in one pass.
      dc->OffsetWindowOrg(-offset.x, 0);
      GGraphics across(context, 1);
      dc->OffsetWindowOrg(0, -offset.y);
      GGraphics down(context, 1);
      across.Keep(curve ? platform::DrawCurveOnBoth(across.GetNative(), down.GetNative(), pen.GetNative(), points, used_, first,
                                                    n, tension)
                        : platform::DrawLinesOnBoth(across.GetNative(), down.GetNative(), pen.GetNative(), points + first, n));
    } else {
      stroke(pen);
    }
  }
  if (inner) stroke(GPen(colour, width));
  if (dc) dc->SetWindowOrg(origin);
}
