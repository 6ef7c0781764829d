// The symbol cell at the head of a task point's list row: a circle with "S" for the start, the
// leg's arrow with the point's number for the others.
#include "foundation/colour.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "foundation/rect.h"
#include "foundation/string_option.h"
#include "graphics/rect_text.h"
#include "graphics/shape.h"
#include "graphics/stretch_polygon.h"
#include "map/map_document.h"
#include "platform/gdi/cdc.h"
#include "tasks/task_columns.h"
#include "tasks/task_entry.h"

namespace {

// The document colour the task's symbols are drawn in.
constexpr LONG kTaskSymbolColour = 11;
// Arrow shapes in a 100 by 100 box: pointing up, and pointing up and right.
constexpr UINT kIdsUpArrowShape = 10048;
constexpr UINT kIdsDiagonalArrowShape = 10050;
// Centred both ways.
constexpr DWORD kTextCentred = 16;

COLORREF DocumentTaskColour() {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->LookupColour(kTaskSymbolColour).GetRGB() : RGB(0, 0, 0);
}

// The second colour of the first group of the print style.
COLORREF PrintTaskColour() {
  FStringList groups;
  groups.SplitNested(FStringOption("PRINT LAYER STYLES", "Task", "((0,68,0),(255,255,128)),(6,2)").GetValue(), TRUE,
                     TRUE);
  FStringList colours;
  if (!groups.IsEmpty()) colours.SplitNested(groups.GetHead(), TRUE, TRUE);
  return FColour::Parse(colours.GetCount() > 1 ? colours.GetAt(1) : CString()).GetRGB();
}

// The arrow of the bitmap id, turned from the two shapes.
void PrepareArrow(UINT arrow, std::unique_ptr<FStretchPolygon>& shape) {
  const BOOL diagonal =
      arrow == kArrowNorthEast || arrow == kArrowNorthWest || arrow == kArrowSouthEast || arrow == kArrowSouthWest;
  shape = std::make_unique<FStretchPolygon>(diagonal ? kIdsDiagonalArrowShape : kIdsUpArrowShape);
  switch (arrow) {
    case kArrowSouth: shape->FlipVertical(); break;
    case kArrowEast: shape->RotateClockwise(); break;
    case kArrowWest: shape->RotateAnticlockwise(); break;
    case kArrowNorthWest: shape->FlipHorizontal(); break;
    case kArrowSouthEast: shape->FlipVertical(); break;
    case kArrowSouthWest:
      shape->FlipVertical();
      shape->FlipHorizontal();
      break;
    default: break;
  }
}

}  // namespace

void FTaskEntry::DrawSymbol(CDC* dc, const RECT& cell, COLORREF colour, int inset, int startInset, int penWidth) {
  if (!dc) return;
  // Insets follow the y axis of the mapping mode, so that they shrink whichever way it runs.
  const int ySign = dc->GetMapMode() == MM_TEXT ? 1 : -1;
  FRect rect(cell.left + inset, cell.top + ySign * inset, cell.right - inset, cell.bottom - ySign * inset);
  if (GetIndex() <= 0) {
    rect = FRect(rect.left + startInset, rect.top + ySign * startInset, rect.right - startInset,
                 rect.bottom - ySign * startInset);
    FCircle(rect).FillFramed(dc, colour, RGB(0, 0, 0), penWidth);
    DrawTextIn(rect, dc, "S", RGB(0, 0, 0), static_cast<COLORREF>(-1), kTextCentred, 0);
    return;
  }
  std::unique_ptr<FStretchPolygon> arrow;
  PrepareArrow(GetArrowBitmapId(), arrow);
  arrow->Fill(dc, rect, colour, RGB(0, 0, 0), penWidth);
  DrawTextIn(rect, dc, FormatByPicture(GetIndex(), kIntegerPicture), RGB(0, 0, 0), static_cast<COLORREF>(-1),
             kTextCentred, 0);
}

void FTaskEntry::Draw(CDC* dc, const RECT& cell, int) { DrawSymbol(dc, cell, DocumentTaskColour(), 2, 2, 1); }

void FTaskEntry::DrawPrinted(CDC* dc, const RECT& cell) {
  RECT square = cell;
  square.right = square.left + std::abs(cell.bottom - cell.top);
  const COLORREF colour =
      FFlagOption("PRINT,LayerProfiles,0,fixed").IsSet() ? PrintTaskColour() : DocumentTaskColour();
  DrawSymbol(dc, square, colour, 8, 10, 4);
}
