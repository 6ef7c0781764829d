// The rectangle's grids on a device context.
#include "foundation/rect.h"
#include "graphics/dc_selection.h"
#include "graphics/device_helpers.h"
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
