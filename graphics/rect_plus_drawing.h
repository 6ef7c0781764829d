#pragma once
// The rectangle's drawing that needs graphics' tools (polygons, the drawing context, GDI+),
// which the value type in foundation/ cannot reach: free functions taking the rectangle first.
#include "foundation/rect.h"

class CDC;
class FImage;
class FPlusContext;
class GGraphics;
namespace platform::gdi {
class KeptLine;
}

// Direction 1, 2, 4, 8: pointing left, up, right, down; 3, 6, 9, 12: the half at the top left,
// top right, bottom left, bottom right. Any other is a logic error, nothing drawn
// (rect_triangle.cpp).
void DrawTriangle(const FRect& rect, CDC* dc, int direction, COLORREF colour);

// DrawTextIn (rect_text.h) in the drawing context's third colour over its fourth, with its character
// spacing (doubled, and the shadow twice as far, when it zooms) (rect_context_text.cpp); a text
// drawn again and again laid out once in the kept line.
void DrawTextWithContext(const FRect& rect, CDC* dc, const CString& text, FPlusContext* context, DWORD flags,
                         platform::gdi::KeptLine* kept = nullptr);

// Anti-aliased drawing through GDI+ (rect_plus_drawing.cpp, rect_grid_plus.cpp). Nothing while
// GDI+ is not started, without a DC or graphics, for an undefined rectangle, a colour of -1 or a
// width below 1 (FillPlus alone fills -1 as white); a refused call reports its site once and
// ends the drawing.
// The line from the first corner to the second in the context's pen: zoomed width, caps, alpha,
// dash style; anti-aliased when the context has flag 1.
void DrawLinePlus(const FRect& rect, GGraphics* graphics, const FPlusContext* context);
void DrawLinePlus(const FRect& rect, CDC* dc, const FPlusContext* context);
// Into the image's bitmap; nothing without an image.
void DrawLinePlus(const FRect& rect, FImage* image, const FPlusContext* context);
// Grid lines across the rectangle in the context's pen colour and opacity, its zoomed line width
// and spacing apart, the leftover split on both sides, drawn through an alpha image. Nothing
// without a DC or context, for an undefined or empty rectangle or a spacing below 1; a refused
// line ("Rect:GridPlus:E001" vertical, "E002" horizontal) paints nothing.
void GridPlus(const FRect& rect, CDC* dc, const FPlusContext* context);
// Filled in the context's brush colour at its alpha; the graphics' own smoothing.
void FillPlus(const FRect& rect, CDC* dc, const FPlusContext* context);
// The rounded figure (corner size GetCornerSize) in the brush colour, outlined in the pen colour
// and zoomed width; the fill is anti-aliased only when there is no outline.
void FillRoundPlus(const FRect& rect, CDC* dc, const FPlusContext* context);
// A rounded rectangle of FRect::GetRoundPlusRadius, filled and outlined, opaque.
void DrawRoundPlus(const FRect& rect, CDC* dc, COLORREF fill, COLORREF penColour, int penWidth);
// The ellipse in the rectangle less one at right and bottom, filled opaque and outlined at the
// alpha (low byte) and dash style.
void EllipsePlus(const FRect& rect, CDC* dc, COLORREF fill, COLORREF penColour, int width, int alpha, int dash);
