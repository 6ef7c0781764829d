#pragma once
// The two boxes standing in the flight tool bar's gaps: the scale box (the main map's scale,
// with the icon of the backdrop mode in force unless that is "auto") and the active-layer box
// (the active map layer's name, on light grey while the layer shows). Both draw their text on
// one line, centred, ending in an ellipsis when it does not fit.
#include "app/string_ids.h"
#include "app/text_control.h"

class CDC;

// A text box that paints its own background before its text.
class FToolBarBox : public FTextControl {
 public:
  static constexpr DWORD kBoxFormat = 0x8025;  // single line, centred both ways, end ellipsis
  FToolBarBox() { drawFormat_ = kBoxFormat; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Fills the box's background and returns the rectangle left for the text.
  virtual FRect DrawBackground(CDC* dc, const FRect& client) = 0;
  FRect GetTextRect(const FRect& client) final;

 private:
  CDC* paintDC_ = nullptr;  // while the box paints
};

class FScaleWindow : public FToolBarBox {
 public:
  static constexpr UINT kControlId = 10262;

 protected:
  // The main map window's scale text; empty without a main map window.
  void BeforePaint() override;
  // The button face; the mode's icon in a square at the left end, shrunk by 2, and the text
  // after it, unless the mode is "auto" or the frame is not ready.
  FRect DrawBackground(CDC* dc, const FRect& client) override;
};

class FToolbarInspect : public FToolBarBox {
 public:
  static constexpr UINT kControlId = kIdsActiveLayerBox;

 protected:
  // The active layer's name while the frame is ready.
  void BeforePaint() override;
  // Light grey while the active layer shows, else (and while the frame is not ready) the
  // button face; the whole box for the text.
  FRect DrawBackground(CDC* dc, const FRect& client) override;
};
