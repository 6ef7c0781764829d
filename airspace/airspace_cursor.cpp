/*
 * Walks an entity list as airspace entities, stepping over items that are something else. Both
 * classes turn the current item into an airspace entity through FAirspaceEntity::From, and their
 * accessors test that result for null, so with no such entity they answer FALSE or an empty
 * string.
 */
#include "airspace/airspace_cursor.h"

#include "airspace/airspace_entity.h"

BOOL FAirspaceCursor::NextAirspaceEntity() {
  while (Next()) {
    if (GetCurrentEntity()) return TRUE;
  }
  return FALSE;
}

// Goes on from the current position, so repeated calls visit the matches in turn. A refused kind
// also rewinds the cursor, whereas running out of matches does not.
BOOL FAirspaceCursor::NextOfKind(DWORD kind) {
  if (!FAirspaceEntity::IsAirspaceKind(kind)) {
    Reset();
    return FALSE;
  }
  while (NextAirspaceEntity()) {
    if (CurrentIsKind(kind)) return TRUE;
  }
  return FALSE;
}

FAirspaceEntity* FAirspaceCursor::GetCurrentEntity() const { return FAirspaceEntity::From(GetEntity()); }

BOOL FAirspaceCursor::CurrentIsKind(DWORD kind) const {
  const FAirspaceEntity* entity = GetCurrentEntity();
  return entity && entity->GetEntityKind() == kind;
}

BOOL FAirspaceCursor::CurrentHasFlags(DWORD mask) const {
  const FAirspaceEntity* entity = GetCurrentEntity();
  // Needs all the bits of the mask: flags 2 fail against mask 6, and a mask of 0 passes for any
  // airspace entity.
  return entity && (entity->GetFlags() & mask) == mask;
}

BOOL FAirspaceCursor::CurrentHasType(DWORD type) const {
  const FAirspaceEntity* entity = GetCurrentEntity();
  return entity && entity->HasType(type);
}

BOOL FAirspaceCursor::CurrentHasTypeIn(const FDWORDList& types) const {
  const FAirspaceEntity* entity = GetCurrentEntity();
  return entity && entity->HasTypeIn(types);
}

CString FAirspaceCursor::GetCurrentName() const {
  const FAirspaceEntity* entity = GetCurrentEntity();
  return entity ? entity->GetName() : CString();
}

CString FAirspaceCursor::GetCurrentTitle() const {
  const FAirspaceEntity* entity = GetCurrentEntity();
  return entity ? entity->GetTitle() : CString();
}

FAirspaceEntity* FindFirstOfKind(const FEntityOblist& list, DWORD kind) {
  // A fresh cursor starts at the head and leaves any cursor the caller holds undisturbed.
  FAirspaceCursor cursor(list);
  return cursor.NextOfKind(kind) ? cursor.GetCurrentEntity() : nullptr;
}

FAirspaceEntity* FAirspaceUpdator::GetCurrentEntity() const { return FAirspaceEntity::From(GetEntity()); }

CString FAirspaceUpdator::GetCurrentTitle() const {
  const FAirspaceEntity* entity = GetCurrentEntity();
  return entity ? entity->GetTitle() : CString();
}

CString FAirspaceUpdator::GetCurrentAerodromeCode() const {
  const FAirspaceEntity* entity = GetCurrentEntity();
  return entity ? entity->GetAerodromeCode() : CString();
}

BOOL FAirspaceUpdator::CurrentHasType(DWORD type) const {
  const FAirspaceEntity* entity = GetCurrentEntity();
  return entity && entity->HasType(type);
}
