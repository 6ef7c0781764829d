/*
 * Turns a definition text and a cell into a pixel rectangle and a colour. The order of steps
 * matters: size and corners come first, S and T then adjust the edges, and X widens the result
 * before range and area are checked. The corners stay in 64 bits until the range check lets them
 * be narrowed.
 */
#include "graphics/shape_rect.h"

#include <algorithm>

#include "foundation/csv_list.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "messages/str_build.h"
#include "messages/value_describers.h"

namespace {

constexpr LONGLONG kCoordinateLimit = 147483647;

bool WithinLimits(LONGLONG value) { return value >= -kCoordinateLimit && value <= kCoordinateLimit; }

}  // namespace

FShapeRect::FShapeRect(const CString& text, const FRect& cell) {
  const FCSVList items(text, TRUE);
  const CString flags = items.GetAt(4);
  // Worked in 64 bits: thousandths from a definition times a cell side can pass 32 bits.
  const LONGLONG cellWidth = static_cast<LONGLONG>(cell.right) - cell.left;
  const LONGLONG cellHeight = static_cast<LONGLONG>(cell.bottom) - cell.top;
  const LONGLONG cx = cellWidth * items.GetIntAt(0, 0) / 1000;
  const LONGLONG cy = cellHeight * items.GetIntAt(1, 0) / 1000;
  // Sizes are rounded while the centre is truncated. A cell from 1 to 44 with y 500 and h 161
  // gives cy = 21 and h = 7, so the top is 1 + 21 - 3 = 19 and the bottom 26.
  const LONGLONG w = std::max<LONGLONG>(RoundedDivision64(cellWidth * items.GetIntAt(2, 0), 1000, FALSE), 2);
  const LONGLONG h = std::max<LONGLONG>(RoundedDivision64(cellHeight * items.GetIntAt(3, 0), 1000, FALSE), 2);
  LONGLONG l = cell.left + cx - w / 2;
  LONGLONG r = l + w;
  LONGLONG t = cell.top + cy - h / 2;
  LONGLONG b = t + h;

  if (flags.Find('B') >= 0) {
    colour_ = RGB(0, 0, 0);
  } else if (flags.Find('W') >= 0) {
    colour_ = RGB(255, 255, 255);
  }
  if (flags.Find('S') >= 0) {
    if (w % 2 == 0) ++r;
    if (h % 2 == 0) ++b;
  }
  if (flags.Find('T') >= 0) {
    if (w % 2 == 0) ++l;
    if (h % 2 == 0) ++t;
  }
  if (flags.Find('X') >= 0) {
    // Half the smaller side is rounded up, and is at least 1: a bar 7 high from 19 to 26 gets g =
    // 4 and becomes 15 to 30.
    const LONGLONG g = std::max<LONGLONG>(RoundedDivision64(std::min(r - l, b - t), 2, FALSE), 1);
    l = std::max<LONGLONG>(l - g, cell.left);
    t = std::max<LONGLONG>(t - g, cell.top);
    r = std::min<LONGLONG>(r + g, cell.right);
    b = std::min<LONGLONG>(b + g, cell.bottom);
    // No overlap with the cell leaves the empty rectangle, as an intersection does.
    if (r <= l || b <= t) l = t = r = b = 0;
  }

  const CString detail = StrJoin(text, StrDescribeRect(cell));
  // In a cell 100 wide, an x of 2000000000 puts the centre at 200000000, beyond the limit, so the
  // corners are not copied into the base rectangle.
  if (!WithinLimits(l) || !WithinLimits(t) || !WithinLimits(r) || !WithinLimits(b)) {
    ReportDefinition("ShpRect:Cstr:E001A", detail);
    paintable_ = FALSE;
  } else {
    *static_cast<FRect*>(this) = FRect(static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b));
  }
  if (r <= l || b <= t) {
    ReportDefinition("ShpRect:Cstr:E001B", detail);
    paintable_ = FALSE;
  }
  // A missing colour is reported but leaves paintable_ alone.
  if (colour_ == static_cast<COLORREF>(-1)) ReportDefinition("ShpRect:Cstr:E002", detail);
}
