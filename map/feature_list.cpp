/*
 * Searches, hit-tests, scales and draws a list of map features in list order, leaving the work on
 * a single feature to the feature itself. Most methods go through ForEachFeature, which skips null
 * elements and cannot stop early, so the searches test a captured result to ignore later features.
 * Scaling and drawing step through positions instead, because they may have to return between two
 * features when the context reports an abort. Whatever a drawing method pushes on the context is
 * popped again before it returns.
 */
#include "map/feature_list.h"

#include "foundation/rect.h"
#include "graphics/oro_context.h"
#include "map/oro_feature.h"
#include "map/string_ids.h"
#include "messages/str_build.h"

namespace {

// The window origin moved by a non-zero offset for the life of the object.
class OffsetOrigin {
 public:
  // A zero offset stores a null context, so the destructor pops exactly when the constructor
  // pushed.
  OffsetOrigin(ROroContext* context, const FPoint& offset)
      : context_(offset.x != 0 || offset.y != 0 ? context : nullptr) {
    if (context_) context_->PushWindowOrigin(offset);
  }
  ~OffsetOrigin() {
    if (context_) context_->PopWindowOrigin();
  }
  // A copy would pop the same origin a second time.
  OffsetOrigin(const OffsetOrigin&) = delete;
  OffsetOrigin& operator=(const OffsetOrigin&) = delete;

 private:
  ROroContext* context_;
};

}  // namespace

// The static is filled when the first list is built, so string loading must work by then; later
// lists reuse that text.
FFeatureList::FFeatureList() {
  // Every feature has a list: the word is looked up once.
  static const CString word = StrLoad(kIdsFeatureWord);
  GetItem().SetName(word);
}

void FFeatureList::Append(ROroFeature* feature) {
  if (feature) AddTail(feature);
}

ROroFeature* FFeatureList::GetFeatureAt(int index) const { return static_cast<ROroFeature*>(GetAtOrNull(index)); }

ROroFeature* FFeatureList::FindFeature(const ROroFeature* feature) const {
  return feature ? static_cast<ROroFeature*>(FindElement(feature)) : nullptr;
}

// The list's own elements are tried before any tree is walked. After that the first tree holding
// the feature wins.
ROroFeature* FFeatureList::FindInTrees(const ROroFeature* feature, BOOL deep) const {
  if (ROroFeature* found = FindFeature(feature)) return found;
  if (!deep || !feature) return nullptr;
  ROroFeature* found = nullptr;
  ForEachFeature(*this, [&](ROroFeature* f) {
    if (!found) found = f->FindInTree(feature);
  });
  return found;
}

ROroFeature* FFeatureList::FindLinkedObject(const void* object) const {
  ROroFeature* found = nullptr;
  ForEachFeature(*this, [&](ROroFeature* f) {
    if (!found) found = f->FindLinkedObject(object);
  });
  return found;
}

// Each hit overwrites the previous one, so this relies on HitTestTree to return a feature only
// when it improves on best, and to update best then. A passive feature is skipped together with
// its tree.
ROroFeature* FFeatureList::HitTest(LONG& best, const FPoint& pixel) const {
  ROroFeature* result = nullptr;
  ForEachFeature(*this, [&](ROroFeature* f) {
    if (f->IsPassive()) return;
    if (ROroFeature* hit = f->HitTestTree(best, pixel)) result = hit;
  });
  return result;
}

// The search is the same, but the list's own feature is kept instead of the descendant that was
// hit, and best starts at -1, meaning no hit yet.
ROroFeature* FFeatureList::HitTestTopLevel(const FPoint& pixel) const {
  LONG best = -1;
  ROroFeature* result = nullptr;
  ForEachFeature(*this, [&](ROroFeature* f) {
    if (f->IsPassive()) return;
    if (f->HitTestTree(best, pixel)) result = f;
  });
  return result;
}

ROroFeature* FFeatureList::HitTestFlat(const FPoint& pixel) const {
  LONG best = -1;
  ROroFeature* result = nullptr;
  ForEachFeature(*this, [&](ROroFeature* f) {
    if (f->IsPassive()) return;
    const LONG distance = f->HitDistance(pixel);
    // A negative distance is a miss, and a negative best means nothing was found so far. Distances
    // -1, 9, 4, 4 select the third feature: 9 is taken first, 4 beats it, and the second 4 is not
    // smaller.
    if (distance >= 0 && (distance < best || best < 0)) {
      best = distance;
      result = f;
    }
  });
  return result;
}

