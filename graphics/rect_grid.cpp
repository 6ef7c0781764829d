// The rectangle's grids on a device context.
#include "graphics/rect_drawing.h"

#include "graphics/dc_selection.h"
#include "graphics/device_helpers.h"
#include "platform/gdi/cdc.h"

namespace {

// Steps are taken in 64 bits, so a line near the coordinate limits never wraps round.
void DrawVertical(CDC* dc, LONGLONG x, LONG top, LONG bottom) {
  // A rectangle of zero width stands for the line: both corners share x, so DrawRectLine gets its
  // two ends from top and bottom alone.
  DrawRectLine(FRect(static_cast<LONG>(x), top, static_cast<LONG>(x), bottom), dc);
}

void DrawHorizontal(CDC* dc, LONGLONG y, LONG left, LONG right) {
  DrawRectLine(FRect(left, static_cast<LONG>(y), right, static_cast<LONG>(y)), dc);
}

}  // namespace

void DrawRectGrid(const FRect& rect, CDC* dc, COLORREF fill, COLORREF frameColour, int spacing, int frameWidth,
                  int lineWidth) {
  // A spacing below 1 would never end the loops.
  if (!dc || rect.IsUndefined() || spacing < 1) return;
  // The fill has to come first, since it covers the whole rectangle and the grid lines are then
  // drawn over it.
  FillRectFramed(rect, dc, fill, frameColour, frameWidth);
  const LONG left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  FDCSelection tools(dc);
  tools.SelectPen(PS_SOLID, lineWidth, frameColour);
  const LONG s = PMapMode(*dc).GetYDirection();
  // Offset of the first line from the edge. Spacing 10, line width 1 and frame width 2 give 11, so
  // with left 0 and right 100 the columns are 11, 21 and so on up to 91, the last one not past 98.
  const LONGLONG o = static_cast<LONGLONG>(spacing) - lineWidth + frameWidth;
  for (LONGLONG x = left + o; x <= static_cast<LONGLONG>(right) - frameWidth; x += spacing)
    DrawVertical(dc, x, top + s * frameWidth, bottom - s * frameWidth);
  // Rows are counted from the bottom towards the top, so the leftover space ends up at the top.
  // The sign of s says whether that means falling or rising y: with bottom 100, top 0 and o = 11
  // the rows are 88, 78 and so on down to 8.
  if (s > 0) {
    for (LONGLONG y = bottom - o - 1; y > static_cast<LONGLONG>(top) + frameWidth; y -= spacing)
      DrawHorizontal(dc, y, left + frameWidth, right - frameWidth);
  } else {
    for (LONGLONG y = bottom + o + 1; y < static_cast<LONGLONG>(top) - frameWidth; y += spacing)
      DrawHorizontal(dc, y, left + frameWidth, right - frameWidth);
  }
}

void DrawRectGridLines(const FRect& rect, CDC* dc, COLORREF colour, int step) {
  if (!dc || step < 1) return;
  // The first lines lie on the left and top edges themselves. Left 0, right 25 and step 10 give 0,
  // 10 and 20; the right edge gets a line only when the width is a multiple of the step.
  const LONG left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  FDCSelection tools(dc);
  tools.SelectPen(PS_SOLID, 1, colour);
  for (LONGLONG x = left; x <= right; x += step) DrawVertical(dc, x, top, bottom);
  for (LONGLONG y = top; y <= bottom; y += step) DrawHorizontal(dc, y, left, right);
}
