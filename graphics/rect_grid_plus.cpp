// The anti-aliased grid: lines drawn into an opacity mask, then painted once in the pen colour.
#include "foundation/point.h"
#include "foundation/reporting.h"
#include "graphics/alpha_image.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/plus_context.h"
#include "graphics/rect_plus_drawing.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

void GridPlus(const FRect& rect, CDC* dc, const FPlusContext* context) {
  if (!dc || !context || rect.IsEmpty() || !GdiPlusAvailable()) return;
  const LONG spacing = context->GetLineSpacing(TRUE);
  // The steps would divide by zero or never end.
  if (spacing < 1) return;
  const LONG width = context->GetLineWidth(TRUE);
  const FPoint size = rect.Size();
  FAlphaImage mask(size.x, size.y);
  if (!mask.HasPixels()) return;
  // The lambda runs at once, and its scope matters: the graphics and the pen working on the mask
  // are destroyed before the mask is painted below.
  const GpStatus failed = [&] {
    const GGraphics graphics(&mask);
    // Black serves only to put coverage into the mask; the visible colour and opacity come from
    // the context in DrawTintedAlpha.
    const GPen pen(RGB(0, 0, 0), width);
    auto fail = [&](GpStatus status, const char* site) {
      ReportSystem(site, StrJoin(StrTraceInt(status), StrDescribeRect(rect), StrDescribePlusContext(context)));
      return status;
    };
    // 64-bit steps, so a line near the 32-bit limit never wraps.
    for (LONGLONG x = (size.x % spacing) / 2; x <= static_cast<LONGLONG>(width) + size.x; x += spacing) {
      // A width of 100 with spacing 30 leaves 10 over, so the columns stand at 5, 35, 65 and 95.
      // The loop runs on by the pen width past the far edge, because a thick line centred just
      // outside still reaches in.
      const auto at = static_cast<INT>(x);
      const GpStatus status = graphics.Keep(GdipDrawLineI(graphics.GetNative(), pen.GetNative(), at, 0, at, size.y));
      if (status != Ok) return fail(status, "Rect:GridPlus:E001");
    }
    // Rows follow the same rule: a height of 50 leaves 20 over, which gives rows 10 and 40.
    for (LONGLONG y = (size.y % spacing) / 2; y <= static_cast<LONGLONG>(width) + size.y; y += spacing) {
      const auto at = static_cast<INT>(y);
      const GpStatus status = graphics.Keep(GdipDrawLineI(graphics.GetNative(), pen.GetNative(), 0, at, size.x, at));
      if (status != Ok) return fail(status, "Rect:GridPlus:E002");
    }
    return Ok;
  }();
  // After a refused line the mask holds only part of the grid, so it is dropped rather than
  // painted.
  if (failed != Ok) return;
  mask.DrawTintedAlpha(dc, rect.TopLeft(), mask.GetRect(), context);
}
