// The airspace as a collection: adding and deleting entities, the indexes rebuilt after every
// change of the entity set, the hierarchy of zone groups, and the requests passed to the zones.
#include <functional>
#include <new>
#include <set>

#include "airspace/aerodrome_name_key.h"
#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_group.h"
#include "airspace/airspace_reading.h"
#include "airspace/airspace_zone.h"
#include "airspace/import_indexes.h"
#include "airspace/merge_indexes.h"
#include "airspace/string_ids.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "geo/grid_polyline.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "messages/str_edit.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "messages/update_hints.h"

namespace {

// Stored for each zone phrase; differs from the 1 with which trafficKeys_ is constructed.
constexpr DWORD kTrafficKeyValue = 3;

// RebuildIndexes takes nothing from the entity: it holds no controlled zone, is no temporary
// and of no hidden type.
bool LeavesIndexes(FAirspaceEntity* entity) {
  // These tests mirror what RebuildIndexes reads or changes. If it starts to use another property
  // of an entity, that property must be tested here too, or AddEntity will skip a rebuild that is
  // needed.
  if (!entity) return true;
  FPointerList controlled;
  entity->CollectControlled(controlled);
  return controlled.IsEmpty() && !entity->HasType(airspace_types::kTcas) && !entity->HasTypeIn(FHiddenAirTypes());
}

}  // namespace

void FAirspace::ForEachTopLevel(const std::function<void(FAirspaceEntity&)>& visit) const {
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) visit(*cursor.GetCurrentEntity());
}

// Looks up the old entity through whichever index is held, exchanges or appends, then decides
// whether the derived indexes must be made again now, later or not at all.
void FAirspace::AddEntity(FAirspaceEntity* entity, FImportStatus& status) {
  if (!entity) return;
  FDrawingEntity* old = nullptr;
  if (held_) {
    // The new name has to be set before the lookup below; otherwise the second zone of a file
    // would find the first one under the shared name and replace it.
    if (held_->WasAddedByThisReading(entity->GetName())) {
      const CString unique = held_->UnusedVariant(entity->GetName());
      status.AddWarning(FMessage::WithTwoArguments(kIdsZoneNameRepeated, entity->GetName(), unique).GetText());
      entity->SetName(unique);
    }
    old = held_->Find(entity->GetName());
    held_->Replace(old, entity);
  } else if (merging_) {
    old = merging_->Find(entity->GetName());
  } else {
    old = FindEntityByName(entity->GetName());
  }
  // A replaced entity is deleted; the indexes may hold it, so they are made again then too.
  const bool replaces = old != nullptr;
  // Under a merge's indexes, once made again they stay as made while a replacement neither
  // brings nor takes away anything they hold.
  const bool leavesIndexes = merging_ && merging_->IndexesRebuilt() && !entity->IsControlled() &&
                             LeavesIndexes(FAirspaceEntity::From(old)) && LeavesIndexes(entity);
  // Taken while the old entity still exists and merging_ still knows it, as are the LeavesIndexes
  // answers above; the exchange below may delete it.
  const POSITION at = merging_ ? merging_->PositionOf(old) : nullptr;
  // Outside a reading the replaced entity is deleted at once, and deleting null does nothing.
  // During a reading it is kept beside its successor, so that an undone reading can put it back.
  if (!reading_) {
    delete AddOrExchangeEntity(entity, old, status, at);
  } else if (FDrawingEntity* replaced = AddOrExchangeEntity(entity, old, status, at)) {
    reading_->replaced.emplace_back(entity, replaced);
  }
  // The old entity may already be deleted here, so its pointer may serve as an address only.
  if (merging_) merging_->Replace(old, entity);
  // An uncontrolled entity that replaced nothing ends here without a rebuild.
  if (!replaces && !entity->IsControlled()) return;
  if (leavesIndexes) return;
  if (indexesHeld_) {
    indexesStale_ = TRUE;
    return;
  }
  RebuildIndexes();
  // Lets later replacements skip the rebuild. If 200 NOTAMs each replace one and none touches the
  // indexes, the first rebuilds and the other 199 do not.
  if (merging_) merging_->MarkIndexesRebuilt();
}

// The flag is separate from held_: if the import indexes cannot be allocated, AddEntity falls back
// to the slower lookup but rebuilds are still put off. On release one rebuild runs, and only if a
// change asked for it.
void FAirspace::HoldIndexes(BOOL hold) {
  indexesHeld_ = hold;
  held_.reset(hold ? new (std::nothrow) FImportIndexes(GetEntities()) : nullptr);
  if (hold || !indexesStale_) return;
  indexesStale_ = FALSE;
  RebuildIndexes();
}

