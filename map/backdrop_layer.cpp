/*
 * Paints the chart backdrop of a map and keeps the features and point symbols it is made of.
 * Features come from a chart's backdrop through RebuildFeatures, which both BuildFeatures and the
 * chart hint use. Prepare then makes the symbols and scales the features for a context, and
 * DrawFeatures paints from the bottom up: background, sea, tiles, features. The active document is
 * asked anew for modes and colours at each step, so a change there shows in the next drawing. A
 * layer without a window draws no tiles.
 */
#include "map/backdrop_layer.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "charts/chart.h"
#include "charts/chart_backdrop.h"
#include "charts/chart_drawing_locks.h"
#include "charts/chart_tile_manager.h"
#include "foundation/colour_list.h"
#include "foundation/dword_list.h"
#include "foundation/rect.h"
#include "foundation/ularge.h"
#include "foundation/ularge_list.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "graphics/rect_drawing.h"
#include "graphics/silhouette_set.h"
#include "graphics/symbol_image.h"
#include "map/backdrop_style.h"
#include "map/feature_list.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "map/oro_window.h"
#include "messages/update_hints.h"

namespace {

// Sublayer keys: "pop text - L urban" names the symbols' colours, "relief - sea" the chart's.
constexpr LONG kUrbanTextSublayer = 0x00CB03E8;
// As in the key table, the high half is the order and the low half the group: 0x00050014 is order
// 5 in group 20, and 0x00CB03E8 above is order 203 in group 1000.
constexpr LONG kReliefSeaSublayer = 0x00050014;
constexpr DWORD kRedrawPrepared = 3;

// The result may be null, so callers test it and fall back to a colour of -1 or to topographic
// mode.
const ROroDocument* Document() { return GetActiveMapDocument(); }

// A name the scheme does not know gives no colour, and nothing is filled.
void FillIn(const FRect& rect, CDC* dc, COLORREF colour) {
  if (colour != static_cast<COLORREF>(-1)) PaintRect(rect, dc, colour);
}

// Asks the document directly, unlike IsBackdropMode, which answers topographic for a layer without
// a window. Such a layer therefore still draws its features in the photo way when the document is
// in photo mode.
BOOL InPhotoMode() {
  const ROroDocument* document = Document();
  return document && document->IsBackdropMode(kBackdropPhoto, TRUE);
}

}  // namespace

FBackdropLayer::FBackdropLayer(ROroWindow* window, DWORD creatorFlags)
    : ROroLayer(window, kLayerBackdrop, 0),
      spotSizes_(FIntegerList::FromText("11,11,9,7,5,5,5,5,5")),
      cairnSizes_(FIntegerList::FromText("15,13,11,9,7,7,7,7,7")),
      creatorFlags_(creatorFlags) {
  SetLayerFlags(GetLayerFlags() | creatorFlags | kBackdropLayerFlags);
  // Registered only when the mutex is enabled; this is the lock a chart unload waits for.
  if (GetMutex().IsEnabled()) AddChartDrawingLock(&GetMutex());
}

FBackdropLayer::~FBackdropLayer() {
  // Withdrawn before the layer is gone, so the list of drawing locks keeps no pointer to a
  // destroyed mutex.
  RemoveChartDrawingLock(&GetMutex());
  DeleteImages();
}

// PopImage hands the image over to the caller, which must delete it; null ends the loop.
void FBackdropLayer::DeleteImages() {
  while (FSymbolImage* image = PopImage()) delete image;
}

// For the spot sizes, step 3 gives 7, while step 40 reads 0 and is raised to the last entry, 5. A
// negative step counts as 0 and ends the same way, and an empty list gives 0.
LONG FBackdropLayer::SymbolSizeAt(const FIntegerList& sizes, int step, BOOL printing) {
  const LONG last = sizes.GetCount() > 0 ? sizes.GetValueAt(sizes.GetCount() - 1) : 0;
  const LONG size = std::max(step >= 0 ? sizes.GetValueAt(step) : 0, last);
  // The result is rounded: 11 becomes 17 when printing, and 5 becomes 8.
  return printing ? FULarge::FromText("(3,2)").Zoom64(size) : size;
}

