/*
 * Keeps entities in an ordered list that owns them, and finds, sorts, joins and exchanges them.
 * Removal by entity or kind deletes what it takes out, whereas Exchange and ExchangeAt hand the
 * old entity back to the caller. Searches try a member itself before its subtree, and go down only
 * when asked. The marks Current and Saved may point at members, so clearing and exchanging reset
 * them. The cursor and updator classes walk such a list with Next, and their name, kind and bounds
 * getters give an empty value when there is no current entity.
 */
#include "shapes/entity_list.h"

#include <vector>

#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "shapes/drawing_entity.h"

namespace {

// Mode bit 1 with its additions 8 and 4.
bool NameMatches(const FDrawingEntity* entity, const CString& name, int mode) {
  // Without the name bit nothing matches at all; the other two bits only widen an exact match.
  if (!(mode & FEntityOblist::kFindName)) return false;
  const CString own = entity->GetName();
  if (own == name) return true;
  if ((mode & FEntityOblist::kFindQualifiedName) && entity->GetQualifiedName() == name) return true;
  // The entity's own name must be the beginning of the name sought: an entity "TMA" is found for
  // "TMA NORTH", but not the reverse. An empty own name is excluded because it would begin every
  // name.
  return (mode & FEntityOblist::kFindNamePrefix) && !own.IsEmpty() && name.Left(own.GetLength()) == own;
}

// Kind 0 stands for any kind here, unlike in DeleteEntitiesOfKind and IsKind, which compare it
// literally.
bool IsOfKind(const FDrawingEntity* entity, DWORD kind) { return kind == 0 || entity->GetEntityKind() == kind; }

}  // namespace

// The cast is unchecked, so these lists must hold nothing but drawing entities.
FDrawingEntity* FEntityList::EntityAt(void* slot) { return static_cast<FDrawingEntity*>(ElementAt(slot)); }

FGridRect FEntityList::GetChildBoundsOfAll() const {
  FGridRect bounds;
  for (POSITION pos = GetHeadPosition(); pos;) bounds.Include(EntityAt(GetNext(pos))->GetChildBounds());
  return bounds;
}

FEntityOblist::~FEntityOblist() { FEntityOblist::RemoveAll(); }

int FEntityOblist::RemoveAll() {
  while (!IsEmpty()) delete EntityAt(RemoveTail());
  // Both marks could still point at an entity just deleted.
  Current = nullptr;
  Saved = nullptr;
  return 0;
}

// The list's own members are tried first; with deep set, each member's subtree is then asked until
// one reports the removal.
BOOL FEntityOblist::RemoveEntity(FDrawingEntity* entity, BOOL deep) {
  if (!entity) return FALSE;
  if (POSITION pos = FindNode(entity)) {
    delete RemoveNode(pos, TRUE);
    return TRUE;
  }
  if (!deep) return FALSE;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (EntityAt(GetNext(pos))->RemoveDescendant(entity)) return TRUE;
  }
  return FALSE;
}

// For a member the result is the pointer passed in, so this is a test of membership that also
// yields a non-const pointer.
FDrawingEntity* FEntityOblist::FindEntity(const FDrawingEntity* entity, BOOL deep) const {
  if (!entity) return nullptr;
  if (FindNode(entity)) return const_cast<FDrawingEntity*>(entity);
  if (!deep) return nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (FDrawingEntity* found = EntityAt(GetNext(pos))->FindDescendant(entity)) return found;
  }
  return nullptr;
}

void FEntityOblist::DeleteEntitiesOfKind(DWORD kind) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    // The node is remembered before GetNext steps on, so removing it does not disturb the walk.
    const POSITION at = pos;
    if (EntityAt(GetNext(pos))->GetEntityKind() == kind) delete RemoveNode(at, TRUE);
  }
}

// With members A, B, C, D and C given, the candidates are D, A, B in that order, and the walk
// stops on reaching C again. Null comes back for an entity that is not in this list.
FDrawingEntity* FEntityOblist::FindNextFlagged(const FDrawingEntity* entity, DWORD mask) const {
  const POSITION start = entity ? FindNode(entity) : nullptr;
  if (!start) return nullptr;
  POSITION pos = start;
  GetNext(pos);
  // To the end, then round from the head; the starting member itself is never a result.
  for (int pass = 0; pass < 2; ++pass) {
    while (pos && pos != start) {
      FDrawingEntity* candidate = EntityAt(GetNext(pos));
      if (candidate->HasFlags(mask, TRUE)) return candidate;
    }
    if (pos == start) break;
    pos = GetHeadPosition();
  }
  return nullptr;
}

// Expects a list already sorted, ignoring case. The entity goes before the first greater name, so
// one with an equal name lands after those already there.
void FEntityOblist::InsertSortedByName(FDrawingEntity* entity) {
  if (!entity) return;
  const CString name = entity->GetName();
  for (POSITION pos = GetHeadPosition(); pos; GetNext(pos)) {
    if (EntityAt(GetAt(pos))->GetName().CompareNoCase(name) > 0) {
      InsertBefore(pos, entity);
      return;
    }
  }
  Add(entity);
}

