#pragma once
// The "msctls_trackbar32" control class: range, position, line and page sizes, ticks (one by
// one or every TBM_SETTICFREQ step with TBS_AUTOTICKS), a selection range, and the channel and
// thumb rectangles it paints. Unlike a scroll bar it moves itself, then tells its parent
// WM_HSCROLL (WM_VSCROLL with TBS_VERT) with TB_ codes: TB_LINE..., TB_PAGE..., TB_TOP and
// TB_BOTTOM followed by TB_ENDTRACK; a drag gives TB_THUMBTRACK, then TB_THUMBPOSITION and
// TB_ENDTRACK.

namespace platform {

void RegisterTrackbarClass();

}  // namespace platform
