// The rectangle's lines, edges, fills and ellipses on a device context.
#include "foundation/rect.h"
#include "graphics/dc_selection.h"
#include "graphics/device_helpers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

namespace {

void StoreLineDDAPoint(int px, int py, LPARAM data) { *reinterpret_cast<FPoint*>(data) = FPoint(px, py); }

}  // namespace

FPoint FRect::GetPointBeforeEnd() const {
  FPoint result = FPoint::Raw(left, top);
  LineDDA(left, top, right, bottom, StoreLineDDAPoint, reinterpret_cast<LPARAM>(&result));
  return result;
}

void FRect::DrawLine(CDC* dc) const {
  if (!dc) return;
  dc->MoveTo(left, top);
  dc->LineTo(right, bottom);
}

void FRect::DrawLine(CDC* dc, COLORREF colour, int width) const {
  if (!dc) return;
  FDCSelection tools(dc);
  tools.SelectPen(PS_SOLID, width, colour);
  DrawLine(dc);
}

void FRect::DrawEdges(CDC* dc, DWORD sides, COLORREF colour, int width) const {
  if (!dc || IsUndefined()) return;
  const LONG s = PMapMode(*dc).GetYDirection();
  FDCSelection tools(dc);
  tools.SelectPen(PS_SOLID, width, colour);
  if (sides & kSideLeft) FRect(left, top, left, bottom).DrawLine(dc);
  if (sides & kSideTop) FRect(left, top, right, top).DrawLine(dc);
  if (sides & kSideRight) FRect(right - 1, top, right - 1, bottom).DrawLine(dc);
  if (sides & kSideBottom) FRect(left, bottom - s, right, bottom - s).DrawLine(dc);
}

BOOL FRect::IsEmptyOn(CDC* dc) const {
  const LONG s = dc ? PMapMode(*dc).GetYDirection() : 1;
  return !RectWithinCoordinateLimits(*this) || right <= left || (bottom - top) * s <= 0;
}

int FRect::Fill(CDC* dc, COLORREF colour) const {
  if (IsEmptyOn(dc)) return 1;
  if (!dc) return 0;
  CBrush brush(colour);
  return ::FillRect(*dc, this, brush) ? 1 : 0;
}

void FRect::FillFramed(CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth) const {
  if (!dc || IsUndefined()) return;
  if (frameWidth == 1) {
    FDCSelection tools(dc);
    tools.SelectSolidBrush(fill);
    tools.SelectPen(PS_SOLID, 1, frameColour);
    dc->Rectangle(this);
    return;
  }
  Fill(dc, frameColour);
  FRect inside = *this;
  inside.Inflate(-frameWidth, -frameWidth * PMapMode(*dc).GetYDirection());
  inside.Fill(dc, fill);
}

void FRect::FillRound(CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth) const {
  if (!dc || IsUndefined()) return;
  FDCSelection tools(dc);
  tools.SelectSolidBrush(fill);
  tools.SelectPen(PS_SOLID, frameWidth, frameColour);
  const LONG corner = GetCornerSize();
  dc->RoundRect(left, top, right, bottom, corner, corner);
}

void FRect::DrawEllipse(CDC* dc, COLORREF colour, int width) const {
  if (!dc || IsUndefined()) return;
  FDCSelection tools(dc);
  tools.SelectStock(NULL_BRUSH);
  tools.SelectPen(PS_SOLID, width, colour);
  dc->Ellipse(this);
}

void FRect::FillEllipse(CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth) const {
  if (!dc || IsUndefined()) return;
  FDCSelection tools(dc);
  tools.SelectSolidBrush(fill);
  tools.SelectPen(PS_SOLID, frameWidth, frameColour);
  dc->Ellipse(this);
}
