#pragma once
// ROroLayer: one plane of a map window's picture. It owns its features, keeps which are
// selected and which are highlighted under the pointer (both lists share the features), owns
// its symbol strip and images, and carries the lock that keeps a drawing thread and the
// user-interface thread off the same layer (an operating-system mutex only in a window with a
// drawing thread; elsewhere locking succeeds at once).
//
// Layer flags: 0x20000000 base group, 0x10000000 fixed group, 0x80000000 never hidden.
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/list_cursor.h"
#include "foundation/mutex_lock.h"
#include "foundation/ularge.h"
#include "map/feature_list.h"
#include "map/symbols_bitmap.h"

class CObject;
class CWnd;
class FChart;
class FChartTileManager;
class FDrawFont;
class FGeoPoint;
class FIndexRange;
class FItemSet;
class FSymbolImage;
class ROroContext;
class ROroFeature;
class ROroLayerList;
class ROroWindow;

constexpr DWORD kLayerNeverHidden = 0x80000000u;

class ROroLayer : public FItem {
 public:
  ROroLayer(ROroWindow* window, LONG stringId, int stripResourceId);
  ~ROroLayer() override;
  ROroLayer(const ROroLayer&) = delete;
  ROroLayer& operator=(const ROroLayer&) = delete;

  // --- The layer's virtual operations.
  // The strip's cell for the context, transients cleared, every feature scaled, no strip left
  // on the context.
  virtual void Prepare(ROroContext* context);
  // Every feature drawn with the layer's strip as the context's only strip, masks released
  // and the strip stack emptied afterwards; nothing for a hidden layer. A null context is
  // reported.
  virtual int DrawFeatures(ROroContext* context, const FRect& pixels);
  virtual int DrawSelection(ROroContext* context, const FRect& pixels);
  virtual void DrawHighlights(ROroContext* context, const FRect& pixels) { (void)context, (void)pixels; }
  virtual void DrawShading(ROroContext* context, const FRect& pixels);
  // Pointer input (512 moved, 513 left down, 514 left up) for layers that take it. The move's
  // result is or-ed into the window's redraw flags (0x10 refresh the pointer bitmap, 0x20 show
  // it); the down may change the pointer record's point and key state.
  virtual BOOL HandlesMouseMessage(UINT message) const { (void)message; return FALSE; }
  virtual DWORD OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown);
  virtual void OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown);
  virtual int OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown);
  virtual void ResetTransients(ROroContext* context, BOOL keepHitFeature);
  virtual void BuildFeatures() {}
  // Redraw flags: 1 full redraw, 8 selections, 0x10 transients.
  virtual DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data);
  // Offered hints 8, 9 and 10 layer after layer until one takes them.
  virtual BOOL CentreOnFix(const FObject* fix) { (void)fix; return FALSE; }
  virtual BOOL CentreOnObject(const FObject* object) { (void)object; return FALSE; }
  virtual BOOL CentreOnPoint(const FGeoPoint& point) { (void)point; return FALSE; }
  // Hint 10: the chart's waypoint of the record number shown on the map.
  virtual BOOL ShowRecord(LONG recordNumber) { (void)recordNumber; return FALSE; }
  virtual void SetIndexRange(const FIndexRange* range) { (void)range; }
  // Messages 0x8023 (every layer) and 0x8025 (the layer of the wparam).
  virtual void OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam);
  virtual void OnLayerMessage(ROroContext* context, LPARAM lParam);
  virtual FObject* GetImageCache() { return nullptr; }
  // Answered by the backdrop layer; the defaults here.
  virtual LONG GetBackdropMode() const { return 0; }
  virtual BOOL IsBackdropMode(LONG mode) const { (void)mode; return FALSE; }
  virtual FItemList* GetBackdropModes() { return nullptr; }
  virtual FItem* GetBackdropModeOf(LONG mode) { (void)mode; return nullptr; }
  // The bold font for twice the size under graphics flag 4.
  virtual FDrawFont* FindFont(ROroContext* context);
  // The label font of the label height at the context's scale step (zoomed by the ratio under
  // graphics flag 4); null, reported, without a context.
  virtual FDrawFont* FindLabelFont(ROroContext* context, const FULarge& ratio);
  // The same in the bold fonts, at least the minimum size.
  virtual FDrawFont* FindBoldFont(ROroContext* context, const FULarge& ratio, LONG minimumSize);
  virtual FGridRect GetItemBounds(ROroContext* context, const FGridRect& rect) { (void)context; return rect; }

  // --- Features.
  void ScaleFeatures(ROroContext* context, const FGridRect& area);
  void AddFeature(ROroContext* context, ROroFeature* feature);
  void AddFeatureToBoth(ROroFeature* feature);
  // At the head of the feature list when asked, else at its tail; unscaled.
  void InsertFeature(ROroFeature* feature, BOOL atHead);
  // Out of every list and handed to the caller; null when the feature list does not hold it.
  ROroFeature* TakeFeature(ROroFeature* feature);
  // Features, selection, added features and transients gone; with refresh the layer window
  // is asked to refresh.
  void RemoveAllFeatures(BOOL refresh);
  int GetFeatureCount() const { return static_cast<int>(features_.GetCount()); }
  const FFeatureOblist& GetFeatures() const { return features_; }
  const FFeatureList& GetSelection() const { return selection_; }
  const FFeatureList& GetHighlight() const { return highlight_; }

  // --- Transients, selection and highlight.
  // The highlight emptied and the transient feature deleted; the hit feature forgotten unless
  // kept. The number of features taken off the highlight.
  int ClearTransients(BOOL keepHitFeature);
  void SetTransientFeature(ROroFeature* feature);
  BOOL ReplaceTransientFeature(ROroFeature* feature);
  BOOL DeleteTransientFeature();
  // The transient feature handed to the caller; the slot is empty afterwards.
  ROroFeature* TakeTransientFeature() { return transient_.release(); }
  ROroFeature* GetTransientFeature() const { return transient_.get(); }
  void SetHitFeature(ROroFeature* feature) { hitFeature_ = feature; }
  BOOL IsHitFeature(const ROroFeature* feature) const { return hitFeature_ == feature; }
  // Emptied; a map window's context has the window redraw the selections.
  void ClearSelection(ROroContext* context);
  // Taken off the highlight and appended to the selection (after clearing it when asked); the
  // window redraws the selections.
  void SelectFeature(ROroContext* context, ROroFeature* feature, BOOL clearFirst);
  ROroFeature* ToggleSelection(ROroFeature* feature);
  // First in the selection (added when it was not there).
  void MoveToSelectionHead(ROroFeature* feature);
  // The highlight holds exactly the feature (none for null); false when it did already.
  BOOL SetHighlight(ROroFeature* feature);
  // The highlight holds exactly the list's features; false when it did already.
  BOOL SetHighlightList(const FFeatureList& features);
  // The band from the first highlighted feature over the feature's rectangle; every feature
  // meeting it highlighted. True when the highlight changed.
  BOOL ExtendHighlight(ROroFeature* feature);

  // --- Images and the strip.
  // Images whose making waits (DeferImages) are made before any of these looks at the list.
  FSymbolImage* FindImage(LONG id) const;
  void AddImage(FSymbolImage* image);
  void PrependImage(FSymbolImage* image);
  FSymbolImage* PopImage();
  // Every image deleted; the maker's images take their place when the list is next looked at,
  // on whichever thread that is, behind the images' own lock. A layer whose features draw no
  // symbol at first never pays for making them.
  using ImageMaker = std::function<std::vector<std::unique_ptr<FSymbolImage>>()>;
  void DeferImages(ImageMaker maker);
  FSymbolsBitmap& GetSymbolsBitmap() { return symbols_; }

  // --- Where the layer stands.
  ROroWindow* GetWindow() const { return window_; }
  // The window's chart, and that chart's tiles; null without either.
  const FChart* GetChart() const;
  FChartTileManager* GetTileManager() const;
  ROroLayerList* GetLayerList() const { return layerList_; }
  void SetLayerList(ROroLayerList* list) { layerList_ = list; }
  ROroLayer* FindSiblingLayer(LONG id) const;
  DWORD GetLayerFlags() const { return flags_; }
  void SetLayerFlags(DWORD flags) { flags_ = flags; }
  FMutex& GetMutex() { return mutex_; }
  // Id -1: the layer's own. Never hidden under flag 0x80000000; else the document's table
  // decides (no entry: shown).
  BOOL IsHidden(LONG id) const;
  // The table's entry for the id is named as "MAP LAYERS,Active", case ignored.
  BOOL IsActive(LONG id) const;
  // The main frame's layer window, when it shows the layer of the id; else null.
  CWnd* GetLayerWindow(LONG id) const;
  // The layer window of the id (when it shows that layer) refreshed, then the main window and
  // its children redrawn at once (RedrawMainWindow).
  void RefreshLayerWindow(LONG id) const { RefreshLayerWindows({id}); }
  // The same for several ids with one redraw of the main window.
  void RefreshLayerWindows(std::initializer_list<LONG> ids) const;
  FObject* GetAttachedObject() const { return attached_.get(); }
  void SetAttachedObject(FObject* object) { attached_.reset(object); }
  DWORD GetDerivedWord() const { return derivedWord_; }
  void SetDerivedWord(DWORD word) { derivedWord_ = word; }
  FBitmap& GetTransientBitmap() { return transientBitmap_; }

 private:
  // The lists' item for the id, own id for -1.
  LONG OwnId(LONG id) const { return id == -1 ? GetId() : id; }
  // When the context belongs to a map window, that window redraws the selections on its DC.
  void RedrawWindowSelections(ROroContext* context) const;
  // The list drawn (selected) with the layer's strip as the context's only one.
  void DrawList(ROroContext* context, const FRect& pixels, const FFeatureList& list, BOOL selected, const char* site);
  FDrawFont* FindFontOfSize(const FItemSet& fonts, LONG size) const;
  // The deferred images made and appended, with imagesMutex_ held.
  void MakeDeferredImages() const;
  LONG LabelSizeAt(const ROroContext* context) const;

  DWORD flags_ = 0;
  std::unique_ptr<FObject> attached_;
  ROroWindow* window_;
  ROroLayerList* layerList_ = nullptr;
  FMutex mutex_;
  FFeatureOblist features_;
  FFeatureList selection_;
  FFeatureList highlight_;
  FFeatureList addedFeatures_;
  FSymbolsBitmap symbols_;
  mutable std::mutex imagesMutex_;
  mutable FItemList images_;
  mutable ImageMaker imageMaker_;
  std::unique_ptr<ROroFeature> transient_;
  FBitmap transientBitmap_;
  DWORD derivedWord_ = 0;
  ROroFeature* hitFeature_ = nullptr;
};

// The layers of a window in drawing order, named "map layers"; not owning.
class ROroLayerList : public FItemList {
 public:
  ROroLayerList();
  // Appended once; the layer learns its list.
  void AddLayer(ROroLayer* layer);
  ROroLayer* FindLayerById(LONG id) const;
};

// The owning form: removing all deletes the layers.
class ROroLayerOblist : public ROroLayerList {
 public:
  ROroLayerOblist() { SetOwnsElements(TRUE); }
  ~ROroLayerOblist() override { RemoveAll(); }
};

class ROroLayerCursor : public FConstantCursor {
 public:
  // On the first layer of the id; -1: before the first layer.
  ROroLayerCursor(const ROroLayerList* list, LONG id);
  ROroLayer* GetCurrentLayer() const;
  LONG GetCurrentId() const;
  CString GetDisplayName() const;
};