// Shapes and insets are appended while colours is replaced, so callers must pass empty lists to
// keep the three in step.
void FBackdropLayer::MakeSymbolLayers(COLORREF a, COLORREF b, DWORD shape, FDWORDList& shapes, FIntegerList& insets,
                                      FColourList& colours) {
  const int count = b == static_cast<COLORREF>(-1) ? 1 : 4;
  for (int i = 0; i < count; ++i) {
    shapes.AddValue(shape);
    insets.AddValue(0);
  }
  // Layers are painted in list order, so A comes last and lies on top of B.
  colours = count == 1 ? FColourList(a, -1, -1, -1, -1) : FColourList(b, b, b, a, -1);
}

void FBackdropLayer::BuildSymbols(ROroContext* context) {
  if (!context) return;
  const int step = context->GetScaleStep(0);
  // The old images go first, so each rebuild leaves just the new pair in the layer.
  DeleteImages();
  const ROroDocument* document = Document();
  const CString scheme = GetBackdropScheme(context);
  // The index picks a name from the sublayer's colour list: with "(town,halo)" A is town and B is
  // halo. With one name B is -1, and the symbol gets a single layer.
  const COLORREF a = document ? document->GetBackdropColour(scheme, kUrbanTextSublayer, 0) : static_cast<COLORREF>(-1);
  const COLORREF b = document ? document->GetBackdropColour(scheme, kUrbanTextSublayer, 1) : static_cast<COLORREF>(-1);
  const BOOL printing = context->HasGraphicsFlags(kPlusZoom);
  struct Symbol {
    LONG id;
    const char* name;
    LONG shape;
    const FIntegerList& sizes;
  };
  for (const Symbol& symbol : {Symbol{kSpotSymbol, "spot", kSilhouetteDisc, spotSizes_},
                               Symbol{kCairnSymbol, "cairn", kSilhouetteCairn, cairnSizes_}}) {
    FDWORDList shapes;
    FIntegerList insets;
    FColourList colours;
    MakeSymbolLayers(a, b, static_cast<DWORD>(symbol.shape), shapes, insets, colours);
    // The keyword id becomes the image's id, which is what FindImage searches for.
    const FItem identity(symbol.id, symbol.name);
    auto* image = new (std::nothrow)
        FSymbolImage(identity, SymbolSizeAt(symbol.sizes, step, printing), shapes, insets, colours, FULargeList());
    // If an allocation fails, that symbol is left out and the loop goes on with the other one.
    if (image) AddImage(image);
  }
}

void FBackdropLayer::Prepare(ROroContext* context) {
  if (!context) return;
  // A quick topographic drawing shows tiles only, so the symbols and scales of the last full
  // preparation stay as they are.
  if (context->HasFlags(kContextQuick) && !InPhotoMode()) return;
  // Built before the loop, so the images of the new scale step are in the layer when ScaleFeature
  // runs.
  BuildSymbols(context);
  const FGridRect area = context->GetGridRect();
  for (FFeatureCursor cursor(&GetFeatures()); cursor.Next();) {
    cursor.GetCurrentFeature()->ScaleFeature(context, area);
    // After an abort the remaining features keep their earlier scaling.
    if (context->CheckAbort()) break;
  }
}

void FBackdropLayer::DrawTiles(ROroContext& context) const {
  const ROroWindow* window = GetWindow();
  const FChart* chart = window ? window->GetChart() : nullptr;
  // The chart is reached through the window, so a layer without one, or a chart without a tile
  // manager, draws nothing here.
  if (FChartTileManager* tiles = chart ? chart->GetTileManager() : nullptr) tiles->DrawTiles(context, this);
}

int FBackdropLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  if (!context || IsHidden(-1)) return 0;
  const ROroDocument* document = Document();
  CDC* dc = context->GetDC();
  const CString scheme = GetBackdropScheme(context);
  // Both modes this layer adds are removed as the last ones, so an outer caller's modes stay
  // as they were.
  context->PushMode(scheme);
  const COLORREF background = document ? document->GetSchemeColour(scheme, "background") : static_cast<COLORREF>(-1);
  // A map context's chart is always a chart of charts/.
  const auto* chart = static_cast<const FChart*>(context->GetChart());
  FRect sea;
  COLORREF seaColour = static_cast<COLORREF>(-1);
  if (!(creatorFlags_ & kLeaveChartArea) && IsBackdropMode(kBackdropTopo) && chart && document) {
    sea.SetToIntersection(context->GridRectToPixel(chart->GetGridRect()), pixels);
    // The sea takes the mode in force on the context, which an outer caller may have set, whereas
    // the background above takes the layer's own scheme.
    seaColour = document->GetBackdropColour(context->GetMode(), kReliefSeaSublayer, 0);
  }
  // A view inside the chart is all sea: the background under it would be painted over whole.
  if (seaColour == static_cast<COLORREF>(-1) || sea.IsUndefined() || !sea.ContainsRect(pixels)) FillIn(pixels, dc, background);
  if (!sea.IsUndefined()) FillIn(sea, dc, seaColour);
  const BOOL quick = context->HasFlags(kContextQuick);
  const BOOL photo = InPhotoMode();
  // Tiles come before the features, which must lie over them. Full topographic drawings skip this
  // step, quick ones do nothing else, and photo mode does both.
  if (quick || photo) DrawTiles(*context);
  if (!quick || photo) {
    if (photo) context->PushMode("photo");
    const FRect view = context->GetPixelRect();
    BOOL abandoned = FALSE;
    // Every feature finishes pass 0 before the first starts pass 1, so the upper parts of one
    // feature are not covered by the lower parts of another.
    for (int pass = 0; pass <= 1 && !abandoned; ++pass) {
      context->PushPass(pass);
      for (FFeatureCursor cursor(&GetFeatures()); cursor.Next();) {
        cursor.GetCurrentFeature()->Draw(context, view);
        // The break leaves only the inner loop; PopPass below still runs, and the flag then stops
        // the second pass.
        if ((abandoned = context->CheckAbort())) break;
      }
      context->PopPass();
    }
    if (photo) context->PopLastMode();
  }
  context->PopLastMode();
  return 0;
}

// The features are removed even when there is no chart, which leaves the layer empty.
void FBackdropLayer::RebuildFeatures(const FChart* chart) {
  RemoveAllFeatures(TRUE);
  if (FChartBackdrop* backdrop = chart ? chart->GetBackdrop() : nullptr) backdrop->BuildFeatures(this, nullptr);
}

void FBackdropLayer::BuildFeatures() {
  const ROroDocument* document = Document();
  RebuildFeatures(document ? document->GetCurrentChart() : nullptr);
}

DWORD FBackdropLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  (void)context;
  if (hint == kHintChartBackdrop) {
    const ROroWindow* window = GetWindow();
    RebuildFeatures(window ? window->GetChart() : nullptr);
    return kRedrawPrepared;
  }
  // For this hint data carries a layer id in place of an address, so it is compared as a number
  // and must not be dereferenced.
  if (hint == kHintLayerStyle && reinterpret_cast<std::intptr_t>(data) == kLayerBackdrop) return kRedrawPrepared;
  return 0;
}

LONG FBackdropLayer::GetBackdropMode() const {
  const ROroDocument* document = Document();
  return document ? document->GetBackdropMode(TRUE) : kBackdropTopo;
}

BOOL FBackdropLayer::IsBackdropMode(LONG mode) const {
  if (!GetWindow()) return mode == kBackdropTopo;
  const ROroDocument* document = Document();
  return document && document->IsBackdropMode(mode, TRUE);
}

FItemList* FBackdropLayer::GetBackdropModes() {
  ROroDocument* document = GetActiveMapDocument();
  return document ? &document->GetBackdropModes() : nullptr;
}

FItem* FBackdropLayer::GetBackdropModeOf(LONG mode) {
  ROroDocument* document = GetActiveMapDocument();
  // Selecting comes first because it changes the document's current entry, which the next line
  // then reads.
  if (!document || !document->SelectBackdropMode(mode)) return nullptr;
  return dynamic_cast<FItem*>(document->GetBackdropModes().GetCurrent());
}

ROroLayer* MakeMasterBackdropLayer(ROroWindow* window) { return new (std::nothrow) FBackdropLayer(window, 0); }

// Having no window, the copy counts as topographic in IsBackdropMode and draws no tiles. It is
// filled here from the document's current chart rather than from a window's.
ROroLayer* MakeCopyBackdropLayer() {
  auto* layer = new (std::nothrow) FBackdropLayer(nullptr, 0);
  if (layer) layer->BuildFeatures();
  return layer;
}
