#pragma once
// ROroFeature: one drawable thing of a map layer. Its position is a grid point; its pixel
// position and rectangle are worked out by ScaleFeature for one map context and then read,
// unchanged, by every drawing, hit test and highlight until the next scaling. Features form
// trees: the base operations pass each call to the children, so a composite needs no code.
//
// The feature stands for a linked item (a waypoint, an entity, itself) and may keep a second
// linked object and a number its owner gives it.
#include <atomic>
#include <mutex>

#include "foundation/rect.h"
#include "geo/grid_entity.h"
#include "geo/grid_point.h"
#include "map/feature_list.h"
#include "geo/waypoint.h"

class FCommandList;
class FDrawingEntity;
class FRegion;
class FSymbolFeature;
class ROroContext;
class ROroLayer;

// Context flag: scale and draw features outside the view too.
constexpr DWORD kContextDrawAll = 0x20000;
// Context flag: drawing a highlight.
constexpr DWORD kContextHighlighted = 2;

class ROroFeature : public FGridEntity {
 public:
  // Named after the layer ("User F000001"), unnamed without one.
  ROroFeature(ROroLayer* layer, const FGridPoint& position, FObject* owner);
  // The source's id, name, layer, geometry and links; a source that stood for itself gives a
  // copy that stands for itself. Null: linked to itself, no layer.
  explicit ROroFeature(const ROroFeature* source);
  ~ROroFeature() override = default;

  // --- The feature's own virtual operations.
  FGridPoint GetPosition() const override { return position_; }
  virtual CString GetLabelText() const { return CString(); }
  // The linked item's display name; empty without one.
  virtual CString GetCaption() const;
  // The grid rectangle of the pixel rectangle through the layer's window; undefined without.
  FGridRect GetBounds() const override;
  virtual void ScaleFeature(ROroContext* context, const FGridRect& area);
  virtual void Draw(ROroContext* context, const FRect& pixels);
  virtual void DrawSelected(ROroContext* context, const FRect& pixels);
  virtual void DrawHighlighted(ROroContext* context) { (void)context; }
  virtual int DrawShading(ROroContext* context, const FRect& pixels);
  virtual BOOL IsInView(ROroContext* context) const;
  // 0 at the pixel position, the squared distance inside the pixel rectangle (right and bottom
  // edges outside), -1 elsewhere or while the position is undefined.
  virtual LONG HitDistance(const FPoint& pixel) const;
  // The same rule for a position and rectangle held outside a feature.
  static LONG HitDistanceFor(const FPoint& position, const FRect& rect, const FPoint& pixel);
  const FPoint& GetPixelPosition() const { return pixelPosition_; }
  const FRect& GetPixelRect() const { return pixelRect_; }
  virtual BOOL IsShown(ROroContext* context) const { (void)context; return TRUE; }
  virtual BOOL IsPassive() const { return FALSE; }
  virtual LONG GetSymbolId() const { return 0; }
  // flags = (flags & ~mask) | (value & mask); 0.
  virtual int SetFeatureFlags(DWORD value, DWORD mask);
  DWORD GetFeatureFlags() const { return featureFlags_; }
  virtual LONG GetLineWidth(ROroContext* context) const { (void)context; return 3; }
  // The drawing-entity family's operations; nothing here.
  virtual CString GetEntityText() const { return CString(); }
  virtual CString GetEntityName() const { return CString(); }
  virtual FGridPoint GetStretchPoint() const { return FGridPoint(); }
  virtual FCommandList* GetCommandList() const { return nullptr; }
  virtual FDrawingEntity* GetDrawingEntity() const { return nullptr; }
  // Whether what the feature shows is hidden; its passes then leave it out.
  virtual BOOL IsHidden() const { return FALSE; }
  virtual void DrawDecoration(ROroContext* context, const FRect& pixels) { (void)context, (void)pixels; }
  virtual void DrawFlagged(ROroContext* context) { (void)context; }
  virtual void DrawSpare(ROroContext* context) { (void)context; }
  virtual int DrawSilhouette(ROroContext* context) { (void)context; return 0; }
  virtual void DrawOutline(ROroContext* context) { (void)context; }
  virtual void DrawHatching(ROroContext* context) { (void)context; }
  virtual void DrawFill(ROroContext* context) { (void)context; }
  virtual void DrawLines(ROroContext* context, FCommandList* commands) { (void)context, (void)commands; }
  virtual FRegion* MakeClipRegion(ROroContext* context) { (void)context; return nullptr; }
  // The area to repaint after following a moving source; undefined here.
  virtual FRect RefreshPosition(ROroContext* context) { (void)context; return FRect(); }
  // False when the point is undefined or the position already; the pixel geometry follows.
  virtual BOOL MoveTo(ROroContext* context, const FGridPoint& point);
  // The feature's pixel position (the rectangle's centre when undefined) lands on the pointer.
  virtual BOOL MoveToPixel(ROroContext* context, const FPoint& pixel);
  virtual LONG StretchTo(ROroContext* context, const FPoint& pixel) { (void)context, (void)pixel; return 0; }
  FItem* GetLinkedItem() const { return linkedItem_; }
  void* GetLinkedObject() const { return linkedObject_; }
  void SetLinks(FItem* item, void* object, LONG number);
  LONG GetLinkNumber() const { return linkNumber_; }
  virtual int ClearLinks();
  virtual void CollectFeaturesWithId(FFeatureList& list, LONG id);
  // The OR of the children's answers.
  virtual BOOL CollectFeaturesOfEntity(FFeatureList& list, const FGridEntity* entity, BOOL withParts);
  virtual void CollectFeaturesInCircle(FFeatureList& list, const FGridPoint& centre, const FGridPoint& edge,
                                       BOOL unique) {
    (void)list, (void)centre, (void)edge, (void)unique;
  }
  // Appended (a null child is not) and, with a context, scaled for its grid rectangle.
  virtual void AddChildFeature(ROroContext* context, ROroFeature* child);
  virtual FSymbolFeature* GetAnchorSymbol() const { return nullptr; }
  // The waypoint the feature stands for; an empty one here.
  virtual FWaypoint GetWaypoint() const { return FWaypoint(); }

