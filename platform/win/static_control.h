#pragma once
// The "Static" control class: text (left, centred, right, with or without '&' prefixes and
// ellipses), rectangles, frames and etched lines in the system colours, bitmaps, and owner-drawn
// statics; text statics take their colours from the parent's WM_CTLCOLORSTATIC.

namespace platform {

void RegisterStaticClass();

}  // namespace platform
