#pragma once
// FDCSelection: the pen, brush and background mode one shape call draws with. Each Select
// replaces what the DC holds; the destructor puts back what was there before the first change
// and then deletes the pen and brush it made, so every path out of a drawing call restores the
// DC.
#include "platform/gdi/cdc.h"

class FDCSelection {
 public:
  explicit FDCSelection(CDC* dc) : dc_(dc) {}
  ~FDCSelection();
  FDCSelection(const FDCSelection&) = delete;
  FDCSelection& operator=(const FDCSelection&) = delete;

  void SelectPen(int style, int width, COLORREF colour);
  void SelectSolidBrush(COLORREF colour);
  // NULL_PEN, NULL_BRUSH and the other stock objects.
  void SelectStock(int index);
  void SetTransparent();

 private:
  void Keep(HGDIOBJ previous, UINT type);

  CDC* dc_;
  CPen pen_;
  CBrush brush_;
  HGDIOBJ oldPen_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
  int oldBkMode_ = 0;
};
