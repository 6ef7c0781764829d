// The rectangle's grids and direction triangles on a device context.
#include "foundation/device_helpers.h"
#include "foundation/reporting.h"
#include "graphics/dc_selection.h"
#include "graphics/polygon.h"
#include "graphics/rect.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"

namespace {

// Steps are taken in 64 bits, so a line near the coordinate limits never wraps round.
void DrawVertical(CDC* dc, LONGLONG x, LONG top, LONG bottom) {
  FRect(static_cast<LONG>(x), top, static_cast<LONG>(x), bottom).DrawLine(dc);
}

void DrawHorizontal(CDC* dc, LONGLONG y, LONG left, LONG right) {
  FRect(left, static_cast<LONG>(y), right, static_cast<LONG>(y)).DrawLine(dc);
}

}  // namespace

void FRect::DrawGrid(CDC* dc, COLORREF fill, COLORREF frameColour, int spacing, int frameWidth,
                     int lineWidth) const {
  // A spacing below 1 would never end the loops.
  if (!dc || IsUndefined() || spacing < 1) return;
  FillFramed(dc, fill, frameColour, frameWidth);
  FDCSelection tools(dc);
  tools.SelectPen(PS_SOLID, lineWidth, frameColour);
  const LONG s = PMapMode(*dc).GetYDirection();
  const LONGLONG o = static_cast<LONGLONG>(spacing) - lineWidth + frameWidth;
  for (LONGLONG x = left + o; x <= static_cast<LONGLONG>(right) - frameWidth; x += spacing)
    DrawVertical(dc, x, top + s * frameWidth, bottom - s * frameWidth);
  if (s > 0) {
    for (LONGLONG y = bottom - o - 1; y > static_cast<LONGLONG>(top) + frameWidth; y -= spacing)
      DrawHorizontal(dc, y, left + frameWidth, right - frameWidth);
  } else {
    for (LONGLONG y = bottom + o + 1; y < static_cast<LONGLONG>(top) - frameWidth; y += spacing)
      DrawHorizontal(dc, y, left + frameWidth, right - frameWidth);
  }
}

void FRect::DrawGridLines(CDC* dc, COLORREF colour, int step) const {
  if (!dc || step < 1) return;
  FDCSelection tools(dc);
  tools.SelectPen(PS_SOLID, 1, colour);
  for (LONGLONG x = left; x <= right; x += step) DrawVertical(dc, x, top, bottom);
  for (LONGLONG y = top; y <= bottom; y += step) DrawHorizontal(dc, y, left, right);
}

void FRect::DrawTriangle(CDC* dc, int direction, COLORREF colour) const {
  if (!dc || IsUndefined()) return;
  FPolygon triangle(3);
  auto corners = [&triangle](const FPoint& a, const FPoint& b, const FPoint& c) {
    triangle.SetPoint(0, a);
    triangle.SetPoint(1, b);
    triangle.SetPoint(2, c);
  };
  switch (direction) {
    case 1: corners(LeftMiddle(), TopRight(), BottomRight()); break;
    case 2: corners(TopMiddle(), BottomRight(), BottomLeft()); break;
    case 4: corners(RightMiddle(), BottomLeft(), TopLeft()); break;
    case 8: corners(BottomMiddle(), TopLeft(), TopRight()); break;
    case 3: corners(TopLeft(), TopRight(), BottomLeft()); break;
    case 6: corners(TopRight(), BottomRight(), TopLeft()); break;
    case 9: corners(BottomLeft(), TopLeft(), BottomRight()); break;
    case 12: corners(BottomRight(), BottomLeft(), TopRight()); break;
    default:
      ReportLogic("Rect:Trngl:E001", StrJoin(StrTraceHex(static_cast<DWORD>(direction)), StrDescribeRect(*this)));
      return;
  }
  triangle.FillFramed(dc, colour, colour, 1);
}