  // One trace line headed "feature": the feature, its child list, the size of its tree, its
  // linked item, linked object and link number. The detail comes back.
  CString Dump(const CString& detail) override;
  CString AddDetail(const CString& detail) { return Dump(detail); }

  // --- Not virtual.
  ROroLayer* GetLayer() const { return layer_; }
  // A number no other feature of the run has: a message posted about the feature carries it
  // beside the address, which a feature built later may take.
  DWORD GetSerial() const { return serial_; }
  void AppendChild(ROroFeature* child);
  const FFeatureOblist& GetChildFeatures() const {
    ProvideChildren();
    return children_;
  }
  // In the layer's selection; with deep, or any feature of the tree.
  BOOL IsSelected(BOOL deep) const;
  void CollectDescendants(FFeatureList& list) const;
  // The linked item (when there is one) appended; with deep, those of the whole tree.
  void CollectLinkedItems(FPointerList& items, BOOL deep) const;
  ROroFeature* FindInTree(const ROroFeature* feature);
  ROroFeature* FindLinkedObject(const void* object);
  int CountFeatures() const;
  // Children first, then the feature itself; only a strictly nearer hit replaces the best.
  ROroFeature* HitTestTree(LONG& best, const FPoint& pixel);
  // The name and list name of a feature built as the source's sibling would have (the number
  // is the layer's feature count then).
  void NameAfter(const ROroFeature& source);

 protected:
  static DWORD NextSerial();
  void SetPixelGeometry(const FPoint& position, const FRect& rect) {
    pixelPosition_ = position;
    pixelRect_ = rect;
  }
  void ClearPixelGeometry() { SetPixelGeometry(FPoint(), FRect()); }
  void SetPosition(const FGridPoint& position) { position_ = position; }
  // The layer's next feature number "F000001" for the name and the child list.
  void BuildName();
  // Children made only when first asked for: every reader that would see them (scaling,
  // counting, collecting, finding linked objects, the child list, a trace) makes them first,
  // through MakeDeferredChildren, which calls ChildrenMade once they are in. Readers that
  // find nothing in children never scaled (drawing, hit tests, selection) leave them unmade.
  void DeferChildren() { childrenDeferred_.store(true, std::memory_order_release); }
  void ChildrenMade() { childrenDeferred_.store(false, std::memory_order_release); }
  virtual void MakeDeferredChildren() {}
  // Makes the children once, though a drawing thread and the user-interface thread may both ask
  // first. The maker appends with AppendDeferredChild: AppendChild would ask for them again.
  template <class Make>
  void MakeChildrenOnce(std::once_flag& once, Make make) {
    std::call_once(once, [&] {
      make();
      ChildrenMade();
    });
  }
  // A child made late, named as it would have been when built with this feature.
  void AppendDeferredChild(ROroFeature* child) {
    children_.Append(child);
    child->NameAfter(*this);
  }
  // Still unmade: nothing below was scaled, so a drawing finds nothing there. A drawing thread
  // asks this instead of reading a list another thread may be making.
  BOOL ChildrenDeferred() const { return childrenDeferred_.load(std::memory_order_acquire); }
  void ProvideChildren() const {
    if (childrenDeferred_.load(std::memory_order_acquire)) const_cast<ROroFeature*>(this)->MakeDeferredChildren();
  }

  ROroLayer* layer_ = nullptr;
  const DWORD serial_ = NextSerial();
  FGridPoint position_;
  FFeatureOblist children_;
  FPoint pixelPosition_;
  FRect pixelRect_;
  FItem* linkedItem_ = nullptr;
  void* linkedObject_ = nullptr;
  LONG linkNumber_ = 0;
  DWORD featureFlags_ = 0;
  std::atomic<bool> childrenDeferred_{false};
};
