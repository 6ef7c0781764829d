#pragma once
// The "ScrollBar" control class (SB_CTL): range, page, position and arrows set by SBM_ messages;
// the bar never moves itself, it tells its parent WM_HSCROLL or WM_VSCROLL in Windows' order:
// an arrow or page click gives SB_LINE... or SB_PAGE... and SB_ENDSCROLL when released; a thumb
// drag gives SB_THUMBTRACK for each new position, then SB_THUMBPOSITION and SB_ENDSCROLL.

namespace platform {

void RegisterScrollBarClass();

}  // namespace platform
