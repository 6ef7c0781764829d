/*
 * Keeps the first object of each kind that was replaced, so repeated selections still lead back to
 * the original. The destructor body runs before the pen and brush members are destroyed, as GDI
 * will not delete an object that is still selected.
 */
#include "graphics/dc_selection.h"

FDCSelection::~FDCSelection() {
  if (oldBrush_) ::SelectObject(*dc_, oldBrush_);
  if (oldPen_) ::SelectObject(*dc_, oldPen_);
  // Zero means the mode was not changed, since real background modes are not zero.
  if (oldBkMode_) dc_->SetBkMode(oldBkMode_);
}

void FDCSelection::Keep(HGDIOBJ previous, UINT type) {
  HGDIOBJ& old = type == OBJ_PEN ? oldPen_ : oldBrush_;
  if (!old) old = previous;
}

void FDCSelection::SelectPen(int style, int width, COLORREF colour) {
  // The old pen goes back in first, so a pen made earlier in this call is free to delete.
  if (oldPen_) ::SelectObject(*dc_, oldPen_);
  pen_.DeleteObject();
  pen_.CreatePen(style, width, colour);
  Keep(::SelectObject(*dc_, pen_.GetSafeHandle()), OBJ_PEN);
}

void FDCSelection::SelectSolidBrush(COLORREF colour) {
  if (oldBrush_) ::SelectObject(*dc_, oldBrush_);
  brush_.DeleteObject();
  brush_.CreateSolidBrush(colour);
  Keep(::SelectObject(*dc_, brush_.GetSafeHandle()), OBJ_BRUSH);
}

void FDCSelection::SelectStock(int index) {
  HGDIOBJ stock = ::GetStockObject(index);
  Keep(::SelectObject(*dc_, stock), ::GetObjectType(stock));
}

void FDCSelection::SetTransparent() {
  const int previous = dc_->SetBkMode(TRANSPARENT);
  if (!oldBkMode_) oldBkMode_ = previous;
}
