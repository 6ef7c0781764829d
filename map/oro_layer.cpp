/*
 * Keeps the features of one map layer and takes them through scaling, drawing, selection and
 * highlighting. Prepare scales the features for a context, and the draw methods then paint from
 * that pixel geometry, so it has to run again when the view changes. One list holds the features
 * themselves, while the selection, the highlight and the list of added features share its pointers
 * and must let go of a feature before it is deleted. Symbol images are made on first use under a
 * mutex, and fonts and visibility come from the active document. The layer list at the end links
 * layers to their siblings without owning them.
 */
#include "map/oro_layer.h"

#include <algorithm>

#include "charts/chart.h"
#include "foundation/flags_item.h"
#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "graphics/draw_font.h"
#include "graphics/font_list.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "map/entity_features.h"
#include "map/layer_change_lock.h"
#include "map/main_window_redraw.h"
#include "map/map_describers.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "map/oro_window.h"
#include "map/string_ids.h"
#include "messages/plural.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "shapes/entity_feature_maker.h"
#include "platform/mfc/win_app.h"
#include "platform/win/message_queue.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

namespace {

CString DescribeRatio(const FULarge& ratio) {
  return StrJoin(StrTraceLong(ratio.GetHighInt()), StrTraceLong(ratio.GetLowInt()));
}

}  // namespace

ROroLayer::ROroLayer(ROroWindow* window, LONG stringId, int stripResourceId)
    : FItem(stringId, StrLoad(static_cast<UINT>(stringId))), window_(window), symbols_(stripResourceId) {
  // Every layer made installs the same function, so doing this again for the next layer changes
  // nothing.
  InstallEntityFeatureMaker(&AddEntityFeaturesToLayer);
  features_.GetItem().SetName(StrJoin(GetDisplayName(), StrPluralFromId(kIdsFeatureWord)));
  selection_.GetItem().SetName(StrJoin(GetDisplayName(), StrLoad(kIdsSelectedWord)));
  highlight_.GetItem().SetName(StrJoin(GetDisplayName(), StrLoad(kIdsHighlightedWord)));
  // Only a layer in a threaded window gets a working mutex. Enable is tried last, so other layers
  // never create one, and the mutex is registered under the layer's id only if that succeeds.
  if (window_ && (window_->GetWindowFlags() & ROroWindow::kWindowThreaded) && mutex_.Enable())
    AddLayerLock(GetId(), &mutex_);
}

// The lock is unregistered first, so that nobody finds the mutex of a layer being taken apart. The
// sharing lists are then emptied without deleting, since their features belong to the main list.
ROroLayer::~ROroLayer() {
  RemoveLayerLock(&mutex_);
  transient_.reset();
  attached_.reset();
  selection_.RemoveAllPlain();
  highlight_.RemoveAllPlain();
  addedFeatures_.RemoveAllPlain();
}

// The symbol strip is sized for this context before it is handed over, and stays in the context
// only while the features are scaled. Transients go as well, including the hit feature, because
// keepHitFeature is FALSE.
void ROroLayer::Prepare(ROroContext* context) {
  if (!context) return;
  symbols_.SelectSymbolSize(context);
  context->SetSymbolsBitmap(&symbols_);
  ResetTransients(context, FALSE);
  ScaleFeatures(context, context->GetGridRect());
  context->ClearSymbolsBitmaps();
}

int ROroLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  DrawList(context, pixels, features_, FALSE, "MapLyr:DrwFeats:E001");
  return 0;
}

int ROroLayer::DrawSelection(ROroContext* context, const FRect& pixels) {
  DrawList(context, pixels, selection_, TRUE, "MapLyr:DrwSeln:E001");
  return 0;
}

