#pragma once
// A tool bar's strip as its buttons show it: the strip's light grey, white and dark grey in the
// system's button-face, button-highlight and button-shadow colours (a disabled image all in the
// shadow colour), its light grey letting the button show through. Made from the strip's bits
// in one pass and kept, so that drawing a button is two block transfers, not a call a pixel;
// made again when the shadow or highlight colour changes.
#include "platform/gdi/gdi_types.h"

class ToolStripLooks {
 public:
  ToolStripLooks() = default;
  ToolStripLooks(const ToolStripLooks&) = delete;
  ToolStripLooks& operator=(const ToolStripLooks&) = delete;
  ~ToolStripLooks() { Forget(); }

  // The strip changed (or goes): the looks are made again at the next draw.
  void Forget();
  // Image `image` (images `size.cx` apart along the strip) with its top left at (x, y) of the
  // DC; what lies outside the strip is not drawn.
  void Draw(HDC dc, HBITMAP strip, int image, SIZE size, int x, int y, bool enabled);

 private:
  bool Make(HBITMAP strip);

  HBITMAP enabled_ = nullptr;
  HBITMAP disabled_ = nullptr;
  HBITMAP mask_ = nullptr;  // white where the strip is its face grey, black elsewhere
  SIZE size_{0, 0};
  COLORREF shadow_ = 0;
  COLORREF highlight_ = 0;
};