// Nothing is made up for on release, since AddEntity does not postpone its rebuilds for a merge. A
// failed allocation merely brings back the ordinary lookups.
void FAirspace::HoldMergeIndexes(BOOL hold) {
  merging_.reset(hold ? new (std::nothrow) FMergeIndexes(GetEntities()) : nullptr);
}

BOOL FAirspace::HasLabelNear(const FGridPoint& point, double distance) const {
  if (merging_) return merging_->HasLabelNear(point, distance);
  return FDrawings::HasLabelNear(point, distance);
}

// Takes the entity over in either case, so a caller must not delete it afterwards.
void FAirspace::AddToCurrentAirspace(FAirspaceEntity* entity, FImportStatus& status) {
  if (FAirspace* airspace = GetChartAirspace()) {
    airspace->AddEntity(entity, status);
    return;
  }
  delete entity;
}

int FAirspace::DeleteEntity(FDrawingEntity* entity, CFlight* currentFlight) {
  // The search comes first, so a pointer that is not in this airspace changes nothing and gives 0.
  if (!entity || !FindEntity(entity, TRUE)) return 0;
  ROroDocument* document = GetActiveMapDocument();
  // The layer's features point at the entities: they go before any entity does.
  if (document)
    document->UpdateAllViews(nullptr, kHintLayerReloaded, reinterpret_cast<CObject*>(static_cast<uintptr_t>(kLayerNameId)));
  // The addresses must be gathered while the subtree still stands; after the removal it can no
  // longer be walked.
  std::set<const void*> going;
  GatherSubtree(*entity, going);
  GetEntities().RemoveEntity(entity, TRUE);
  // Before Rebuild, because only some of the references are made afresh there; merge marks,
  // drawings and clip lines are cleared here.
  ForgetEntities(going);
  SetChanged(kChangedDelete);
  Rebuild();
  PrepareForFlight(currentFlight);
  return 1;
}

// The root counts too: a zone with two childless segments gives three addresses.
void FAirspace::GatherSubtree(const FDrawingEntity& root, std::set<const void*>& into) {
  into.insert(&root);
  const FEntityOblist& children = root.GetChildList();
  for (POSITION pos = children.GetHeadPosition(); pos;) GatherSubtree(*FEntityList::EntityAt(children.GetNext(pos)), into);
}

// Compares addresses only and reads none of the entities in the set. The controlled list,
// temporaries and locations are not touched, so Rebuild has to follow.
void FAirspace::ForgetEntities(const std::set<const void*>& gone) {
  if (held_) held_->Forget(gone);
  if (merging_) merging_->Forget(gone);
  FPointerList zones, drawings;
  CollectByKind(zones, airspace_kinds::kZone, 0, 0);
  for (POSITION pos = zones.GetHeadPosition(); pos;) {
    auto* zone = dynamic_cast<FAirspaceZone*>(static_cast<FObject*>(zones.GetNext(pos)));
    // The set holds no null, so a zone that was not merged into another is left alone.
    if (zone && gone.count(zone->GetMergedInto())) zone->MarkMergedInto(nullptr);
  }
  CollectByKind(drawings, airspace_kinds::kDrawing, 0, 0);
  for (POSITION pos = drawings.GetHeadPosition(); pos;) {
    if (auto* drawing = dynamic_cast<FAirspaceDrawing*>(static_cast<FObject*>(drawings.GetNext(pos))))
      drawing->ForgetReferences(gone);
  }
  for (FPointerMap* map : {&identifiers_, &aerodromes_, &waypoints_, &clipLines_}) {
    // Keys are gathered first and removed afterwards, so the map does not change under the cursor.
    FStringList stale;
    FPointerMapCursor cursor(map);
    while (cursor.Next()) {
      if (gone.count(cursor.GetValue())) stale.AddTail(cursor.GetKey());
    }
    for (POSITION pos = stale.GetHeadPosition(); pos;) map->Remove(stale.GetNext(pos));
  }
}

int FAirspace::DeleteZoneOf(FDrawingEntity* entity, CFlight* currentFlight) {
  for (FDrawingEntity* up = entity; up; up = up->GetParent()) {
    // The walk starts at the entity itself, so a zone deletes itself, while a segment takes its
    // nearest enclosing zone with it.
    if (up->GetEntityKind() == airspace_kinds::kZone) return DeleteEntity(up, currentFlight);
  }
  return 0;
}

