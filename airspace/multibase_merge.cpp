// A multibase zone (one of several bases) handed out to the zones it adjoins: each zone of the
// airspace whose base the multibase zone spans absorbs the pieces of its outline that adjoin
// it. When nothing is left over the multibase zone is merged and drawn apart.
#include <memory>

#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_zone.h"
#include "airspace/string_ids.h"
#include "shapes/entity_list.h"
#include "foundation/import_status.h"
#include "geo/dec_polyline.h"
#include "messages/message.h"

namespace {

void OfferPieces(FDrawingEntity* entity, const FAirspaceZone* multibase, FPointerList& pieces, FImportStatus& status) {
  if (!entity || entity == multibase || pieces.IsEmpty()) return;
  if (auto* zone = dynamic_cast<FAirspaceZone*>(entity); zone && zone->GetEntityKind() == 3)
    zone->MergeLevelPieces(multibase, pieces, status);
  for (FEntityCursor child(const_cast<FEntityOblist*>(&entity->GetChildList())); child.Next();)
    OfferPieces(child.GetEntity(), multibase, pieces, status);
}

}  // namespace

int FAirspaceZone::MergeMultibase(FAirspace* airspace, FImportStatus& status) {
  if (!IsMultibase() || !airspace) return 0;
  FPointerList pieces;
  pieces.SetOwnsElements(TRUE);
  pieces.Add(new FGridPolygon(GetOutlinePolygon()));
  for (FAirspaceCursor cursor(airspace->GetEntities()); cursor.NextAirspaceEntity() && !pieces.IsEmpty();)
    OfferPieces(cursor.GetCurrentEntity(), this, pieces, status);
  if (pieces.IsEmpty()) {
    SetFlags(GetFlags() | kFlagMerged);
    return 1;
  }
  status.AddWarning(FMessage::WithArgument(kIdsMultibaseIncomplete, GetQualifiedName()).GetText());
  return 0;
}
