// Stroking and filling GPolyline and GPolygon from a map drawing context. GDI+ failures are
// not reported here: a refused pen, brush or graphics makes the drawing call fail, and nothing
// is drawn.
#include "foundation/colour.h"
#include "foundation/dword_option.h"
#include "foundation/string_list.h"
#include "graphics/gdiplus_brush.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/oro_context.h"
#include "graphics/plus_polyline.h"
#include "graphics/application.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "messages/trace.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"
#include "platform/gdi/gdi.h"

namespace {


bool CanDraw(const ROroContext* context, const FPlusPoints& points) {
  return context && points.IsAllocated() && GdiPlusAvailable();
}

CString PlusPointTexts(const FPlusPoints& points, int from, int to, int count) {
  CString texts;
  for (int i = from < 0 ? 0 : from; i <= to && i < count; ++i) StrAppend(texts, points.Get(i).ToTextOrNull(TRUE));
  return texts;
}

}  // namespace

void GPolyline::DrawLines(ROroContext* context, int first, int n) {
  if (!CanDraw(context, plusPoints_)) return;
  const FPlusContext& plus = context->GetPlusContext();
  const COLORREF colour = context->GetColour();
  const LONG width = plus.GetLineWidth(TRUE);
  if (colour == kNoColour || width <= 0) return;
  if (n == -1) n = GetCount();
  if (first == -1) first = 0;
  if (first < 0 || n < 1 || first > GetCount() - n) return;
  GGraphics graphics(context, 1);
  GPen pen(colour, width, plus.GetStartCap(), plus.GetEndCap());
  if (plus.GetAlpha() != 255) pen.SetColour(colour, plus.GetAlpha());
  if (plus.GetDashStyle() != 0) pen.SetDashStyle(plus.GetDashStyle());
  pen.SetLineJoin(LineJoinRound);
  graphics.Keep(GdipDrawLinesI(graphics.GetNative(), pen.GetNative(), plusPoints_.GetPoints() + first, n));
}

void GPolyline::DrawEndSegments(ROroContext* context, UINT cap) {
  if (!context || GetCount() < 3) return;
  FPlusContext& plus = context->GetPlusContext();
  plus.PushCaps(static_cast<DWORD>(cap) << 16 | plus.GetStartCap());
  DrawLines(context, 0, 2);
  plus.PopCaps();
  plus.PushCaps(static_cast<DWORD>(plus.GetEndCap()) << 16 | (cap & 0xFFFF));
  DrawLines(context, GetCount() - 2, 2);
  plus.PopCaps();
}

void GPolyline::DrawMiddle(ROroContext* context, UINT cap) {
  if (!context || GetCount() <= 3) return;
  FPlusContext& plus = context->GetPlusContext();
  plus.PushCaps(static_cast<DWORD>(cap & 0xFFFF) * 65537u);
  DrawLines(context, 1, GetCount() - 2);
  plus.PopCaps();
}

CString GPolyline::Dump(const CString& label) {
  WriteUnstampedTraceLine(StrAngleBracket(
      StrJoin(GetDisplayName(), StrLabelledNumber("V", count_, false), StrDescribeRect(bounds_)), CString()));
  WriteUnstampedTraceLine(PlusPointTexts(plusPoints_, 0, kDumpPoints - 1, count_));
  WriteUnstampedTraceLine(PlusPointTexts(plusPoints_, count_ - kDumpPoints, count_ - 1, count_));
  return label;
}

void GPolygon::Draw(ROroContext* context) {
  if (!CanDraw(context, plusPoints_)) return;
  const FPlusContext& plus = context->GetPlusContext();
  const COLORREF colour = context->GetColour();
  const COLORREF second = context->GetSecondColour();
  const LONG width = plus.GetLineWidth(TRUE);
  bool drawn = false;
  if (colour != kNoColour) {
    GBrush brush(colour, context->GetSecondAlpha());
    GGraphics graphics(context, 0);
    graphics.Keep(GdipFillPolygonI(graphics.GetNative(), brush.GetNative(), plusPoints_.GetPoints(), GetCount(),
                                   FillModeAlternate));
    drawn = true;
  }
  if (second != kNoColour && width >= 1) {
    GGraphics graphics(context, plus.HasFlags(kPlusAntiAlias) ? 1 : 0);
    GPen pen(FColour(second, plus.GetAlpha()), width);
    graphics.Keep(GdipDrawPolygonI(graphics.GetNative(), pen.GetNative(), plusPoints_.GetPoints(), GetCount()));
    drawn = true;
  }
  // Read from the profile at each drawing, parsed once: a map draws thousands of polygons.
  static const FFlagOption outlinePolylines(CString("DEVT,Graphics,0,polylines"));
  if (drawn && outlinePolylines.IsSet()) {
    FPolyline::Draw(context->GetDC(), RGB(255, 0, 0), 1, PS_SOLID);
  }
}