// Shared by the features and the selection; the site text names the caller in the log when the
// context is null. The symbol strip is set before the first feature is drawn, and its masks are
// released once after the last, not for each feature.
void ROroLayer::DrawList(ROroContext* context, const FRect& pixels, const FFeatureList& list, BOOL selected,
                         const char* site) {
  if (!context) {
    ReportLogic(site, CString());
    return;
  }
  // The callers pass -1 to ask about this layer itself. A hidden layer returns before the context
  // is touched, so nothing needs undoing.
  if (IsHidden(-1)) return;
  context->SetSymbolsBitmap(&symbols_);
  for (FFeatureCursor cursor(&list); cursor.Next();) {
    if (selected) {
      cursor.GetCurrentFeature()->DrawSelected(context, pixels);
    } else {
      cursor.GetCurrentFeature()->Draw(context, pixels);
    }
  }
  symbols_.ReleaseMasks();
  context->ClearSymbolsBitmaps();
}

// Unlike DrawList this sets no symbol strip in the context, so shading code can't count on one
// being there.
void ROroLayer::DrawShading(ROroContext* context, const FRect& pixels) {
  if (!context) {
    ReportLogic("MapLyr:DrwShdng:E001", CString());
    return;
  }
  if (IsHidden(-1)) return;
  for (FFeatureCursor cursor(&features_); cursor.Next();) cursor.GetCurrentFeature()->DrawShading(context, pixels);
}

// This handler and those down to OnLayerMessage ignore their arguments; the ones with a result
// return 0, and OnPointerDown leaves the pixel and key state it gets by reference unchanged.
DWORD ROroLayer::OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) {
  (void)context, (void)pixel, (void)leftDown, (void)shiftDown;
  return 0;
}

void ROroLayer::OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) {
  (void)context, (void)pixel, (void)keyState, (void)shiftDown;
}

int ROroLayer::OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) {
  (void)context, (void)pixel, (void)shiftDown, (void)ctrlDown;
  return 0;
}

DWORD ROroLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  (void)context, (void)hint, (void)data;
  return 0;
}

void ROroLayer::OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam) {
  (void)context, (void)wParam, (void)lParam;
}

void ROroLayer::OnLayerMessage(ROroContext* context, LPARAM lParam) { (void)context, (void)lParam; }

void ROroLayer::ResetTransients(ROroContext* context, BOOL keepHitFeature) {
  (void)context;
  ClearTransients(keepHitFeature);
}

// Only the main list is walked. Selected and highlighted features are the same objects, so they
// are scaled with it, but the separate transient feature is not.
void ROroLayer::ScaleFeatures(ROroContext* context, const FGridRect& area) {
  if (!context) {
    ReportLogic("MapLyr:ScaleFeats:E001", CString());
    return;
  }
  for (FFeatureCursor cursor(&features_); cursor.Next();) cursor.GetCurrentFeature()->ScaleFeature(context, area);
}

// The layer takes over the feature. With a null context it stays unscaled, without usable pixel
// geometry, until a later Prepare or ScaleFeatures.
void ROroLayer::AddFeature(ROroContext* context, ROroFeature* feature) {
  if (!feature) return;
  features_.Append(feature);
  if (context) feature->ScaleFeature(context, context->GetGridRect());
}

// A feature put at the head is drawn first, so those after it can paint over it. Nothing is scaled
// here.
void ROroLayer::InsertFeature(ROroFeature* feature, BOOL atHead) {
  if (!feature) return;
  if (atHead) {
    features_.Prepend(feature);
  } else {
    features_.Append(feature);
  }
}

// Hands the feature back to the caller, who owns it from then on. It leaves the sharing lists
// first, so none of them points to a feature the caller may delete. A feature this layer doesn't
// hold gives null and changes nothing.
ROroFeature* ROroLayer::TakeFeature(ROroFeature* feature) {
  if (!feature || !features_.FindFeature(feature)) return nullptr;
  selection_.RemoveElement(feature);
  highlight_.RemoveElement(feature);
  addedFeatures_.RemoveElement(feature);
  features_.TakeElement(feature);
  return feature;
}

// The main list holds the feature and the second list only refers to it, which is why TakeFeature
// and RemoveAllFeatures clear both.
void ROroLayer::AddFeatureToBoth(ROroFeature* feature) {
  if (!feature) return;
  features_.Append(feature);
  addedFeatures_.Append(feature);
}

