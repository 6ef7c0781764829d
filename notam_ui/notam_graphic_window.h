#pragma once
// FNOTAMGraphicWindow: the briefing view's picture of its current NOTAM, over a placeholder of
// the form. A NOTAM the filter hides is crossed by a grid, one the pilot hid has its left half
// darkened; a protected NOTAM is shown plain.
#include "ui/window.h"

class FPointerList;

class FNOTAMGraphicWindow : public FWindow {
 public:
  static constexpr COLORREF kMarkColour = RGB(0, 0, 0);
  static constexpr int kMarkAlpha = 128;

  FNOTAMGraphicWindow() = default;
  ~FNOTAMGraphicWindow() override = default;

  // A visible child over the placeholder's rectangle; the list (the viewer's, not owned) gives
  // the current NOTAM. 0 without a parent.
  int Create(int placeholderId, CWnd* parent, const FPointerList* list);
  // The picture into the DC over the rectangle.
  void Paint(CDC* dc, const FRect& client) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  const FPointerList* list_ = nullptr;
};
