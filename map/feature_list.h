#pragma once
// FFeatureList: a list of map features that does not own them (a layer's selection and
// highlight share the features of its owning FFeatureOblist), with the tree walks and hit tests
// the layers use. Hit tests compare squared pixel distances; ties go to the feature met first.
#include "foundation/list_cursor.h"
#include "foundation/point.h"
#include "geo/grid_entity.h"
#include "geo/grid_rect.h"

class FRect;
class ROroContext;
class ROroFeature;

class FFeatureList : public FGridList {
 public:
  FFeatureList();

  void Append(ROroFeature* feature);
  ROroFeature* GetFeatureAt(int index) const;
  ROroFeature* FindFeature(const ROroFeature* feature) const;
  // With deep, also a feature anywhere in the trees of the list.
  ROroFeature* FindInTrees(const ROroFeature* feature, BOOL deep) const;
  ROroFeature* FindLinkedObject(const void* object) const;

  // The nearest feature at any depth, sharing the best distance with the caller's other lists.
  ROroFeature* HitTest(LONG& best, const FPoint& pixel) const;
  // The list's feature whose tree holds the nearest hit.
  ROroFeature* HitTestTopLevel(const FPoint& pixel) const;
  // The nearest of the list's own features; children are not searched.
  ROroFeature* HitTestFlat(const FPoint& pixel) const;

  // Every feature scaled for the context's grid rectangle; with abortable, stops when the pass
  // is to be abandoned; a given rectangle grows by each feature's pixel rectangle.
  void ScaleFeatures(ROroContext* context, BOOL abortable, FRect* grown);
  // With abortable, the abort check's result (drawing stops there), else 0.
  int DrawFeatures(ROroContext* context, BOOL abortable);
  // The window origin moved by a non-zero offset while the features draw.
  void DrawSelected(ROroContext* context, const FPoint& offset);
  // 0 and nothing pushed for an empty list; else drawn with flag 2 pushed, 1.
  int DrawHighlighted(ROroContext* context, const FPoint& offset) const;
  void DrawShading(ROroContext* context);
  void DrawLabelFeatures(ROroContext* context);
  BOOL MoveToPixel(ROroContext* context, const FPoint& pixel);
  // Each feature's linked items (with deep, of its whole tree), not owned by the list given.
  void CollectLinkedItems(FPointerList& items, BOOL deep) const;
  // The union of the features' bounds; undefined for an empty list.
  FGridRect GetBounds() const;
  // Every feature of the list, and with descendants each one's tree, taken out of this list.
  void RemoveFeatures(const FFeatureList& features, BOOL withDescendants);
  // The same features, compared as sets.
  BOOL HoldsSameFeatures(const FFeatureList& other) const;
};

// The owning form: removing all deletes the features.
class FFeatureOblist : public FFeatureList {
 public:
  FFeatureOblist() { SetOwnsElements(TRUE); }
  ~FFeatureOblist() override { RemoveAll(); }
};

class FFeatureCursor : public FConstantCursor {
 public:
  explicit FFeatureCursor(const FFeatureList* list);
  ROroFeature* GetCurrentFeature() const;
};

// Each feature of the list in order.
template <class Visit>
void ForEachFeature(const FFeatureList& list, Visit visit) {
  for (FFeatureCursor cursor(&list); cursor.Next();) {
    if (ROroFeature* feature = cursor.GetCurrentFeature()) visit(feature);
  }
}
