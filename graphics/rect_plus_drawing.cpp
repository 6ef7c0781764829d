// The rectangle's anti-aliased drawing. Every GDI+ object is made for the one call and deleted on
// every path; a refused call is reported with its own site and ends the drawing.
#include <cmath>
#include <cstdlib>

#include "foundation/colour.h"
#include "foundation/reporting.h"
#include "graphics/gdiplus_brush.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {
GpSmoothingMode SmoothingFor(const FPlusContext& context) {
  return context.HasFlags(kPlusAntiAlias) ? SmoothingModeAntiAlias : SmoothingModeNone;
}

}  // namespace

void DrawLinePlus(const FRect& rect, GGraphics* graphics, const FPlusContext* context) {
  if (!graphics || !context || !GdiPlusAvailable()) return;
  const LONG width = context->GetLineWidth(TRUE);
  const COLORREF colour = context->GetPenColour();
  // A missing colour or a width below 1 is an ordinary way to ask for no line, so it returns
  // without a report.
  if (width < 1 || colour == kNoColour) return;
  const GpStatus smoothing = graphics->SetSmoothingMode(SmoothingFor(*context));
  // The low 16 bits of the caps go to the constructor twice. SetCaps then applies the full value,
  // except for 0xFFFFFFFF, which leaves the pen as it was constructed.
  const DWORD caps = context->GetCaps();
  GPen pen(colour, width, caps & 0xFFFF, caps & 0xFFFF);
  if (caps != 0xFFFFFFFFu) pen.SetCaps(caps);
  if (context->GetAlpha() != 255) pen.SetColour(colour, context->GetAlpha());
  if (context->GetDashStyle() != 0) pen.SetDashStyle(context->GetDashStyle());
  // The rectangle is used as two points, not as an area. That is why there is no test for
  // emptiness: a horizontal line such as (4, 16, 28, 16) has no height and must still be drawn.
  const GpStatus status = graphics->Keep(GdipDrawLineI(graphics->GetNative(), pen.GetNative(), rect.left, rect.top, rect.right, rect.bottom));
  // A failed smoothing call does not stop the line; its status is only added to the trace if the
  // line itself is refused.
  if (status != Ok) ReportSystem("Line:DrawPlus1:E001", StrJoin(StrTraceInt(smoothing), StrTraceInt(status)));
}

void DrawLinePlus(const FRect& rect, CDC* dc, const FPlusContext* context) {
  // GDI+ must be known to be running before the graphics object is constructed. A null context is
  // left for the overload called below to turn away.
  if (!dc || !GdiPlusAvailable()) return;
  GGraphics graphics(dc);
  DrawLinePlus(rect, &graphics, context);
}

void DrawLinePlus(const FRect& rect, FImage* image, const FPlusContext* context) {
  if (!image || !GdiPlusAvailable()) return;
  GGraphics graphics(image);
  DrawLinePlus(rect, &graphics, context);
}

