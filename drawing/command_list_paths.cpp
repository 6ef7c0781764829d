#include <algorithm>

#include "drawing/command_list.h"
#include "foundation/reporting.h"
#include "geo/oro_transform.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/graphics_path.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {

CString DescribeTransform(const ROroTransform& transform) {
  return StrJoin(StrDescribeGridPoint(transform.GetOrigin()), StrDescribeRect(transform.GetPixelRect()));
}

}  // namespace

void FCommandList::AddPathLine(GGraphicsPath& path, const ROroTransform& transform, const FGridPoint& start,
                               const FGridPoint& end) const {
  const FPoint a = transform.GridToPixel(start);
  const FPoint b = transform.GridToPixel(end);
  if (a.IsUndefined() || b.IsUndefined()) {
    // A segment from or to nowhere (a list that begins with a line-to) would be stroked from
    // far off the map: the next segment starts a figure of its own instead.
    path.Keep(GdipStartPathFigure(path.GetNative()));
    return;
  }
  if (a == b) return;
  const GpStatus status = path.Keep(GdipAddPathLineI(path.GetNative(), a.x, a.y, b.x, b.y));
  if (status != Ok) {
    ReportSystem("CmdLst:AddPthLne:E001", StrJoin(StrTraceInt(status), StrDescribePointerList(this),
                                                  DescribeTransform(transform), StrDescribePoint(a), StrDescribePoint(b)));
  }
}

int FCommandList::AddPathArc(GGraphicsPath& path, const ROroTransform& transform, const FGridArc& arc) const {
  FRect pixels;
  if (arc.FGridCircle::IsDefined()) pixels = transform.GridRectToPixel(arc.FGridCircle::GetBounds());
  if (pixels.IsUndefined() || pixels.IsEmpty()) {
    AddPathLine(path, transform, arc.GetStart(), arc.GetEnd());
    return 1;
  }
  const GpStatus status =
      path.Keep(GdipAddPathArcI(path.GetNative(), pixels.left, pixels.top, pixels.right - pixels.left,
                                pixels.bottom - pixels.top, arc.GetStartAngleDegrees(), arc.GetSweepDegrees()));
  if (status == Ok) return 1;
  ReportSystem("CmdLst:AddPthArc:E001",
               StrJoin(StrTraceInt(status), StrDescribePointerList(this), DescribeTransform(transform),
                       StrDescribeDecCircle(arc), StrDescribeGridPoint(arc.GetStart()),
                       StrDescribeGridPoint(arc.GetEnd()), StrDescribeRect(pixels)));
  return 0;
}

namespace {

struct HatchLine {
  LONGLONG x1, y1, x2, y2;
};

// Draws every line the rule gives for b = 0, s, 2s, ... below the limit; the first refusal
// is reported and ends it. A spacing below 1 would never reach the limit.
template <class Rule>
void DrawHatch(const FCommandList& list, GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing,
               LONGLONG limit, const char* site, Rule rule) {
  if (spacing < 1) return;
  for (LONGLONG b = 0; b < limit; b += spacing) {
    const HatchLine line = rule(b);
    const GpStatus status = graphics.Keep(
        GdipDrawLineI(graphics.GetNative(), pen.GetNative(), static_cast<INT>(rect.left + line.x1),
                      static_cast<INT>(rect.top + line.y1), static_cast<INT>(rect.left + line.x2),
                      static_cast<INT>(rect.top + line.y2)));
    if (status == Ok) continue;
    ReportSystem(site, StrJoin(StrTraceInt(status), StrDescribePointerList(&list), StrDescribeGGraphics(graphics),
                               StrDescribeRect(rect), StrDescribeGPen(pen), StrTraceInt(spacing)));
    return;
  }
}

LONGLONG WidthOf(const FRect& rect) { return static_cast<LONGLONG>(rect.right) - rect.left; }
LONGLONG HeightOf(const FRect& rect) { return static_cast<LONGLONG>(rect.bottom) - rect.top; }

}  // namespace

void FCommandList::HatchBackward(GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing) const {
  const LONGLONG w = WidthOf(rect), h = HeightOf(rect);
  DrawHatch(*this, graphics, rect, pen, spacing, w + h, "CmdLst:HatchBck:E001", [w, h](LONGLONG b) {
    return HatchLine{std::max<LONGLONG>(0, b - h), std::min<LONGLONG>(b, h), std::min<LONGLONG>(b, w), std::max<LONGLONG>(0, b - w)};
  });
}

void FCommandList::HatchForward(GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing) const {
  const LONGLONG w = WidthOf(rect), h = HeightOf(rect);
  DrawHatch(*this, graphics, rect, pen, spacing, w + h, "CmdLst:HatchFwd:E001", [w, h](LONGLONG b) {
    return HatchLine{std::max<LONGLONG>(0, w - b), std::max<LONGLONG>(0, b - w), std::min<LONGLONG>(w, w + h - b), std::min<LONGLONG>(b, h)};
  });
}

void FCommandList::HatchVertical(GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing) const {
  const LONGLONG h = HeightOf(rect);
  DrawHatch(*this, graphics, rect, pen, spacing, WidthOf(rect), "CmdLst:HatchVert:E001",
            [h](LONGLONG b) { return HatchLine{b, 0, b, h}; });
}
