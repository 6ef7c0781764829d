/*
 * Picks one entity out of a pointer list by its scale value, or tests whether the list has one
 * that reaches into an area. The three selectors differ only in the filter and the order they hand
 * to one shared single-pass search. The result is a pointer to an entity of the list, not a copy.
 */
#include "geo/grid_cursor.h"

#include "geo/grid_entity.h"

// The cast is unchecked, so the cursor is only for lists that hold nothing but FGridEntity
// objects.
FGridEntity* FGridCursor::GetEntity() const { return static_cast<FGridEntity*>(GetCurrent()); }

FScale FGridCursor::GetCurrentScale() const {
  const FGridEntity* entity = GetEntity();
  return entity ? entity->GetScale() : FScale(0, 1);
}

namespace {

// The first entity whose value passes the filter and beats every earlier one by the order.
template <class Filter, class Better>
FGridEntity* FindBest(FPointerList& list, Filter passes, Better better) {
  FGridEntity* best = nullptr;
  double bestValue = 0;
  FGridCursor cursor(&list);
  while (cursor.Next()) {
    const double value = cursor.GetCurrentScale().GetValue();
    if (!passes(value)) continue;
    // Both orders passed in are strict, so a later entity of equal value does not replace the
    // first.
    if (!best || better(value, bestValue)) {
      best = cursor.GetEntity();
      bestValue = value;
    }
  }
  return best;
}

}  // namespace

FGridEntity* FindSmallestScaleEntity(FPointerList& list) {
  return FindBest(list, [](double) { return true; }, [](double v, double best) { return v < best; });
}

FGridEntity* FindEntityAtOrAboveScale(FPointerList& list, const FScale& scale) {
  const double wanted = scale.GetValue();
  // For a wanted 9, an entity of 8 still passes, as 8 × 1.125 = 9, and it then wins over one of
  // 16.
  return FindBest(list, [wanted](double v) { return v * 1.125 >= wanted; },
                  [](double v, double best) { return v < best; });
}

FGridEntity* FindEntityAtOrBelowScale(FPointerList& list, const FScale& scale) {
  const double wanted = scale.GetValue();
  FGridEntity* found = FindBest(list, [wanted](double v) { return v <= wanted; },
                                [](double v, double best) { return v > best; });
  return found ? found : FindSmallestScaleEntity(list);
}

BOOL AnyGridEntityIntersects(FPointerList& list, const FDecRect& area) {
  FGridCursor cursor(&list);
  while (cursor.Next())
    if (cursor.GetEntity()->IntersectsArea(area)) return TRUE;
  return FALSE;
}