void ROroLayer::RemoveAllFeatures(BOOL refresh) {
  // The lists that share the features go first.
  selection_.RemoveAllPlain();
  addedFeatures_.RemoveAllPlain();
  ClearTransients(FALSE);
  features_.RemoveAll();
  if (refresh) {
    // Repaints the layer's dialog only if one is open and showing this layer; otherwise
    // GetLayerWindow returns null.
    if (CWnd* window = GetLayerWindow(-1)) InvalidateRect(window->GetSafeHwnd(), nullptr, TRUE);
  }
}

// Returns how many features were highlighted, not whether a transient existed. The selection isn't
// touched.
int ROroLayer::ClearTransients(BOOL keepHitFeature) {
  transient_.reset();
  transientBitmap_.Reset();
  const int removed = static_cast<int>(highlight_.GetCount());
  highlight_.RemoveAllPlain();
  if (!keepHitFeature) hitFeature_ = nullptr;
  return removed;
}

void ROroLayer::SetTransientFeature(ROroFeature* feature) {
  // Resetting the owner to the pointer it already holds would delete the feature and keep a
  // dangling pointer, so the same feature returns early.
  if (transient_.get() == feature) return;
  transient_.reset(feature);
}

BOOL ROroLayer::ReplaceTransientFeature(ROroFeature* feature) {
  // Compared before the change, since afterwards the two pointers are equal.
  const BOOL differs = transient_.get() != feature;
  SetTransientFeature(feature);
  return differs;
}

BOOL ROroLayer::DeleteTransientFeature() {
  const BOOL had = transient_ != nullptr;
  transient_.reset();
  return had;
}

void ROroLayer::ClearSelection(ROroContext* context) {
  selection_.RemoveAllPlain();
  RedrawWindowSelections(context);
}

// A null context stops the whole call, not just the redraw. A null feature with clearFirst set
// empties the selection. A feature being selected leaves the highlight, so it isn't shown in both
// ways.
void ROroLayer::SelectFeature(ROroContext* context, ROroFeature* feature, BOOL clearFirst) {
  if (!context) return;
  if (clearFirst) selection_.RemoveAllPlain();
  if (feature) {
    highlight_.RemoveElement(feature);
    selection_.Append(feature);
  }
  RedrawWindowSelections(context);
}

void ROroLayer::RedrawWindowSelections(ROroContext* context) const {
  // The redraw needs a map window with a live handle and a context with a DC; if one of them is
  // lacking, the selection has still changed but nothing is painted.
  auto* window = context ? dynamic_cast<ROroWindow*>(context->GetWindow()) : nullptr;
  if (window && window->GetSafeHwnd() && context->GetDC()) window->RedrawSelections(context->GetDC());
}

// Removing the feature before adding it keeps a single entry for it. One that wasn't selected
// becomes selected, and no redraw follows.
void ROroLayer::MoveToSelectionHead(ROroFeature* feature) {
  if (!feature) return;
  selection_.RemoveElement(feature);
  selection_.AddHeadIfSet(feature);
}

// The feature leaves the highlight whichever way the toggle goes. The same pointer is returned in
// both cases, so the result doesn't tell whether it is now selected.
ROroFeature* ROroLayer::ToggleSelection(ROroFeature* feature) {
  if (!feature) return nullptr;
  highlight_.RemoveElement(feature);
  if (selection_.FindFeature(feature)) {
    selection_.RemoveElement(feature);
  } else {
    selection_.Append(feature);
  }
  return feature;
}

// Returns TRUE only if the highlight changed, so a caller can avoid needless repaints. Null asks
// for an empty highlight, which gives FALSE if it was empty already.
BOOL ROroLayer::SetHighlight(ROroFeature* feature) {
  FFeatureList wanted;
  if (feature) wanted.Append(feature);
  if (highlight_.HoldsSameFeatures(wanted)) return FALSE;
  highlight_.RemoveAllPlain();
  if (feature) highlight_.Append(feature);
  return TRUE;
}