// The full refresh. AddEntity calls RebuildIndexes alone, so aerodrome tokens, hierarchy,
// locations and aliases stay as they were until this runs.
void FAirspace::Rebuild() {
  aerodromeTokens_.RemoveAll();
  RebuildIndexes();
  BuildHierarchy();
  locations_.RemoveAll();
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextOfKind(airspace_kinds::kZone)) {
    const CString code = cursor.GetCurrentEntity()->GetAerodromeCode();
    if (!code.IsEmpty()) locations_.Set(code, cursor.GetCurrentEntity());
  }
  LoadAerodromeAliases();
}

// Each list is emptied before it is filled, so repeated calls do not pile up entries or keep
// deleted entities.
void FAirspace::RebuildIndexes() {
  controlled_.RemoveAll();
  temporaries_.RemoveAll();
  trafficKeys_.RemoveAll();
  const FHiddenAirTypes hidden;
  ForEachTopLevel([&](FAirspaceEntity& entity) {
    entity.CollectControlled(controlled_);
    if (entity.HasType(airspace_types::kTcas)) temporaries_.AddPhrase(StrLower(entity.GetTitle()), &entity);
    // Clears the built flag as a side effect on the entities themselves, so this is more than a
    // refresh of lists.
    if (entity.HasTypeIn(hidden)) entity.SetFlags(entity.GetFlags() & ~FDrawingEntity::kFlagBuilt);
  });
  // A second pass, because the traffic keys are derived from the finished controlled list.
  for (POSITION pos = controlled_.GetHeadPosition(); pos;) {
    const auto* zone = static_cast<const FAirspaceEntity*>(static_cast<FObject*>(controlled_.GetNext(pos)));
    // With a chart airspace, a zone titled "ST MARY ATZ" is stored under "saint mary"; a lookup
    // has to form its key the same way.
    trafficKeys_.AddPhrase(FAerodromeNameKey(zone->GetTitle()).GetKey(), kTrafficKeyValue);
  }
}

// The order of controlled_ decides when several zones have an outline at the point. An empty
// polyline means that none has.
FGridPolyline FAirspace::FindOutlineAt(const FGridPoint& point, const FAirspaceLevel& level) const {
  for (POSITION pos = controlled_.GetHeadPosition(); pos;) {
    const auto* zone = static_cast<const FAirspaceEntity*>(static_cast<FObject*>(controlled_.GetNext(pos)));
    FGridPolyline outline = zone->GetOutlineAt(point, level);
    if (outline.GetCount() > 0) return outline;
  }
  return FGridPolyline();
}

// Controlled zones are asked first, then the paths, all adding to the same list; nothing is sorted
// or made unique here.
void FAirspace::CollectCrossings(const FGridLine& line, FGridpointList& points, const FAirspaceEntity* zone) const {
  for (POSITION pos = controlled_.GetHeadPosition(); pos;)
    static_cast<const FAirspaceEntity*>(static_cast<FObject*>(controlled_.GetNext(pos)))->CollectCrossings(line, points, zone);
  FAirspaceCursor paths(GetEntities());
  while (paths.NextOfKind(airspace_kinds::kPath)) paths.GetCurrentEntity()->CollectCrossings(line, points, zone);
}

void FAirspace::CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude) const {
  ForEachTopLevel([&](FAirspaceEntity& entity) { entity.CollectTransitCandidates(list, area, altitude); });
}

void FAirspace::CollectZones(FPointerList& list) const {
  // Only paths are asked: top-level zones are not added by this call itself.
  FAirspaceCursor paths(GetEntities());
  while (paths.NextOfKind(airspace_kinds::kPath)) paths.GetCurrentEntity()->CollectZones(list);
}

// The flags are not reset here, so what the caller passes in counts. They add up over all
// entities: one zone may set above and a path below, and together they give 1.
int FAirspace::CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const {
  if (!zone) return 0;
  for (POSITION pos = controlled_.GetHeadPosition(); pos && !(above && below);)
    static_cast<const FAirspaceEntity*>(static_cast<FObject*>(controlled_.GetNext(pos)))->CheckCover(above, below, line, zone);
  FAirspaceCursor paths(GetEntities());
  // The flags are tested before the cursor moves, so no path is asked once both are set.
  while (!(above && below) && paths.NextOfKind(airspace_kinds::kPath))
    paths.GetCurrentEntity()->CheckCover(above, below, line, zone);
  return above && below;
}

void FAirspace::CollectDrawnLines(FObjectList& lines, const FAirspaceEntity* zone) const {
  ForEachTopLevel([&](FAirspaceEntity& entity) { entity.CollectDrawnLines(lines, zone); });
}
