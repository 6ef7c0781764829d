// The NOTAM in print.
#include <algorithm>

#include "notam/notam_entity.h"
#include "notam_ui/notam_graphic.h"

void FNotamEntity::PrintGraphic(CDC* dc, const RECT& rect) {
  if (!dc) return;
  // Sorts the corners, so a rectangle given as (100, 80, 0, 0) becomes (0, 0, 100, 80) and the
  // width and height taken from it can't be negative.
  const FRect area(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                   std::max(rect.top, rect.bottom));
  FNOTAMGraphic graphic;
  if (!graphic.Create(FRect(0, 0, area.right - area.left, area.bottom - area.top), this, FNOTAMGraphic::kPrintFlags,
                      FNOTAMGraphic::kPrintOption))
    return;
  graphic.Draw(dc, area, 0, 0);
}
