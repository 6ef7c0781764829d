#pragma once
// FToolBar: the framework's tool bar with a font of its own ("MS Sans Serif", 15 pixels high),
// in which the boxes standing in its gaps are sized, and a refresh of those boxes that the
// program's tool bar gives meaning.
#include "platform/mfc/tool_bar.h"

class FToolBar : public CToolBar {
 public:
  FToolBar();
  ~FToolBar() override;

  // The bar's own font; the font the window reports when that could not be made.
  HFONT GetTextFont() const;
  // Redraws the boxes after the map's view changed; nothing here.
  virtual void RefreshBoxes() {}
  // The replay button's blink, which the program's tool bar shows; nothing here.
  virtual void ToggleReplayBlink() {}
  virtual void StopReplayBlink() {}

 private:
  HFONT font_ = nullptr;
};
