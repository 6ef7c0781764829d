#pragma once
// Text placed in a rectangle by the side flags, on a device context (rect_text.cpp). Nothing is
// drawn without a context or for an undefined rectangle; the context's text attributes are put
// back on every path.
#include "foundation/rect.h"
#include "platform/core/cstring.h"

class CDC;
class FStringList;
namespace platform::gdi {
class KeptLine;
}

// Where one line of text sits by the side flags; (left + 3, top + 1) for flags 0.
FPoint TextOriginIn(const FRect& rect, CDC* dc, const CString& text, DWORD flags);
// The whole rectangle painted in the background colour, the text clipped to it.
void DrawTextOpaqueIn(const FRect& rect, CDC* dc, const CString& text, COLORREF textColour, COLORREF backColour,
                      DWORD flags);
// One line on a transparent background, placed by the side flags (bottom-aligned capitals
// sit on the bottom edge); a shadow colour other than -1 and the text colour is drawn
// behind, shadowOffset to the right and once more down. 0 without a context, 1 for an
// empty text. A text drawn again and again (a map label) is laid out once in the kept line.
int DrawTextIn(const FRect& rect, CDC* dc, const CString& text, COLORREF colour, COLORREF shadowColour, DWORD flags,
               int shadowOffset, platform::gdi::KeptLine* kept = nullptr);
// Lines hanging from the top, a font height plus lineGap apart; a failed TextOut is a system
// error and ends the lines.
void DrawLinesIn(const FRect& rect, CDC* dc, const FStringList* lines, COLORREF colour, int characterExtra, int lineGap,
                 DWORD flags);
