#include "graphics/polygon.h"

#include "foundation/colour.h"
#include "graphics/dc_selection.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {

constexpr double kPi = 3.1415926535;

}  // namespace

BOOL FPolygon::Render(CDC* dc) { return dc->Polygon(points_, count_); }

void FPolygon::DrawHighlight(CDC* dc) { DrawOutline(dc, kHighlightPolygon, PS_SOLID, 1); }

void FPolygon::Fill(CDC* dc, COLORREF colour) {
  if (count_ < 2 || !dc) return;
  FDCSelection tools(dc);
  tools.SelectSolidBrush(colour);
  tools.SelectStock(NULL_PEN);
  if (!dc->Polygon(points_, count_)) {
    if (FApplication* app = GetApplication()) {
      app->ReportSystemError("Polygn:Fill:E001", StrJoin(StrDescribePolyline(*this), StrDescribeColour(FColour(colour, 255))));
    }
  }
}

void FPolygon::FillFramed(CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth) {
  if (IsUndefined() || !dc) return;
  FDCSelection tools(dc);
  tools.SelectSolidBrush(fill);
  tools.SelectPen(PS_SOLID, frameWidth, frameColour);
  dc->Polygon(points_, count_);
}

void FPolygon::LPtoDP(CDC* dc) {
  if (!dc || count_ <= 0) return;
  ::LPtoDP(dc->m_hAttribDC, points_, count_);
}

int FPolygon::IsClockwise() const {
  if (count_ < 3) return 0;
  int top = 0;
  for (int i = 1; i < count_; ++i) {
    if (points_[i].y < points_[top].y) top = i;
  }
  const FPoint next = GetPoint(top + 1);
  if (next.y == points_[top].y && next.x < points_[top].x) return 0;
  double in = GetAngleIn(top);
  in = in < 0 ? in + kPi : in - kPi;
  return GetAngleOut(top) > in ? 1 : 0;
}

CString FPolygon::DescribeForDump() const { return StrTraceInt(IsClockwise()); }
