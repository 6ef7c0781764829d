/*
 * Supplies the default behaviour of a grid entity, cuts a label's text to its limit, and searches
 * a list by scale in one pass. Both searches skip elements that are not grid entities.
 */
#include "geo/grid_entity.h"

#include "messages/str_edit.h"
#include "messages/str_units.h"

BOOL FGridEntity::IntersectsArea(const FDecRect&) const { return FALSE; }

void FGridEntity::AddToList(FPointerList& list) { list.Add(this); }

// Children does not own the entity, which must therefore outlive its place in the list.
void FGridEntity::AddChild(FGridEntity* entity) { Children.Add(entity); }

FLabel::FLabel(const FDecPoint& position, const CString& text)
    : position_(position), text_(StrLeft(text, str_units::Offset(text.view(), kMaxLength))) {}

FGridEntity* FGridList::FindForScale(const FScale& scale) const {
  const double wanted = scale.GetValue();
  FGridEntity* below = nullptr;
  FGridEntity* smallest = nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* entity = dynamic_cast<FGridEntity*>(ElementAt(GetNext(pos)));
    if (!entity) continue;
    const double value = entity->GetScale().GetValue();
    // Both candidates are tracked in the same pass. With 8, 16 and 64, a wanted 20 gives 16; a
    // wanted 5 leaves below null, so the smallest, 8, is returned.
    if (value <= wanted && (!below || value > below->GetScale().GetValue())) below = entity;
    if (!smallest || value < smallest->GetScale().GetValue()) smallest = entity;
  }
  return below ? below : smallest;
}

FGridEntity* FGridList::FindForTextScale(const FScale& scale) const {
  const double wanted = scale.GetValue();
  FGridEntity* best = nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* entity = dynamic_cast<FGridEntity*>(ElementAt(GetNext(pos)));
    if (!entity) continue;
    const double value = entity->GetScale().GetValue();
    if (value * 1.125 >= wanted && (!best || value < best->GetScale().GetValue())) best = entity;
  }
  return best;
}
