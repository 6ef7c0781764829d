// The waypoint layer's look: the "Waypoints" style and filter pushed on a map context, the symbol
// images built for the context's scale, the label font and the filter cycle.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "foundation/colour.h"
#include "foundation/colour_list.h"
#include "foundation/dword_list.h"
#include "foundation/dword_option.h"
#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "foundation/ularge.h"
#include "foundation/ularge_list.h"
#include "graphics/oro_context.h"
#include "graphics/shape_graphic.h"
#include "graphics/symbol_image.h"
#include "map/layer_profile.h"
#include "map/map_describers.h"
#include "map/map_document.h"
#include "waypoints_ui/waypoint_layer.h"
#include "waypoints_ui/waypoint_layer_flags.h"
#include "waypoints_ui/waypoint_map_feature.h"
#include "waypoints_ui/waypoint_mark.h"
#include "waypoints_ui/waypoint_node_feature.h"

namespace {

using namespace waypoint_layer;

constexpr DWORD kPlusOutputFlag = 4;
// Symbol shapes of the map document.
constexpr DWORD kShapeDisc = 10;
constexpr DWORD kShapeRing = 11;
constexpr DWORD kShapeLetterbox = 21;
constexpr DWORD kShapeColumn = 22;
constexpr DWORD kShapeOpenCross = 103;
constexpr COLORREF kRunwayWhite = RGB(255, 255, 255);
constexpr COLORREF kRingBlack = RGB(0, 0, 0);

// One graphics flag decides both whether sizes and insets are enlarged here and whether the print
// sections may be consulted at all.
bool ForOutputContext(const ROroContext* context) { return context->HasGraphicsFlags(kPlusOutputFlag) != FALSE; }

// Both conditions must hold. On a context without the output flag the option is not even read, and
// an output context whose option is unset still uses the MAP sections.
bool PrintProfiles(const ROroContext* context) {
  return ForOutputContext(context) && FFlagOption("PRINT,LayerProfiles,0,fixed").IsSet();
}

COLORREF Brightened(COLORREF colour, BYTE brightness) { return FColour(colour, 255).VaryBrightness(brightness); }

// Without an active document the result is kNoColour, so callers get a value to put in a recipe
// rather than a failure.
COLORREF DocumentColour(LONG id) {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->LookupColour(id).GetRGB() : kNoColour;
}

// The scale step indexes the document's size list. No document, a negative step or one past the
// end of the list gives 0.
LONG WaypointSymbolSizeAt(const ROroContext* context) {
  const ROroDocument* document = GetActiveMapDocument();
  const int step = context->GetScaleStep();
  if (!document || step < 0 || step >= document->GetSymbolSizes().GetCount()) return 0;
  LONG size = document->GetSymbolSizes().GetValueAt(step);
  if (ForOutputContext(context)) size = FULarge::FromText("(4,2)").Zoom(size);
  return size;
}

// Kept by value until the images are made.
struct ImageRecipe {
  LONG id;
  // Copying a recipe copies only this pointer, so it must outlive the deferred makers; the recipes
  // below use string literals.
  const char* name;
  // Shapes, insets and colours run in parallel: entry i of each describes one shape, so the three
  // must have equal lengths.
  std::vector<DWORD> shapes;
  std::vector<LONG> insets;
  std::vector<COLORREF> colours;
};

// The caller owns the result. Insets are enlarged here for output, but size is passed on as it is
// because WaypointSymbolSizeAt has already enlarged it.
FSymbolImage* MakeImage(const ImageRecipe& recipe, LONG size, bool output, const FULargeList& offsets) {
  FDWORDList shapes;
  for (DWORD shape : recipe.shapes) shapes.AddValue(shape);
  FIntegerList insets;
  for (LONG inset : recipe.insets) insets.AddValue(output ? FULarge::FromText("(4,2)").Zoom(inset) : inset);
  FColourList colours;
  for (COLORREF colour : recipe.colours) colours.AddColour(colour, 255);
  return new FSymbolImage(FItem(recipe.id, recipe.name), static_cast<int>(size), shapes, insets, colours, offsets);
}

}  // namespace

// Each of the three pushes is matched by a pop in PopStyle. A context flagged as already styled is
// left alone, so its own colours and filter stay in force.
void FWaypointLayer::PushStyle(ROroContext* context) const {
  if (!context || (context->GetFlags() & kContextStylesPushed)) return;
  const bool print = PrintProfiles(context);
  const CString style = FStringOption(print ? "PRINT LAYER STYLES" : "MAP LAYER STYLES", kProfileKey, kDefaultStyle).GetValue();
  const COLORREF second = FLayerProfile::GetColour(style, 0);
  const COLORREF line = FLayerProfile::GetColour(style, 1);
  const int step = context->GetScaleStep();
  // The third colour depends on the scale step: step 5 still gives the line colour, step 6 and
  // above the second colour.
  context->PushColours(line, second, step < 6 ? line : second, Brightened(line, 240));
  const CString filter =
      FStringOption(print ? "PRINT LAYER FILTERS" : "MAP LAYER FILTERS", kProfileKey, kDefaultFilter).GetValue();
  context->PushLabelFields(filter);
  // Zoomed out among turn points, airfield and landing symbols would only clutter.
  const bool noShading = step >= 7 && HoldsAnyOf(filter, FWaypointMark::kTurnPointLetters);
  // Pushed even when there is nothing to set, since PopStyle takes one flags entry off regardless.
  context->PushModifiedFlags(noShading ? kContextNoShading : 0, 0);
}

