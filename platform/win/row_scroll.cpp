/*
 * Works out the new top row by plain arithmetic and clamps nothing: SB_LINEUP at row 0 gives -1,
 * which the caller must bring back into range.
 */
#include "platform/win/row_scroll.h"

namespace platform {

std::optional<int> RowAfterScroll(WORD code, int top, int page, int thumb, int rows) {
  switch (code) {
    case SB_LINEUP: return top - 1;
    case SB_LINEDOWN: return top + 1;
    case SB_PAGEUP: return top - page;
    case SB_PAGEDOWN: return top + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return thumb;
    case SB_TOP: return 0;
    case SB_BOTTOM: return rows;
    default: return std::nullopt;
  }
}

}  // namespace platform