BOOL ROroLayer::SetHighlightList(const FFeatureList& features) {
  if (highlight_.HoldsSameFeatures(features)) return FALSE;
  highlight_.RemoveAllPlain();
  ForEachFeature(features, [&](ROroFeature* feature) { highlight_.Append(feature); });
  return TRUE;
}

// Highlights what lies between the first highlighted feature and the given one. With pixel
// rectangles (0, 0, 10, 10) and (40, 0, 50, 10) the band is (0, 0, 50, 10), and a feature at (20,
// 5, 30, 15) overlaps it and joins.
BOOL ROroLayer::ExtendHighlight(ROroFeature* feature) {
  FFeatureList before;
  for (FFeatureCursor cursor(&highlight_); cursor.Next();) before.Append(cursor.GetCurrentFeature());
  highlight_.RemoveAllPlain();
  FRect band;
  if (ROroFeature* first = before.GetFeatureAt(0)) {
    // The first feature goes back in at the head, so later calls stretch the band from the same
    // anchor and can shrink it again.
    highlight_.Append(first);
    band = first->GetPixelRect();
  }
  if (feature) {
    // With no anchor, or one that has no pixel rectangle yet, the band is the given feature's own
    // rectangle.
    if (band.IsUndefined()) {
      band = feature->GetPixelRect();
    } else {
      band.Include(feature->GetPixelRect());
    }
  }
  if (!band.IsUndefined()) {
    for (FFeatureCursor cursor(&features_); cursor.Next();) {
      ROroFeature* candidate = cursor.GetCurrentFeature();
      FRect overlap;
      // A feature that was never scaled, or was outside the view, has no pixel rectangle and can't
      // be compared.
      if (candidate->GetPixelRect().IsUndefined() || overlap.SetToIntersection(band, candidate->GetPixelRect()).IsEmpty()) {
        continue;
      }
      // The anchor overlaps its own band and is met again in this walk, so it must not be added
      // twice.
      if (!highlight_.FindFeature(candidate)) highlight_.Append(candidate);
    }
  }
  const BOOL changed = !highlight_.HoldsSameFeatures(before);
  before.RemoveAllPlain();
  return changed;
}

// The mutex covers the making of deferred images as well as the search, so two threads can't both
// run the maker. Where ids repeat, the first image in the list wins.
FSymbolImage* ROroLayer::FindImage(LONG id) const {
  std::lock_guard lock(imagesMutex_);
  MakeDeferredImages();
  for (POSITION pos = images_.GetHeadPosition(); pos;) {
    auto* image = dynamic_cast<FSymbolImage*>(FPointerList::ElementAt(images_.GetNext(pos)));
    if (image && image->GetId() == id) return image;
  }
  return nullptr;
}

void ROroLayer::AddImage(FSymbolImage* image) {
  std::lock_guard lock(imagesMutex_);
  // Deferred images are made first so that they keep their place ahead of the one appended now.
  MakeDeferredImages();
  if (image) images_.AddTailIfSet(image);
}

// An image put at the head is found before a deferred one with the same id, and so takes its place
// in FindImage.
void ROroLayer::PrependImage(FSymbolImage* image) {
  std::lock_guard lock(imagesMutex_);
  MakeDeferredImages();
  if (image) images_.AddHeadIfSet(image);
}

// The image leaves the list and belongs to the caller; an empty list gives null.
FSymbolImage* ROroLayer::PopImage() {
  std::lock_guard lock(imagesMutex_);
  MakeDeferredImages();
  return dynamic_cast<FSymbolImage*>(images_.TakeHead());
}

// Discards the images held so far and stores the maker without running it, so the cost falls on
// the first call that needs an image.
void ROroLayer::DeferImages(ImageMaker maker) {
  std::lock_guard lock(imagesMutex_);
  while (FObject* old = images_.TakeHead()) delete old;
  imageMaker_ = std::move(maker);
}

