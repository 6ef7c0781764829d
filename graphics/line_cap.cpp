/*
 * Builds a start cap as a filled path and hangs it on a pen. FLineCap sizes the head from the
 * line's length and the context's line width, adds the outline and a rounded tip to its path, and
 * makes the GDI+ cap from that. If a step fails, cap_ stays null, and GPen::SetStartCap then
 * returns FALSE.
 */
#include "graphics/line_cap.h"

#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/plus_context.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

GCustomLineCap::GCustomLineCap(const GGraphicsPath& fill, GpLineCap baseCap, REAL baseInset) {
  lastStatus_ = GdipCreateCustomLineCap(fill.GetNative(), nullptr, baseCap, baseInset, &native_);
}

GCustomLineCap::~GCustomLineCap() {
  if (native_) GdipDeleteCustomLineCap(native_);
}

// Being noexcept, this may return null; the new expression then skips the constructor and gives
// null, which FLineCap checks for.
void* GCustomLineCap::operator new(std::size_t size) noexcept { return GdipAlloc(size); }

void GCustomLineCap::operator delete(void* block) { GdipFree(block); }

FLineCap::FLineCap(const FRect& line, const FPlusContext* context) {
  // Gives up without a report, unlike a wrong cap code.
  if (!RectWithinCoordinateLimits(line) || !context) return;
  const UINT code = context->GetStartCap();
  const CString known = StrJoin(StrDescribePlusContext(context), StrDescribeRect(line), StrTraceWord(code));
  if (code != 0x8100) {
    ReportLogic("LineCap:Cstr:E001", known);
    return;
  }
  // Sizes are divided by t because a custom cap is scaled by the pen's width. A line of 50 with
  // width 3 gives h 20 and half 8, hence a 20/3, w 8/3 and d 2/3.
  const double length = line.GetLength();
  const double h = length > 20 ? 20.0 : length;
  const LONG p = context->GetLineWidth(TRUE);
  const double t = p < 2 ? 2.0 : static_cast<double>(p);
  const double half = 0.4 * h < p ? static_cast<double>(p) : 0.4 * h;
  const double a = h / t;
  const double w = half / t;
  const double d = (p - 1) / t;
  const GpPointF points[] = {{static_cast<REAL>(-d / 2), 0},
                             {static_cast<REAL>(-w), static_cast<REAL>(-a)},
                             {static_cast<REAL>(w), static_cast<REAL>(-a)},
                             {static_cast<REAL>(d / 2), 0}};
  GpStatus status = GdipAddPathLine2(path_.GetNative(), points, 4);
  if (status != Ok) {
    ReportSystem("LineCap:Cstr:E002A", StrJoin(known, StrTraceInt(status)));
    return;
  }
  status = GdipAddPathArc(path_.GetNative(), static_cast<REAL>(-d / 2), 0, static_cast<REAL>(d),
                          static_cast<REAL>(d / 2), 0, 180);
  if (status != Ok) {
    ReportSystem("LineCap:Cstr:E002B", StrJoin(known, StrTraceInt(status)));
    return;
  }
  cap_ = new GCustomLineCap(path_, LineCapTriangle, static_cast<REAL>(a));
  if (!cap_) ReportMemory("LineCap:Cstr:E003", StrJoin(known, StrTraceInt(0)));
}

FLineCap::~FLineCap() {
  delete cap_;
  cap_ = nullptr;
}

BOOL GPen::SetStartCap(const FLineCap* cap) {
  // Covers an FLineCap whose constructor gave up, so callers need not check it first.
  if (!cap || !cap->GetCap() || !cap->GetCap()->GetNative()) return FALSE;
  const GpStatus status = Keep(GdipSetPenCustomStartCap(native_, cap->GetCap()->GetNative()));
  if (status == Ok) return TRUE;
  ReportSystem("Gpen:SetStrtCap:E001", StrTraceInt(status));
  return FALSE;
}
