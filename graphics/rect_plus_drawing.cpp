// FRect's anti-aliased drawing. Every GDI+ object is made for the one call and deleted on
// every path; a refused call is reported with its own site and ends the drawing.
#include <cmath>
#include <cstdlib>

#include "foundation/reporting.h"
#include "graphics/colour.h"
#include "graphics/gdiplus_brush.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/plus_context.h"
#include "graphics/rect.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {
GpSmoothingMode SmoothingFor(const FPlusContext& context) {
  return context.HasFlags(kPlusAntiAlias) ? SmoothingModeAntiAlias : SmoothingModeNone;
}

}  // namespace

void FRect::DrawLinePlus(GGraphics* graphics, const FPlusContext* context) const {
  if (!graphics || !context || !GdiPlusAvailable()) return;
  const LONG width = context->GetLineWidth(TRUE);
  const COLORREF colour = context->GetPenColour();
  if (width < 1 || colour == kNoColour) return;
  const GpStatus smoothing = graphics->SetSmoothingMode(SmoothingFor(*context));
  const DWORD caps = context->GetCaps();
  GPen pen(colour, width, caps & 0xFFFF, caps & 0xFFFF);
  if (caps != 0xFFFFFFFFu) pen.SetCaps(caps);
  if (context->GetAlpha() != 255) pen.SetColour(colour, context->GetAlpha());
  if (context->GetDashStyle() != 0) pen.SetDashStyle(context->GetDashStyle());
  const GpStatus status = graphics->Keep(GdipDrawLineI(graphics->GetNative(), pen.GetNative(), left, top, right, bottom));
  if (status != Ok) ReportSystem("Line:DrawPlus1:E001", StrJoin(StrTraceInt(smoothing), StrTraceInt(status)));
}

void FRect::DrawLinePlus(CDC* dc, const FPlusContext* context) const {
  if (!dc || !GdiPlusAvailable()) return;
  GGraphics graphics(dc);
  DrawLinePlus(&graphics, context);
}

void FRect::DrawLinePlus(FImage* image, const FPlusContext* context) const {
  if (!image || !GdiPlusAvailable()) return;
  GGraphics graphics(image);
  DrawLinePlus(&graphics, context);
}

void FRect::FillPlus(CDC* dc, const FPlusContext* context) const {
  if (!dc || !context || IsEmpty() || !GdiPlusAvailable()) return;
  GGraphics graphics(dc);
  GBrush brush(context->GetBrushColour(), context->GetAlpha());
  const GpStatus status = graphics.Keep(
      GdipFillRectangleI(graphics.GetNative(), brush.GetNative(), left, top, right - left, bottom - top));
  if (status != Ok) {
    ReportSystem("Rect:FillPlus:E001", StrJoin(StrTraceInt(status), StrDescribeRect(*this), StrDescribePlusContext(context)));
  }
}

void FRect::FillRoundPlus(CDC* dc, const FPlusContext* context) const {
  if (!dc || !context || IsUndefined() || !GdiPlusAvailable()) return;
  GGraphics graphics(dc);
  GGraphicsPath path(*this, 2);
  const COLORREF fill = context->GetBrushColour();
  const COLORREF colour = context->GetPenColour();
  const LONG width = context->GetLineWidth(TRUE);
  const bool outline = colour != kNoColour && width >= 1;
  GpStatus smoothing = Ok;
  auto report = [&](const char* site, GpStatus status) {
    ReportSystem(site, StrJoin(StrTraceInt(status), StrDescribeRect(*this), StrDescribePlusContext(context),
                               StrTraceInt(smoothing)));
  };
  if (fill != kNoColour) {
    if (!outline) smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    GBrush brush(fill, context->GetAlpha());
    const GpStatus status = graphics.Keep(GdipFillPath(graphics.GetNative(), brush.GetNative(), path.GetNative()));
    if (status != Ok) return report("Rect:RndPlus:E002", status);
  }
  if (!outline) return;
  smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  GPen pen(FColour(colour, context->GetAlpha()), width);
  const GpStatus status = graphics.Keep(GdipDrawPath(graphics.GetNative(), pen.GetNative(), path.GetNative()));
  if (status != Ok) report("Rect:RndPlus:E003", status);
}

LONG FRect::GetRoundPlusRadius() const {
  const LONG w = std::labs(right - left);
  const LONG h = std::labs(bottom - top);
  const LONG m = w < h ? w : h;
  const LONG r = 2 * static_cast<LONG>(std::lround(std::sqrt(static_cast<double>(m))));
  return r < m / 4 ? r : m / 4;
}

void FRect::DrawRoundPlus(CDC* dc, COLORREF fill, COLORREF penColour, int penWidth) const {
  if (!dc || IsUndefined() || !GdiPlusAvailable()) return;
  const LONG radius = GetRoundPlusRadius();
  FRect work(*this);
  work.Grow(-1, -1);
  GGraphicsPath path(0);
  const int failed = path.AddRoundPieces(work, radius);
  if (failed >= 0) {
    ReportSystem(RoundPieceSite("Rect:RndPlus:E001", failed),
                 StrJoin(StrDescribeRect(*this), StrTraceInt(radius), StrTraceInt(path.GetLastStatus())));
    return;
  }
  GGraphics graphics(dc);
  const bool outline = penColour != kNoColour && penWidth >= 1;
  GpStatus smoothing = Ok;
  auto report = [&](const char* site, GpStatus status) {
    ReportSystem(site, StrJoin(StrDescribeRect(*this), StrTraceInt(radius), StrTraceInt(status), StrTraceInt(smoothing)));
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

void FRect::EllipsePlus(CDC* dc, COLORREF fill, COLORREF penColour, int width, int alpha, int dash) const {
  if (!dc || IsUndefined() || !GdiPlusAvailable()) return;
  FRect box(*this);
  box.Grow(-1, -1);
  const bool outline = penColour != kNoColour && width >= 1;
  GGraphics graphics(dc);
  GpStatus smoothing = Ok;
  auto report = [&](const char* site, GpStatus status) {
    ReportSystem(site, StrJoin(StrDescribeRect(*this), StrDescribeRect(box), StrTraceInt(status), StrTraceInt(smoothing)));
  };
  const INT x = box.left, y = box.top, w = box.right - box.left, h = box.bottom - box.top;
  if (!outline) smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  if (fill != kNoColour) {
    GBrush brush(fill);
    const GpStatus status = graphics.Keep(GdipFillEllipseI(graphics.GetNative(), brush.GetNative(), x, y, w, h));
    if (status != Ok) return report("Rect:EllpsPlus:E001", status);
  }
  if (!outline) return;
  smoothing = graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  GPen pen(penColour, width);
  if ((alpha & 0xFF) != 255) pen.SetColour(penColour, static_cast<BYTE>(alpha & 0xFF));
  if (dash != 0) pen.SetDashStyle(dash);
  const GpStatus status = graphics.Keep(GdipDrawEllipseI(graphics.GetNative(), pen.GetNative(), x, y, w, h));
  if (status != Ok) report("Rect:RndPlus:E002", status);
}
