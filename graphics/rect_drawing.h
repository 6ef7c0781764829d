#pragma once
// A rectangle's lines, edges, fills, ellipses and grids on a device context (rect_drawing.cpp,
// rect_grid.cpp): free functions taking the rectangle first, as the value type in foundation/
// draws nothing itself. Each call makes its own pens and brushes (solid) and gives the context
// back what it held; nothing is drawn without a context or, unless said otherwise, for an
// undefined rectangle. Where the map mode's y axis points up, the vertical steps turn round
// (s = -1 below).
#include "foundation/rect.h"

class CDC;

// The rectangle as a line: the last point LineDDA visits before the end; the start when start
// and end coincide.
FPoint GetPointBeforeLineEnd(const FRect& line);
// MoveTo the first corner, LineTo the second, with the selected pen or a pen of its own.
void DrawRectLine(const FRect& rect, CDC* dc);
void DrawRectLine(const FRect& rect, CDC* dc, COLORREF colour, int width);
// Sides 1 left, 2 top, 4 right (at right - 1), 8 bottom (at bottom - s), in that order.
void DrawRectEdges(const FRect& rect, CDC* dc, DWORD sides, COLORREF colour, int width);
inline void DrawRectFrame(const FRect& rect, CDC* dc, COLORREF colour, int width) {
  DrawRectEdges(rect, dc, 15, colour, width);
}
// Empty the way y grows on the DC: where it runs upwards (printing) a rectangle's top lies
// above its bottom. Without a DC as FRect::IsEmpty.
BOOL IsRectEmptyOn(const FRect& rect, CDC* dc);
// 1 for an empty (inverted, undefined) rectangle, drawing nothing; 0 without a context.
// Colour -1 paints nothing.
int PaintRect(const FRect& rect, CDC* dc, COLORREF colour);
// Width 1: a Rectangle; otherwise the frame colour over the whole rectangle, then the fill
// over it inflated by (-width, -width × s).
void FillRectFramed(const FRect& rect, CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth);
void FillEllipseIn(const FRect& rect, CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth);
// A framed box with grid lines spacing apart inside it; a spacing below 1 draws nothing.
void DrawRectGrid(const FRect& rect, CDC* dc, COLORREF fill, COLORREF frameColour, int spacing, int frameWidth,
                  int lineWidth);
// One-pixel lines step apart over the whole rectangle, edges included (no definedness
// test); a step below 1 draws nothing.
void DrawRectGridLines(const FRect& rect, CDC* dc, COLORREF colour, int step);