// On an abort the features already scaled stay scaled, and grown covers only those.
void FFeatureList::ScaleFeatures(ROroContext* context, BOOL abortable, FRect* grown) {
  if (!context) return;
  const FGridRect area = context->GetGridRect();
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* feature = static_cast<ROroFeature*>(ElementAt(GetNext(pos)));
    if (abortable && context->CheckAbort()) return;
    feature->ScaleFeature(context, area);
    if (grown && !feature->GetPixelRect().IsUndefined()) {
      // The first defined rectangle is copied, since there is nothing yet to extend.
      if (grown->IsUndefined()) {
        *grown = feature->GetPixelRect();
      } else {
        grown->Include(feature->GetPixelRect());
      }
    }
  }
}

int FFeatureList::DrawFeatures(ROroContext* context, BOOL abortable) {
  if (!context) return 0;
  const FRect pixels = context->GetPixelRect();
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* feature = static_cast<ROroFeature*>(ElementAt(GetNext(pos)));
    if (abortable && context->CheckAbort()) return 1;
    feature->Draw(context, pixels);
  }
  return 0;
}

void FFeatureList::DrawSelected(ROroContext* context, const FPoint& offset) {
  if (!context) return;
  // Moved before the pixel rectangle is read, and restored when the method returns.
  const OffsetOrigin origin(context, offset);
  const FRect pixels = context->GetPixelRect();
  ForEachFeature(*this, [&](ROroFeature* f) { f->DrawSelected(context, pixels); });
}

// The flags are popped explicitly and the origin afterwards by the destructor, the reverse of the
// order in which they were pushed.
int FFeatureList::DrawHighlighted(ROroContext* context, const FPoint& offset) const {
  if (!context || IsEmpty()) return 0;
  const OffsetOrigin origin(context, offset);
  context->PushModifiedFlags(kContextHighlighted, 0);
  ForEachFeature(*this, [&](ROroFeature* f) { f->DrawHighlighted(context); });
  context->PopFlags();
  return 1;
}

void FFeatureList::DrawShading(ROroContext* context) {
  if (!context) return;
  const FRect pixels = context->GetPixelRect();
  ForEachFeature(*this, [&](ROroFeature* f) { f->DrawShading(context, pixels); });
}

// The highlight flag is read from the context, so a caller that has pushed it gets the highlighted
// form. Features without label text are left out.
void FFeatureList::DrawLabelFeatures(ROroContext* context) {
  if (!context) return;
  const BOOL highlighted = (context->GetFlags() & kContextHighlighted) != 0;
  ForEachFeature(*this, [&](ROroFeature* f) {
    if (f->GetLabelText().IsEmpty()) return;
    if (highlighted) {
      f->DrawHighlighted(context);
    } else {
      f->Draw(context, FRect());
    }
  });
}

BOOL FFeatureList::MoveToPixel(ROroContext* context, const FPoint& pixel) {
  if (!context) return FALSE;
  BOOL moved = FALSE;
  // The call stands left of the || so that every feature is moved; the other way round, the first
  // success would stop the rest from moving.
  ForEachFeature(*this, [&](ROroFeature* f) { moved = f->MoveToPixel(context, pixel) || moved; });
  return moved;
}

void FFeatureList::CollectLinkedItems(FPointerList& items, BOOL deep) const {
  ForEachFeature(*this, [&](ROroFeature* f) { f->CollectLinkedItems(items, deep); });
}

FGridRect FFeatureList::GetBounds() const {
  FGridRect bounds;
  ForEachFeature(*this, [&](ROroFeature* f) {
    const FGridRect own = f->GetBounds();
    // Features without bounds are ignored, so the result is also undefined when none of them has
    // any.
    if (own.IsUndefined()) return;
    if (bounds.IsUndefined()) {
      bounds = own;
    } else {
      bounds.Include(own);
    }
  });
  return bounds;
}

void FFeatureList::RemoveFeatures(const FFeatureList& features, BOOL withDescendants) {
  ForEachFeature(features, [&](ROroFeature* f) {
    RemoveElement(f);
    if (!withDescendants) return;
    FFeatureList descendants;
    // Descendants come from the feature's own tree, so they are taken out even if the given list
    // does not name them.
    f->CollectDescendants(descendants);
    RemoveList(descendants);
  });
}

// Both directions are needed: {a} against {a, b} passes the first loop and fails the second.
// Repeats and order do not matter, and two empty lists match.
BOOL FFeatureList::HoldsSameFeatures(const FFeatureList& other) const {
  BOOL same = TRUE;
  ForEachFeature(*this, [&](ROroFeature* f) { same = same && other.FindFeature(f) != nullptr; });
  ForEachFeature(other, [&](ROroFeature* f) { same = same && FindFeature(f) != nullptr; });
  return same;
}

// The base cursor is handed a non-const list, so const is cast away here.
FFeatureCursor::FFeatureCursor(const FFeatureList* list) : FConstantCursor(const_cast<FFeatureList*>(list)) {}

// The cast is unchecked: elements put in by any route must be ROroFeature objects.
ROroFeature* FFeatureCursor::GetCurrentFeature() const { return static_cast<ROroFeature*>(GetCurrent()); }
