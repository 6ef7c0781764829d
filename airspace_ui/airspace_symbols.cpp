/*
 * Works out the size of the airspace layer's point symbols from the map document's size list and
 * the context's scale step, and hands the layer a function that makes their images later. Sizes
 * and insets go through the same printing factor, so a symbol keeps its proportions on paper.
 */
#include "airspace_ui/airspace_symbols.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/colour_list.h"
#include "foundation/dword_list.h"
#include "foundation/integer_list.h"
#include "foundation/ularge.h"
#include "foundation/ularge_list.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "graphics/symbol_image.h"
#include "map/map_document.h"
#include "map/oro_layer.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kAirBlue = RGB(96, 96, 228);
constexpr COLORREF kHighlight = RGB(166, 202, 240);
constexpr DWORD kRoundShape = 10;
constexpr DWORD kChuteShape = 200;

// The zoom flag alone decides what counts as printing. The context is not checked here, so callers
// test it for null first.
bool Printing(const ROroContext* context) { return context->HasGraphicsFlags(kPlusZoom) != FALSE; }

// The ratio 4 to 2 doubles a printed value, so an inset of 2 becomes 4; otherwise the value passes
// unchanged.
LONG Printed(bool printing, LONG value) {
  return printing ? static_cast<LONG>(FULarge::FromText("(4,2)").Zoom(value)) : value;
}

// Shapes, insets and colours are parallel lists, so each call passes as many of one as of the
// others. The size must already be scaled for printing, as AirspaceSymbolSize returns it; only the
// insets are scaled here.
std::unique_ptr<FSymbolImage> MakeSymbol(bool printing, LONG id, const char* name, LONG size,
                                         std::initializer_list<DWORD> shapes, std::initializer_list<LONG> insets,
                                         std::initializer_list<COLORREF> colours) {
  FDWORDList shapeList;
  for (DWORD shape : shapes) shapeList.AddValue(shape);
  FIntegerList insetList;
  for (LONG inset : insets) insetList.AddValue(Printed(printing, inset));
  FColourList colourList;
  for (COLORREF colour : colours) colourList.AddColour(colour, 255);
  return std::make_unique<FSymbolImage>(FItem(id, name), static_cast<int>(size), shapeList, insetList, colourList,
                                        FULargeList());
}

}  // namespace

LONG AirspaceSymbolSize(const ROroContext* context, int stepShift) {
  const ROroDocument* document = GetActiveMapDocument();
  if (!context || !document) return 0;
  const FIntegerList& sizes = document->GetSymbolSizes();
  const int count = static_cast<int>(sizes.GetCount());
  const int step = context->GetScaleStep(0) + stepShift;
  LONG size = 0;
  // With 5 sizes, step 3 shifted by 2 is index 5, past the end, so the last size is taken; an
  // unshifted step 5 keeps 0. An empty list gives 0 either way.
  if (step >= 0 && step < count) {
    size = sizes.GetValueAt(step);
  } else if (stepShift != 0 && count > 0) {
    size = sizes.GetValueAt(count - 1);
  }
  return Printed(Printing(context), size);
}

void LoadAirspaceSymbols(ROroLayer* layer, ROroContext* context) {
  if (!layer || !context) return;
  // The sizes are the context's now; the images wait until a feature draws one (the chute only
  // stands for a parachute zone's label while the layer shades).
  const bool printing = Printing(context);
  const LONG waypointSize = AirspaceSymbolSize(context, 2);
  const LONG chuteSize = AirspaceSymbolSize(context, 0);
  // Captured by value, because the function runs after this call has returned and must not depend
  // on the context.
  layer->DeferImages([printing, waypointSize, chuteSize] {
    using namespace airspace_symbols;
    std::vector<std::unique_ptr<FSymbolImage>> images;
    const std::initializer_list<DWORD> shapes = {kRoundShape, kRoundShape, kRoundShape};
    const std::initializer_list<LONG> insets = {0, 2, 2};
    const std::initializer_list<LONG> chuteInsets = {0, 4};
    // No size at this scale (or no map document): no symbol, rather than an image of no pixels.
    if (waypointSize > 0) {
      images.push_back(MakeSymbol(printing, kWaypoint, "air waypoint", waypointSize, shapes, insets,
                                  {kBlack, kWhite, kAirBlue}));
      images.push_back(MakeSymbol(printing, kWaypointHighlighted, "air waypoint (hi)", waypointSize, shapes, insets,
                                  {kBlack, kWhite, kHighlight}));
    }
    // The two sizes are tested apart: past the end of the size list the shifted waypoint size is
    // still there while the chute's is 0, and then only the waypoints are returned.
    if (chuteSize <= 0) return images;
    images.push_back(MakeSymbol(printing, kChute, "air chute", chuteSize, {kRoundShape, kChuteShape}, chuteInsets,
                                {kWhite, kAirBlue}));
    // Highlighting changes both colours of the chute, whereas the waypoint changes only its last
    // one.
    images.push_back(MakeSymbol(printing, kChuteHighlighted, "air chute (hi)", chuteSize, {kRoundShape, kChuteShape},
                                chuteInsets, {kHighlight, kBlack}));
    return images;
  });
}
