#pragma once
// A string list's lines measured as text on a device context, a window or a font
// (string_list_measure.cpp).
#include "platform/core/types.h"

class CDC;
class CFont;
class CWnd;
class FStringList;

// The widest entry's extent (of equal widths the first); (0, 0) for an empty list or without a
// device context.
SIZE GetWidestLineExtent(const FStringList& lines, CDC* dc);
// The same in the window's own font; (0, 0) without a window.
SIZE GetWidestLineExtentIn(const FStringList& lines, CWnd* window);
// Width of the widest entry and the height of count lines, lineSpacing apart (negative
// unless the mapping mode is MM_TEXT), with the character extra spacing for the measuring.
SIZE GetLinesSize(const FStringList& lines, CDC* dc, int characterExtra, int lineSpacing);
// GetLinesSize on a client DC of the main window with the font; mode 1 measures in
// MM_LOMETRIC. GetLinesFontSizeOf measures in the DC's own mode and gives (0, 0) without a font.
SIZE GetLinesFontSize(const FStringList& lines, CFont* font, int characterExtra, int lineSpacing, int mode);
SIZE GetLinesFontSizeOf(const FStringList& lines, CFont* font, int characterExtra, int lineSpacing);
