#pragma once
// FFlightToolBar: the main frame's tool bar, so far what the text boxes placed in it need: its
// buttons by command, a button turned into a separator of a given width, the buttons'
// rectangles and the font the boxes measure and draw with.
#include "graphics/rect.h"
#include "platform/mfc/wnd.h"

class FFlightToolBar : public CWnd {
 public:
  // A visible child tool bar along the parent's top, one button per command (0: a separator).
  BOOL Create(CWnd* parent, UINT id, const UINT* commands, int count);
  // The index of the command's button, -1 when no button has it.
  int CommandToIndex(UINT command) const;
  // The framework's button info: the button's command and style; a separator takes the width.
  void SetButtonInfo(int index, UINT id, UINT style, int width);
  // In the tool bar's client coordinates; undefined for an index below 0 or past the last.
  FRect GetButtonRect(int index) const;
  // The tool bar's own font when it has one, else its window font.
  HFONT GetTextFont() const;
  void SetTextFont(HFONT font) { textFont_ = font; }

 private:
  HFONT textFont_ = nullptr;
};
