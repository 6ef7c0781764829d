// The rectangle's lines, edges, fills and ellipses on a device context.
#include "graphics/rect_drawing.h"

#include "graphics/dc_selection.h"
#include "graphics/device_helpers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

namespace {

// LineDDA calls this for each point but the end; every call overwrites the last, so the final one
// visited remains.
void StoreLineDDAPoint(int px, int py, LPARAM data) { *reinterpret_cast<FPoint*>(data) = FPoint(px, py); }

}  // namespace

FPoint GetPointBeforeLineEnd(const FRect& line) {
  // The start is stored first because a line whose ends coincide produces no callback.
  FPoint result = FPoint::Raw(line.left, line.top);
  LineDDA(line.left, line.top, line.right, line.bottom, StoreLineDDAPoint, reinterpret_cast<LPARAM>(&result));
  return result;
}

void DrawRectLine(const FRect& rect, CDC* dc) {
  if (!dc) return;
  dc->MoveTo(rect.left, rect.top);
  dc->LineTo(rect.right, rect.bottom);
}

void DrawRectLine(const FRect& rect, CDC* dc, COLORREF colour, int width) {
  if (!dc) return;
  FDCSelection tools(dc);
  tools.SelectPen(PS_SOLID, width, colour);
  DrawRectLine(rect, dc);
}

void DrawRectEdges(const FRect& rect, CDC* dc, DWORD sides, COLORREF colour, int width) {
  if (!dc || rect.IsUndefined()) return;
  const LONG s = PMapMode(*dc).GetYDirection();
  const LONG left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  FDCSelection tools(dc);
  tools.SelectPen(PS_SOLID, width, colour);
  if (sides & kSideLeft) DrawRectLine(FRect(left, top, left, bottom), dc);
  if (sides & kSideTop) DrawRectLine(FRect(left, top, right, top), dc);
  // The right and bottom coordinates lie just outside the area a fill covers, so these two edges
  // are drawn one unit inwards: a right of 25 is drawn at 24.
  if (sides & kSideRight) DrawRectLine(FRect(right - 1, top, right - 1, bottom), dc);
  if (sides & kSideBottom) DrawRectLine(FRect(left, bottom - s, right, bottom - s), dc);
}

BOOL IsRectEmptyOn(const FRect& rect, CDC* dc) {
  const LONG s = dc ? PMapMode(*dc).GetYDirection() : 1;
  // With y up, s is -1: top 30 and bottom 10 give (10 - 30) * -1 = 20, which is not empty. The
  // limits are tested first, so the subtractions are reached only by rectangles that passed.
  return !RectWithinCoordinateLimits(rect) || rect.right <= rect.left || (rect.bottom - rect.top) * s <= 0;
}

int PaintRect(const FRect& rect, CDC* dc, COLORREF colour) {
  // Emptiness is decided before the context is looked at, so an empty rectangle gives 1 even
  // without one.
  if (IsRectEmptyOn(rect, dc)) return 1;
  if (!dc) return 0;
  CBrush brush(colour);
  return ::FillRect(*dc, &rect, brush) ? 1 : 0;
}

void FillRectFramed(const FRect& rect, CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth) {
  if (!dc || rect.IsUndefined()) return;
  if (frameWidth == 1) {
    FDCSelection tools(dc);
    tools.SelectSolidBrush(fill);
    tools.SelectPen(PS_SOLID, 1, frameColour);
    dc->Rectangle(&rect);
    return;
  }
  PaintRect(rect, dc, frameColour);
  FRect inside = rect;
  // The height must shrink in the direction y grows. A frame of 15 on a 30 by 30 rectangle leaves
  // nothing inside, and PaintRect then skips the fill, leaving the frame colour everywhere.
  inside.Inflate(-frameWidth, -frameWidth * PMapMode(*dc).GetYDirection());
  PaintRect(inside, dc, fill);
}

void FillEllipseIn(const FRect& rect, CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth) {
  if (!dc || rect.IsUndefined()) return;
  // The selection is scoped to the function, so the brush and pen must stay in place until Ellipse
  // has run.
  FDCSelection tools(dc);
  tools.SelectSolidBrush(fill);
  tools.SelectPen(PS_SOLID, frameWidth, frameColour);
  dc->Ellipse(&rect);
}