// Takes no lock itself: callers must already hold imagesMutex_, as FindImage, AddImage,
// PrependImage and PopImage do.
void ROroLayer::MakeDeferredImages() const {
  if (!imageMaker_) return;
  const ImageMaker maker = std::move(imageMaker_);
  // The maker is moved out and the member cleared before it runs, so it runs once only, even if it
  // yields no images.
  imageMaker_ = nullptr;
  for (std::unique_ptr<FSymbolImage>& image : maker())
    if (image) images_.AddTailIfSet(image.release());
}

const FChart* ROroLayer::GetChart() const { return window_ ? window_->GetChart() : nullptr; }

FChartTileManager* ROroLayer::GetTileManager() const {
  const FChart* chart = GetChart();
  return chart ? chart->GetTileManager() : nullptr;
}

ROroLayer* ROroLayer::FindSiblingLayer(LONG id) const { return layerList_ ? layerList_->FindLayerById(id) : nullptr; }

// A layer is shown unless the document says otherwise: with no document, or no entry for the id,
// the answer is FALSE.
BOOL ROroLayer::IsHidden(LONG id) const {
  if (flags_ & kLayerNeverHidden) return FALSE;
  const ROroDocument* document = GetActiveMapDocument();
  const FFlagsItem* entry = document ? document->FindLayer(OwnId(id)) : nullptr;
  return entry && (entry->GetFlags() & ROroDocument::kLayerHidden) != 0;
}

// The active layer is kept as a name in the settings and compared without regard to case. Unlike a
// hidden check, a missing entry here also means that the question can't be settled by name, so the
// answer is FALSE.
BOOL ROroLayer::IsActive(LONG id) const {
  const ROroDocument* document = GetActiveMapDocument();
  const FFlagsItem* entry = document ? document->FindLayer(OwnId(id)) : nullptr;
  if (!entry) return FALSE;
  return entry->GetDisplayName().CompareNoCase(FStringOption("MAP LAYERS", "Active", CString()).GetValue()) == 0;
}

CWnd* ROroLayer::GetLayerWindow(LONG id) const {
  CWnd* frame = AfxGetMainWnd();
  if (!frame || !frame->GetSafeHwnd()) return nullptr;
  // The frame answers with a window pointer carried in the message result. SendMessage returns
  // only after the window has handled it, so the answer is ready for the next line.
  auto* window = reinterpret_cast<CWnd*>(SendMessage(frame->GetSafeHwnd(), WM_GET_DIALOG_OF_KIND, 1, 0));
  if (!window || !window->GetSafeHwnd()) return nullptr;
  const LRESULT shown = SendMessage(window->GetSafeHwnd(), WM_QUERY_WINDOW_SUBJECT, 0, 0);
  // The dialog may be open for another layer, so it is returned only if the subject it reports is
  // the id asked for.
  return shown == OwnId(id) ? window : nullptr;
}

void ROroLayer::RefreshLayerWindows(std::initializer_list<LONG> ids) const {
  for (const LONG id : ids)
    if (CWnd* window = GetLayerWindow(id)) InvalidateRect(window->GetSafeHwnd(), nullptr, TRUE);
  // The main window is redrawn once, after the loop, even if none of the ids has a window open.
  RedrawMainWindow();
}

// The context must not be null; both font finders check it first. A step outside the table gives
// 0, which FindFontOfSize answers with the shortest font.
LONG ROroLayer::LabelSizeAt(const ROroContext* context) const {
  const ROroDocument* document = GetActiveMapDocument();
  const int step = context->GetScaleStep();
  if (!document || step < 0 || step >= document->GetLabelHeights().GetCount()) return 0;
  return document->GetLabelHeights().GetValueAt(step);
}

