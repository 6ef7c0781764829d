/*
 * Adds lines and arcs to a GDI+ path and draws hatch lines across a rectangle. Grid points go
 * through the caller's transform to whole pixels before they reach the path, and an arc whose
 * circle has no usable pixel box is handed on as its chord. The hatch methods share one loop and
 * differ in line direction and report site. GDI+ results are kept in the path or graphics object,
 * and a refused line, arc or hatch is also reported with its input.
 */
#include "shapes/command_list.h"
#include "shapes/drawing_describers.h"
#include "drawing/hatch_lines.h"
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
  // A line inside one pixel adds nothing: at 10 metres per pixel, (0, 0) to (3, 0) has equal pixel
  // ends.
  if (a == b) return;
  const GpStatus status = path.Keep(GdipAddPathLineI(path.GetNative(), a.x, a.y, b.x, b.y));
  if (status != Ok) {
    ReportSystem("CmdLst:AddPthLne:E001", StrJoin(StrTraceInt(status), StrDescribeCommandList(this),
                                                  DescribeTransform(transform), StrDescribePoint(a), StrDescribePoint(b)));
  }
}

// Returns 0 only when GDI+ refuses the arc itself. The chord counts as 1, and AddPathLine reports
// its own refusals.
int FCommandList::AddPathArc(GGraphicsPath& path, const ROroTransform& transform, const FGridArc& arc) const {
  FRect pixels;
  if (arc.FGridCircle::IsDefined()) pixels = transform.GridRectToPixel(arc.FGridCircle::GetBounds());
  // Catches an arc without a defined circle, a circle within one pixel and one beyond the pixel
  // range; in each case the chord stands in for the arc.
  if (pixels.IsUndefined() || pixels.IsEmpty()) {
    AddPathLine(path, transform, arc.GetStart(), arc.GetEnd());
    return 1;
  }
  // GDI+ takes a width and height rather than a right and bottom edge, and a positive sweep runs
  // clockwise on screen: a clockwise half circle from west to east starts at -180 and sweeps 180
  // degrees.
  const GpStatus status =
      path.Keep(GdipAddPathArcI(path.GetNative(), pixels.left, pixels.top, pixels.right - pixels.left,
                                pixels.bottom - pixels.top, arc.GetStartAngleDegrees(), arc.GetSweepDegrees()));
  if (status == Ok) return 1;
  ReportSystem("CmdLst:AddPthArc:E001",
               StrJoin(StrTraceInt(status), StrDescribeCommandList(this), DescribeTransform(transform),
                       StrDescribeDecCircle(arc), StrDescribeGridPoint(arc.GetStart()),
                       StrDescribeGridPoint(arc.GetEnd()), StrDescribeRect(pixels)));
  return 0;
}

namespace {

// The first refusal is reported and ends the hatch.
void DrawHatch(const FCommandList& list, GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing,
               HatchKind kind, const char* site) {
  // Each FRect holds two end points, not a normalised box, so top may exceed bottom. A spacing
  // below 1 gives no lines and the loop does not run.
  for (const FRect& line : GetHatchLines(kind, rect, spacing)) {
    const GpStatus status = graphics.Keep(
        GdipDrawLineI(graphics.GetNative(), pen.GetNative(), line.left, line.top, line.right, line.bottom));
    if (status == Ok) continue;
    ReportSystem(site, StrJoin(StrTraceInt(status), StrDescribeCommandList(&list), StrDescribeGGraphics(graphics),
                               StrDescribeRect(rect), StrDescribeGPen(pen), StrTraceInt(spacing)));
    return;
  }
}

}  // namespace

// These lines climb to the right: a 20 by 10 rectangle at spacing 10 includes 0,10 to 10,0.
void FCommandList::HatchBackward(GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing) const {
  DrawHatch(*this, graphics, rect, pen, spacing, HatchKind::kBackward, "CmdLst:HatchBck:E001");
}

// These fall to the right: the same rectangle includes 0,0 to 10,10.
void FCommandList::HatchForward(GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing) const {
  DrawHatch(*this, graphics, rect, pen, spacing, HatchKind::kForward, "CmdLst:HatchFwd:E001");
}

void FCommandList::HatchVertical(GGraphics& graphics, const FRect& rect, const GPen& pen, int spacing) const {
  DrawHatch(*this, graphics, rect, pen, spacing, HatchKind::kVertical, "CmdLst:HatchVert:E001");
}
