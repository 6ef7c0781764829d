// The rectangle's direction triangles on a device context.
#include "foundation/reporting.h"
#include "graphics/polygon.h"
#include "graphics/rect_plus_drawing.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/gdi/cdc.h"

// The directions are bits: 1 left, 2 up, 4 right, 8 down. A single bit puts the tip at the middle
// of that side and the base along the opposite one. Two neighbouring bits add up to a corner,
// which becomes the right angle: 3 = 1 + 2 is the top left.
void DrawTriangle(const FRect& rect, CDC* dc, int direction, COLORREF colour) {
  if (!dc || rect.IsUndefined()) return;
  FPolygon triangle(3);
  auto corners = [&triangle](const FPoint& a, const FPoint& b, const FPoint& c) {
    triangle.SetPoint(0, a);
    triangle.SetPoint(1, b);
    triangle.SetPoint(2, c);
  };
  switch (direction) {
    case 1: corners(rect.LeftMiddle(), rect.TopRight(), rect.BottomRight()); break;
    case 2: corners(rect.TopMiddle(), rect.BottomRight(), rect.BottomLeft()); break;
    case 4: corners(rect.RightMiddle(), rect.BottomLeft(), rect.TopLeft()); break;
    case 8: corners(rect.BottomMiddle(), rect.TopLeft(), rect.TopRight()); break;
    case 3: corners(rect.TopLeft(), rect.TopRight(), rect.BottomLeft()); break;
    case 6: corners(rect.TopRight(), rect.BottomRight(), rect.TopLeft()); break;
    case 9: corners(rect.BottomLeft(), rect.TopLeft(), rect.BottomRight()); break;
    case 12: corners(rect.BottomRight(), rect.BottomLeft(), rect.TopRight()); break;
    default:
      // Zero and opposite pairs such as 5 = 1 + 4 have no triangle; they are reported and nothing
      // is filled.
      ReportLogic("Rect:Trngl:E001", StrJoin(StrTraceHex(static_cast<DWORD>(direction)), StrDescribeRect(rect)));
      return;
  }
  triangle.FillFramed(dc, colour, colour, 1);
}
