#include "graphics/colour.h"
#include "graphics/track_polyline.h"

#include "foundation/reporting.h"
#include "geo/dec_two_point.h"
#include "geo/grid_rect.h"
#include "geo/oro_transform.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "map/oro_context.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr LONG kUndefinedMetre = -2147483647;

}  // namespace

int FTrackPolyline::AddClipped(const ROroTransform* transform, const FGridRect& rect, const POINT* point) {
  if (!transform || !point) return kTrackOutside;
  const bool inside = rect.ContainsPoint(point);
  const bool lastDefined = LastX != kUndefinedMetre && LastY != kUndefinedMetre;
  const bool entering = inside && Used == 0 && lastDefined;
  // Entering needs room for the fix before and this one: a count of one never overruns.
  if (Used >= GetCount() || (entering && Used + 2 > GetCount())) {
    ReportLogic("GPlyln:AddClip1:E001", CString());
    return kTrackOutside;
  }
  const FDecTwoPoint line(FDecPoint(LastX, LastY), FDecPoint(point->x, point->y));
  int result = kTrackOutside;
  if (inside) {
    result = kTrackInside;
    if (entering) {
      SetPoint(0, transform->GridLineToPixel(line).TopLeft());
      Used = 1;
      result = kTrackEntered;
    }
    SetPoint(Used++, transform->IntGridToPixel(point));
  } else if (Used > 0) {
    SetPoint(Used++, transform->GridLineToPixel(line).BottomRight());
    result = kTrackLeft;
  }
  LastX = point->x;
  LastY = point->y;
  return result;
}

FGridPoint FTrackPolyline::GetLastGridPoint() const {
  if (LastX == kUndefinedMetre || LastY == kUndefinedMetre) return FGridPoint();
  return FGridPoint(LastX, LastY);
}

void FTrackPolyline::DrawLines(ROroContext* context, const void*, int first, int last) {
  if (first < 0) first = 0;
  int n = last < 0 ? Used - first : last - first + 1;
  if (n > Used - first) n = Used - first;
  if (n > 0) Stroke(context, first, n, false);
}

void FTrackPolyline::DrawCurve(ROroContext* context, const void*, int first, int last) {
  if (first < 0) first = 0;
  int segments = last < 0 ? Used - first - 1 : last - first;
  if (segments > Used - first - 1) segments = Used - first - 1;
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
    graphics.Keep(curve ? GdipDrawCurve3I(graphics.GetNative(), pen.GetNative(), points, Used, first, n, tension)
                        : GdipDrawLinesI(graphics.GetNative(), pen.GetNative(), points + first, n));
  };
  CDC* dc = context->GetDC();
  const POINT origin = dc ? dc->GetWindowOrg() : POINT{0, 0};
  if (outer) {
    const GPen pen(second, secondWidth);
    const FPoint offset = context->GetOffset(TRUE);
    if (dc && ContextHasFlags(context, kTrackDoubledOuter) && (offset.x != 0 || offset.y != 0)) {
      dc->OffsetWindowOrg(-offset.x, 0);
      stroke(pen);
      dc->OffsetWindowOrg(0, -offset.y);
      stroke(pen);
    } else {
      stroke(pen);
    }
  }
  if (inner) stroke(GPen(colour, width));
  if (dc) dc->SetWindowOrg(origin);
}