void FillPlus(const FRect& rect, CDC* dc, const FPlusContext* context) {
  // IsEmpty also turns away inverted rectangles, so the width and height computed below are
  // positive. The brush colour is not tested here, unlike in the other fills.
  if (!dc || !context || rect.IsEmpty() || !GdiPlusAvailable()) return;
  GGraphics graphics(dc);
  GBrush brush(context->GetBrushColour(), context->GetAlpha());
  // GdipFillRectangleI takes a width and a height, not a second corner, hence the subtractions.
  const GpStatus status = graphics.Keep(
      GdipFillRectangleI(graphics.GetNative(), brush.GetNative(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
  if (status != Ok) {
    ReportSystem("Rect:FillPlus:E001", StrJoin(StrTraceInt(status), StrDescribeRect(rect), StrDescribePlusContext(context)));
  }
}

void FillRoundPlus(const FRect& rect, CDC* dc, const FPlusContext* context) {
  if (!dc || !context || rect.IsUndefined() || !GdiPlusAvailable()) return;
  GGraphics graphics(dc);
  GGraphicsPath path(rect, 2);
  const COLORREF fill = context->GetBrushColour();
  const COLORREF colour = context->GetPenColour();
  const LONG width = context->GetLineWidth(TRUE);
  // This is settled before the fill because it decides the fill's smoothing as well as whether a
  // pen is needed.
  const bool outline = colour != kNoColour && width >= 1;
  GpStatus smoothing = Ok;
  // The lambda captures smoothing by reference, so a report carries the result of the latest
  // SetSmoothingMode call, or Ok if there was none yet.
  auto report = [&](const char* site, GpStatus status) {
    ReportSystem(site, StrJoin(StrTraceInt(status), StrDescribeRect(rect), StrDescribePlusContext(context),
                               StrTraceInt(smoothing)));
  };
  if (fill != kNoColour) {
    // With an outline to follow, the fill is painted in the graphics' initial mode and smoothing
    // is switched on only afterwards, for the pen.
    if (!outline) smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    GBrush brush(fill, context->GetAlpha());
    // A label's box, filled again at every redraw.
    const GpStatus status =
        graphics.Keep(platform::FillPathKept(graphics.GetNative(), brush.GetNative(), path.GetNative()));
    // Leaving here skips the outline, so one call never makes more than one report.
    if (status != Ok) return report("Rect:RndPlus:E002", status);
  }
  if (!outline) return;
  smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  GPen pen(FColour(colour, context->GetAlpha()), width);
  const GpStatus status = graphics.Keep(GdipDrawPath(graphics.GetNative(), pen.GetNative(), path.GetNative()));
  if (status != Ok) report("Rect:RndPlus:E003", status);
}

void DrawRoundPlus(const FRect& rect, CDC* dc, COLORREF fill, COLORREF penColour, int penWidth) {
  if (!dc || rect.IsUndefined() || !GdiPlusAvailable()) return;
  // The radius is taken from the full rectangle, before the copy below is shrunk, so the shrinking
  // cannot change the corner size.
  const LONG radius = rect.GetRoundPlusRadius();
  FRect work(rect);
  // Takes one off at right and bottom so that the outline stays inside: for (0, 0, 100, 40) the
  // bottom edge is drawn on row 39.
  work.Grow(-1, -1);
  GGraphicsPath path(0);
  // A negative result means that every piece was added. Otherwise it tells which piece failed, and
  // RoundPieceSite builds the reported site from it.
  const int failed = path.AddRoundPieces(work, radius);
  if (failed >= 0) {
    ReportSystem(RoundPieceSite("Rect:RndPlus:E001", failed),
                 StrJoin(StrDescribeRect(rect), StrTraceInt(radius), StrTraceInt(path.GetLastStatus())));
    return;
  }
  // The graphics object is made only once the path is complete, so a path failure leaves the
  // device context untouched.
  GGraphics graphics(dc);
  const bool outline = penColour != kNoColour && penWidth >= 1;
  GpStatus smoothing = Ok;
  auto report = [&](const char* site, GpStatus status) {
    ReportSystem(site, StrJoin(StrDescribeRect(rect), StrTraceInt(radius), StrTraceInt(status), StrTraceInt(smoothing)));
  };
  if (fill != kNoColour) {
    if (!outline) smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    GBrush brush(fill);
    const GpStatus status = graphics.Keep(GdipFillPath(graphics.GetNative(), brush.GetNative(), path.GetNative()));
    if (status != Ok) return report("Rect:RndPlus:E002", status);
  }
  if (!outline) return;
  smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  GPen pen(penColour, penWidth);
  const GpStatus status = graphics.Keep(GdipDrawPath(graphics.GetNative(), pen.GetNative(), path.GetNative()));
  if (status != Ok) report("Rect:RndPlus:E003", status);
}

void EllipsePlus(const FRect& rect, CDC* dc, COLORREF fill, COLORREF penColour, int width, int alpha, int dash) {
  if (!dc || rect.IsUndefined() || !GdiPlusAvailable()) return;
  FRect box(rect);
  // A rectangle of (0, 0, 21, 21) becomes a box 20 wide and 20 high, whose right edge lies on
  // column 20.
  box.Grow(-1, -1);
  const bool outline = penColour != kNoColour && width >= 1;
  GGraphics graphics(dc);
  GpStatus smoothing = Ok;
  auto report = [&](const char* site, GpStatus status) {
    ReportSystem(site, StrJoin(StrDescribeRect(rect), StrDescribeRect(box), StrTraceInt(status), StrTraceInt(smoothing)));
  };
  const INT x = box.left, y = box.top, w = box.right - box.left, h = box.bottom - box.top;
  if (!outline) smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  if (fill != kNoColour) {
    // The brush gets no alpha: the alpha argument affects the outline only, and the fill stays
    // opaque.
    GBrush brush(fill);
    const GpStatus status = graphics.Keep(GdipFillEllipseI(graphics.GetNative(), brush.GetNative(), x, y, w, h));
    if (status != Ok) return report("Rect:EllpsPlus:E001", status);
  }
  if (!outline) return;
  smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  GPen pen(penColour, width);
  // Only the low byte counts, so 511 is treated as 255 and leaves the pen opaque, while 256
  // becomes 0.
  if ((alpha & 0xFF) != 255) pen.SetColour(penColour, static_cast<BYTE>(alpha & 0xFF));
  if (dash != 0) pen.SetDashStyle(dash);
  const GpStatus status = graphics.Keep(GdipDrawEllipseI(graphics.GetNative(), pen.GetNative(), x, y, w, h));
  if (status != Ok) report("Rect:RndPlus:E002", status);
}
