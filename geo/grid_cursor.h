#pragma once
// Selection among grid entities by the scale each is meant for: the chart and tile layers
// pick, for a zoom scale, the entity that fits best. FGridCursor walks a list of entities.
#include "foundation/list_cursor.h"
#include "geo/scale.h"

class FDecRect;
class FGridEntity;
class FPointerList;

class FGridCursor : public FConstantCursor {
 public:
  explicit FGridCursor(FPointerList* list) : FConstantCursor(list) {}

  FGridEntity* GetEntity() const;
  // The entity's scale; off the list the scale 0/1.
  FScale GetCurrentScale() const;
};

// The entity of the smallest scale value, the first of equal ones; none for an empty list.
FGridEntity* FindSmallestScaleEntity(FPointerList& list);
// Of the entities whose value v has v x 1.125 >= the scale's, the one of the smallest v.
FGridEntity* FindEntityAtOrAboveScale(FPointerList& list, const FScale& scale);
// Of the entities whose value is at most the scale's, the one of the largest; the smallest
// scale's entity when there is none.
FGridEntity* FindEntityAtOrBelowScale(FPointerList& list, const FScale& scale);
// Some entity reaches into the area; the walk stops at the first.
BOOL AnyGridEntityIntersects(FPointerList& list, const FDecRect& area);
