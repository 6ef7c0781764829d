#include "graphics/dc_selection.h"

FDCSelection::~FDCSelection() {
  if (OldBrush) ::SelectObject(*Dc, OldBrush);
  if (OldPen) ::SelectObject(*Dc, OldPen);
  if (OldBkMode) Dc->SetBkMode(OldBkMode);
}

void FDCSelection::Keep(HGDIOBJ previous, UINT type) {
  HGDIOBJ& old = type == OBJ_PEN ? OldPen : OldBrush;
  if (!old) old = previous;
}

void FDCSelection::SelectPen(int style, int width, COLORREF colour) {
  // The old pen goes back in first, so a pen made earlier in this call is free to delete.
  if (OldPen) ::SelectObject(*Dc, OldPen);
  Pen.DeleteObject();
  Pen.CreatePen(style, width, colour);
  Keep(::SelectObject(*Dc, Pen.GetSafeHandle()), OBJ_PEN);
}

void FDCSelection::SelectSolidBrush(COLORREF colour) {
  if (OldBrush) ::SelectObject(*Dc, OldBrush);
  Brush.DeleteObject();
  Brush.CreateSolidBrush(colour);
  Keep(::SelectObject(*Dc, Brush.GetSafeHandle()), OBJ_BRUSH);
}

void FDCSelection::SelectStock(int index) {
  HGDIOBJ stock = ::GetStockObject(index);
  Keep(::SelectObject(*Dc, stock), ::GetObjectType(stock));
}

void FDCSelection::SetTransparent() {
  const int previous = Dc->SetBkMode(TRANSPARENT);
  if (!OldBkMode) OldBkMode = previous;
}
