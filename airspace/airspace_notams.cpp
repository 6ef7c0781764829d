// The airspace's NOTAMs as a whole, and the airway step of a merge.
#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace/string_ids.h"
#include "foundation/main_window_progress.h"
#include "map/layer_change_lock.h"
#include "map/map_document.h"
#include "messages/active_views.h"
#include "messages/update_hints.h"

namespace {

constexpr LPARAM kNoticeMarks = 1;
constexpr LPARAM kNoticeRemoving = 8;
constexpr LPARAM kNoticeRemoved = 2;
constexpr int kStepsPerPathChild = 3;

// The code travels in the place of the hint object: it is a small number cast to a pointer, so a
// receiver has to cast it back and must not dereference it.
void SendNotamNotice(LPARAM code) {
  UpdateActiveViews(kHintNotamNotice, reinterpret_cast<CObject*>(code));
}

}  // namespace

// The count and the list are independent: a NOTAM without kFlagBuilt adds to filteredOut and is
// still listed unless it is hidden.
void FAirspace::CollectVisibleNotams(FPointerList& list, int& filteredOut) const {
  list.RemoveAll();
  filteredOut = 0;
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    FAirspaceEntity* entity = cursor.GetCurrentEntity();
    if (!entity->HasType(airspace_types::kNotam)) continue;
    if (!(entity->GetFlags() & FDrawingEntity::kFlagBuilt)) ++filteredOut;
    if (!entity->IsHidden()) list.Add(entity);
  }
}

// An undefined area leaves the list empty, not filled with everything. A NOTAM is added once,
// however many of its children meet the area.
void FAirspace::CollectVisibleNotamsMeeting(FPointerList& list, const FGridRect& area) const {
  list.RemoveAll();
  if (area.IsUndefined()) return;
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    FAirspaceEntity* entity = cursor.GetCurrentEntity();
    if (!entity->HasType(airspace_types::kNotam) || entity->IsHidden()) continue;
    // The shape and reference drawings are the NOTAM's children.
    BOOL meets = FALSE;
    const FEntityOblist& children = entity->GetChildList();
    for (POSITION pos = children.GetHeadPosition(); pos && !meets;)
      meets = FEntityList::EntityAt(children.GetNext(pos))->IntersectsArea(area);
    if (meets || entity->IntersectsArea(area)) list.Add(entity);
  }
}

// A name may belong to another kind of entity, so the hit counts only when it is a zone of NOTAM
// type; otherwise the result is null.
FAirspaceEntity* FAirspace::FindNotam(const CString& name) const {
  FAirspaceEntity* entity = FAirspaceEntity::From(FindEntityByName(name));
  if (!entity || entity->GetEntityKind() != airspace_kinds::kZone || !entity->HasType(airspace_types::kNotam))
    return nullptr;
  return entity;
}

// The removing notice goes out while the NOTAMs are still there, whatever notify says; the removed
// notice follows only when notify is set, after the lists are empty.
void FAirspace::RemoveNotams(BOOL notify) {
  SendNotamNotice(kNoticeRemoving);
  FEntityOblist& entities = GetEntities();
  // GetNext moves pos on before the entity is removed, so the walk doesn't stand on a node that
  // has gone.
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    FAirspaceEntity* entity = FAirspaceEntity::From(FEntityList::EntityAt(entities.GetNext(pos)));
    if (!entity || !entity->HasType(airspace_types::kNotam)) continue;
    // Each change alone under the lock: the map may repaint between them on this thread.
    const FLayerChangeLock drawing(kLayerAirspace);
    entities.RemoveEntity(entity, FALSE);
  }
  // Held indexes are made again from the roots left.
  if (merging_) HoldMergeIndexes(TRUE);
  {
    // The inner block ends the lock before the closing notice is sent.
    const FLayerChangeLock drawing(kLayerAirspace);
    notamStatus_.RemoveAll();
    shown_.RemoveAll();
  }
  if (notify) SendNotamNotice(kNoticeRemoved);
}

// Flips just the bits in mask, so a second call with the same mask restores them: flags 5 with
// mask 4 become 1, then 5 again.
void FAirspace::ToggleNotamTestMode(DWORD mask) {
  notamFlags_ ^= mask;
  SendNotamNotice(kNoticeMarks);
}

BOOL FAirspace::HasVisibleEntityOfType(DWORD type) const {
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    if (cursor.CurrentHasType(type) && !cursor.GetCurrentEntity()->IsHidden()) return TRUE;
  }
  return FALSE;
}

BOOL FAirspace::HasEntityOfKindWithTypeIn(DWORD kind, const FDWORDList& types) const {
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextOfKind(kind)) {
    if (cursor.CurrentHasTypeIn(types)) return TRUE;
  }
  return FALSE;
}

// Works in three passes over the paths: count the children for the progress range, merge the
// zones, then clip. Four children over all paths give a range of 12.
void FAirspace::MergeAirwayZones() {
  int children = 0;
  FAirspaceCursor paths(GetEntities());
  while (paths.NextOfKind(airspace_kinds::kPath)) children += paths.GetCurrentEntity()->GetChildList().GetCount();
  SendProgressBegin(kIdsMergingZones, kStepsPerPathChild * children);
  // The counting pass ran the cursor to its end; without the reset the next loop would find no
  // path.
  paths.Reset();
  while (paths.NextOfKind(airspace_kinds::kPath)) {
    // Collected anew for each path, because merging the path before may have changed which zones
    // count.
    FPointerList zones;
    CollectZones(zones);
    const FEntityOblist& pathChildren = paths.GetCurrentEntity()->GetChildList();
    for (POSITION pos = pathChildren.GetHeadPosition(); pos;) {
      SendProgressStep(1);
      if (FAirspaceEntity* child = FAirspaceEntity::From(FEntityList::EntityAt(pathChildren.GetNext(pos))))
        child->MergeWithRouteZones(zones);
    }
  }
  // Clipping waits until every path is merged, so no drawing is clipped against a half-merged
  // state. It also sends progress steps, so the end of progress comes after it.
  paths.Reset();
  while (paths.NextOfKind(airspace_kinds::kPath)) paths.GetCurrentEntity()->ClipDrawing();
  SendProgressEnd();
}

// An index outside 0 to 5 falls back to the first list: both -1 and 6 give list 0.
const FStringList& FAirspace::GetPhraseWords(int index) const {
  return phraseWords_[index >= 0 && index < 6 ? index : 0];
}
