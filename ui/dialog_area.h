#pragma once
// The main window's area computations, for any main window. The client window is the frame's
// pane (the MDI client), else its top child, else the frame itself.
#include "foundation/rect.h"
#include "platform/core/types.h"
#include "platform/core/window_handle.h"

// The margin is 30 pixels when that client is at least 1024 wide, 10 when narrower than 800,
// else 20.
int ScreenMarginOf(HWND frame);
// The screen shrunk by the margin, and by 20 pixels more at the bottom.
FRect ScreenWorkRectOf(HWND frame);
// The client's rectangle with its right edge held to 800..1024 and its bottom to 600..648,
// shrunk by the margin, centred on the client's screen rectangle and moved onto the work area.
FRect DialogAreaOf(HWND frame);
