#pragma once
// Controls that scroll by whole rows (list box, list view, tree view) answer the codes of
// WM_VSCROLL alike.
#include <optional>

#include "platform/win/scroll_codes.h"

namespace platform {

// The first row to show after a scroll code: a row or a page (page rows) up or down, the thumb's
// position, the first row or the last of rows; nothing for a code that moves nothing. The
// control keeps the answer within its rows.
std::optional<int> RowAfterScroll(WORD code, int top, int page, int thumb, int rows);

}  // namespace platform
