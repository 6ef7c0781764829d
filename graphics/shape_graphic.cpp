/*
 * Draws a symbol by walking four lists in step and fills another list with small displacements.
 * Drawing pops entries from working copies, so a const graphic can be drawn again with the same
 * layers. The side each layer returns is the start for the next reduction.
 */
#include "graphics/shape_graphic.h"

#include "foundation/point.h"
#include "foundation/reporting.h"
#include "foundation/ularge.h"
#include "graphics/plus_context.h"
#include "graphics/silhouette_set.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

FShapeGraphic::FShapeGraphic(const FDWORDList& identifiers, const FIntegerList& reductions, const FColourList& colours,
                             const FSizeList& offsets)
    : identifiers_(identifiers), reductions_(reductions), colours_(colours), offsets_(&offsets) {}

int FShapeGraphic::DrawAtAngle(CDC* dc, const FPoint& point, int size, const FAngle& angle) const {
  if (!dc || point.IsUndefined()) return 0;
  FDWORDList identifiers(identifiers_);
  FIntegerList reductions(reductions_);
  FColourList colours(colours_);
  FSizeList offsets(&offsets_);
  while (identifiers.GetCount() > 0) {
    const DWORD identifier = FDWORDList::FromElement(identifiers.PopHead());
    const FSilhouetteSet* shape = GetActiveSymbolShape(static_cast<LONG>(identifier));
    // Taken off before the shape is tested, so a missing shape still gives the reduced size.
    if (reductions.GetCount() > 0) size -= FIntegerList::FromElement(reductions.PopHead());
    if (!shape) {
      ReportLogic("ShpGrphc:Draw2:E001", StrJoin(StrTraceHex(identifier), StrTraceInt(size)));
      break;
    }
    const COLORREF colour = colours.RemoveHeadRGB();
    const FPoint offset(offsets.PopHeadPoint());
    // This is the side of the member drawn, not the size asked for: 19 may draw the member of 21,
    // and a reduction of 3 then gives 18.
    size = shape->DrawAtAngle(dc, point.Plus(offset), size, angle, colour);
  }
  return size;
}

FShadowOffsets::FShadowOffsets(const FPlusContext* context) {
  const LONG a = context && context->HasFlags(kPlusZoom) ? FULarge::FromText("(4,2)").Zoom64(1) : 1;
  AddNew(a, 0);
  AddNew(a, a);
  AddNew(0, a);
  AddNew(0, 0);
}