// Undoes PushStyle in reverse order under the same guard. kContextStylesPushed must not change
// between the two calls, or the stacks lose their balance.
void FWaypointLayer::PopStyle(ROroContext* context) const {
  if (!context || (context->GetFlags() & kContextStylesPushed)) return;
  context->PopFlags();
  context->PopLabelFields();
  context->PopColours();
}

// The style is pushed just long enough to read its colours into recipes. A null context leaves the
// earlier images and makers as they were.
void FWaypointLayer::BuildSymbolImages(ROroContext* context) {
  if (!context) return;
  PushStyle(context);
  const bool output = ForOutputContext(context);
  const LONG size = WaypointSymbolSizeAt(context);
  // On output, size is already enlarged and MakeImage enlarges the inset again, so half is taken
  // first. The floor of 4 keeps inner - 2 in the airfield and landing recipes at 2 or more, never
  // negative.
  const LONG inner = std::max<LONG>(4, FULarge::FromText("(1,8)").Zoom(output ? size / 2 : size));
  const FULargeList shadows = FShadowOffsets(&context->GetPlusContext());
  const COLORREF second = context->GetSecondColour();
  const COLORREF line = context->GetColour();
  const COLORREF edge = DocumentColour(12);
  const ImageRecipe turn{1, "wpt TP", {kShapeOpenCross, kShapeOpenCross, kShapeOpenCross, kShapeOpenCross},
                       {inner, 0, 0, 0}, {second, second, second, line}};
  const ImageRecipe turnHigh{2, "wpt TP (hi)", {kShapeOpenCross, kShapeOpenCross, kShapeOpenCross, kShapeOpenCross},
                           {inner, 0, 0, 0}, {second, second, second, Brightened(line, 240)}};
  // Shares its name with the highlighted turn point but has its own id, and takes its colours from
  // the document instead of the pushed style.
  const ImageRecipe spare{kImageTaskHighlight, "wpt TP (hi)",
                        {kShapeOpenCross, kShapeOpenCross, kShapeOpenCross, kShapeOpenCross},
                        {inner, 0, 0, 0}, {edge, edge, edge, Brightened(DocumentColour(11), 224)}};
  // Each plain symbol is followed by its highlight, which has the next id and differs only in the
  // brightened middle colour.
  const ImageRecipe places[] = {
      {3, "wpt airfield", {kShapeDisc, kShapeDisc, kShapeLetterbox}, {0, 2, inner - 2}, {edge, kAirfieldGreen, kRunwayWhite}},
      {4, "wpt airfield (hi)", {kShapeDisc, kShapeDisc, kShapeLetterbox}, {0, 2, inner - 2},
       {edge, Brightened(kAirfieldGreen, 192), kRunwayWhite}},
      {5, "wpt landing", {kShapeDisc, kShapeDisc, kShapeColumn}, {0, 2, inner - 2}, {edge, kLandingYellow, kRunwayWhite}},
      {6, "wpt landing (hi)", {kShapeDisc, kShapeDisc, kShapeColumn}, {0, 2, inner - 2},
       {edge, Brightened(kLandingYellow, 192), kRunwayWhite}},
  };
  const ImageRecipe ring{PWaypointFeature::kImageCollectRing, "wpt collect ring", {kShapeRing, kShapeRing}, {inner, 0},
                       {kRingBlack, kRunwayWhite}};
  PopStyle(context);
  // The colours and sizes are the context's now; the images wait until a waypoint is drawn (or
  // a task is built over the map), which the first drawing of a chart may never do.
  spareTaskImage_.reset();
  // Everything is captured by value because the maker runs after this method has returned, when
  // the context may have changed or gone.
  spareTaskMaker_ = [spare, size, output, shadows] {
    return std::unique_ptr<FSymbolImage>(MakeImage(spare, size, output, shadows));
  };
  std::vector<ImageRecipe> recipes = {turn, turnHigh};
  recipes.insert(recipes.end(), std::begin(places), std::end(places));
  DeferImages([recipes = std::move(recipes), ring, size, output, shadows] {
    std::vector<std::unique_ptr<FSymbolImage>> images;
    for (const ImageRecipe& recipe : recipes) images.emplace_back(MakeImage(recipe, size, output, shadows));
    // The ring has a fixed offset list in place of the context's shadows, which is why it stays
    // out of the loop.
    images.emplace_back(MakeImage(ring, size, output, FULargeList::FromText("(1,1),(0,0)", CString())));
    return images;
  });
}

FDrawFont* FWaypointLayer::FindFont(ROroContext* context) {
  if (!context) {
    ReportLogic("WptLyr:FndFont:E001", StrDescribeMapLayerFields(*this));
    return nullptr;
  }
  return FindBoldFont(context, FULarge::FromText("(18,10)"), 0);
}

// Steps the stored map filter to the entry after the current one; the print filter is untouched.
// With three entries, a match at index 2 gives (2 + 1) % 3 = 0, back to the start. A value not in
// the cycle leaves next at 0, so it also goes to the first entry.
void FWaypointLayer::CycleFilter() {
  const FStringOption option("MAP LAYER FILTERS", kProfileKey, kDefaultFilter);
  const FStringList cycle = FStringList::SplitAtChar(kFilterCycle, ',', TRUE);
  const CString value = option.GetValue();
  int next = 0;
  for (int i = 0; i < static_cast<int>(cycle.GetCount()); ++i) {
    if (cycle.GetAt(i) == value) next = (i + 1) % static_cast<int>(cycle.GetCount());
  }
  option.SetValue(cycle.GetAt(next));
}

FPoint FWaypointLayer::GetChartOrigin(const ROroContext* context) const {
  return WaypointChartOrigin(context, GetCurrentChart());
}