void FEntityOblist::SortByName() {
  std::vector<FDrawingEntity*> entities;
  entities.reserve(static_cast<std::size_t>(GetCount()));
  for (POSITION pos = GetHeadPosition(); pos;) entities.push_back(EntityAt(GetNext(pos)));
  // Empties the list but keeps the entities alive for reinsertion; RemoveAll would delete them.
  // Equal names keep their former order, since they are put back in that order.
  RemoveAllPlain();
  for (FDrawingEntity* entity : entities) InsertSortedByName(entity);
}

// Searches depth first: a member's children come before the next member.
FDrawingEntity* FEntityOblist::FindByName(const CString& name, int mode) const {
  if (name.IsEmpty()) return nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    FDrawingEntity* entity = EntityAt(GetNext(pos));
    if (NameMatches(entity, name, mode)) return entity;
    if (mode & kFindInChildren) {
      // The name bit is added for the levels below, so a mode with only the children bit skips the
      // names at this level and matches from the children down.
      if (FDrawingEntity* found = entity->GetChildList().FindByName(name, mode | kFindName | kFindInChildren)) return found;
    }
  }
  return nullptr;
}

// Only the first member that accepts the entity is extended, with copies of its commands; the
// entity itself remains the caller's.
BOOL FEntityOblist::JoinAny(const FDrawingEntity* entity, double tolerance) {
  if (!entity) return FALSE;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (EntityAt(GetNext(pos))->JoinWith(entity, tolerance)) return TRUE;
  }
  return FALSE;
}

void FEntityOblist::Replace(FDrawingEntity* old, FDrawingEntity* replacement) { delete Exchange(old, replacement); }

FDrawingEntity* FEntityOblist::Exchange(FDrawingEntity* old, FDrawingEntity* replacement) {
  return ExchangeAt(nullptr, old, replacement);
}

// A null result means that nothing was exchanged and the replacement is still the caller's.
FDrawingEntity* FEntityOblist::ExchangeAt(POSITION at, FDrawingEntity* old, FDrawingEntity* replacement) {
  if (!replacement) return nullptr;
  // Exchanging an entity for itself is refused, because Replace would delete the returned pointer
  // while it still stood in the list.
  if (old == replacement) {
    ReportLogic("EntOblst:Rep:E001", StrDescribeObject(old));
    return nullptr;
  }
  // The node given is only a hint: it is used if it really holds the old entity, otherwise the
  // list is searched.
  const POSITION pos = !old ? nullptr : at && GetAt(at) == old ? at : FindNode(old);
  if (!pos) return nullptr;
  SetAt(pos, replacement);
  // Neither mark may keep the entity that left.
  if (Current == old) Current = nullptr;
  if (Saved == old) Saved = nullptr;
  return old;
}

FDrawingEntity* FEntityCursor::GetEntity() const { return static_cast<FDrawingEntity*>(GetCurrent()); }

BOOL FEntityCursor::NextOfKind(DWORD kind) {
  while (Next()) {
    if (IsOfKind(GetEntity(), kind)) return TRUE;
  }
  return FALSE;
}

BOOL FEntityCursor::NextKindInRange(const FULarge& range) {
  while (Next()) {
    if (GetEntity()->IsKindInRange(range)) return TRUE;
  }
  return FALSE;
}

DWORD FEntityCursor::GetKind() const { return GetEntity() ? GetEntity()->GetEntityKind() : 0; }

// Without a current entity this is false even for kind 0, whereas GetKind returns 0 in that case.
BOOL FEntityCursor::IsKind(DWORD kind) const { return GetEntity() && GetEntity()->GetEntityKind() == kind; }

BOOL FEntityCursor::HasFlags(DWORD mask, BOOL all) const { return GetEntity() && GetEntity()->HasFlags(mask, all); }

CString FEntityCursor::GetName() const { return GetEntity() ? GetEntity()->GetName() : CString(); }

CString FEntityCursor::GetTitle() const { return GetEntity() ? GetEntity()->GetInheritedTitle() : CString(); }

FGridPoint FEntityCursor::GetThirdPoint() const { return GetEntity() ? GetEntity()->GetThirdPoint() : FGridPoint(); }

FGridRect FEntityCursor::GetBounds() const { return GetEntity() ? GetEntity()->GetBounds() : FGridRect(); }

FDrawingEntity* FEntityUpdator::GetEntity() const { return static_cast<FDrawingEntity*>(GetCurrent()); }

BOOL FEntityUpdator::NextOfKind(DWORD kind) {
  while (Next()) {
    if (IsOfKind(GetEntity(), kind)) return TRUE;
  }
  return FALSE;
}

// The entity is taken off the list before it is deleted.
void FEntityUpdator::DeleteCurrent() { delete static_cast<FDrawingEntity*>(RemoveCurrent()); }

CString FEntityUpdator::GetName() const { return GetEntity() ? GetEntity()->GetName() : CString(); }