// With heights 14, 8 and 11, size 10 first takes 14 and then the closer 11, while size 20 fits
// none and gives 14. An empty set gives null.
FDrawFont* ROroLayer::FindFontOfSize(const FItemSet& fonts, LONG size) const {
  // The smallest font at least the size tall, whatever the list's order; else the tallest.
  FDrawFont* fit = nullptr;
  FDrawFont* tallest = nullptr;
  for (FFontCursor cursor(&fonts); cursor.Next();) {
    FDrawFont* font = cursor.GetCurrentFont();
    const LONG height = cursor.GetCurrentHeight();
    if (!tallest || height > tallest->GetNormalMetrics().tmHeight) tallest = font;
    if (height >= size && (!fit || height < fit->GetNormalMetrics().tmHeight)) fit = font;
  }
  return fit ? fit : tallest;
}

FDrawFont* ROroLayer::FindLabelFont(ROroContext* context, const FULarge& ratio) {
  if (!context) {
    ReportLogic("MapLyr:FndLblFont:E001", StrJoin(DescribeRatio(ratio), StrDescribeMapLayerFields(*this)));
    return nullptr;
  }
  ROroDocument* document = GetActiveMapDocument();
  if (!document) return nullptr;
  LONG size = LabelSizeAt(context);
  // The size is zoomed before the font is chosen, so the font found is at least as tall as the
  // enlarged text needs.
  if (context->HasGraphicsFlags(4)) size = ratio.Zoom64(size);
  return FindFontOfSize(document->GetLabelFonts(), size);
}

FDrawFont* ROroLayer::FindBoldFont(ROroContext* context, const FULarge& ratio, LONG minimumSize) {
  if (!context) {
    ReportLogic("MapLyr:FndBldFont:E001",
                StrJoin(StrTraceLong(minimumSize), DescribeRatio(ratio), StrDescribeMapLayerFields(*this)));
    return nullptr;
  }
  ROroDocument* document = GetActiveMapDocument();
  if (!document) return nullptr;
  // The minimum is applied before the zoom, so it is enlarged along with the size.
  LONG size = std::max(LabelSizeAt(context), minimumSize);
  if (context->HasGraphicsFlags(4)) size = ratio.Zoom64(size);
  return FindFontOfSize(document->GetBoldFonts(), size);
}

// A minimum of 0 leaves the document's size as it is, and the ratio matters only under graphics
// flag 4.
FDrawFont* ROroLayer::FindFont(ROroContext* context) { return FindBoldFont(context, FULarge(2, 4), 0); }

ROroLayerList::ROroLayerList() {
  // Layers are only referred to, so destroying this list doesn't delete them.
  SetOwnsElements(FALSE);
  GetItem().SetName(StrPluralFromId(kIdsMapLayerWords));
}

// Adding a layer twice keeps one entry. The link back to the list is what FindSiblingLayer
// searches through.
void ROroLayerList::AddLayer(ROroLayer* layer) {
  if (!layer) return;
  AddUnique(layer);
  layer->SetLayerList(this);
}

ROroLayer* ROroLayerList::FindLayerById(LONG id) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* layer = static_cast<ROroLayer*>(FPointerList::ElementAt(GetNext(pos)));
    if (layer && layer->GetId() == id) return layer;
  }
  return nullptr;
}

// The cursor begins at the layer with the given id. An id of -1 or a null list gives it no
// starting layer, and so does an id that isn't found.
ROroLayerCursor::ROroLayerCursor(const ROroLayerList* list, LONG id)
    : FConstantCursor(const_cast<ROroLayerList*>(list), id == -1 || !list ? nullptr : list->FindLayerById(id)) {}

ROroLayer* ROroLayerCursor::GetCurrentLayer() const { return static_cast<ROroLayer*>(GetCurrent()); }

// Gives -1 when the cursor stands on no layer, the same value the constructor reads as no
// particular layer.
LONG ROroLayerCursor::GetCurrentId() const {
  const ROroLayer* layer = GetCurrentLayer();
  return layer ? layer->GetId() : -1;
}

CString ROroLayerCursor::GetDisplayName() const {
  const ROroLayer* layer = GetCurrentLayer();
  return layer ? layer->GetDisplayName() : CString();
}
