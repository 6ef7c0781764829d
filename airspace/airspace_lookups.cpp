// Finding airspace entities by identity, label, title words, type and area, and through the
// airspace's maps.
#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_entity.h"
#include "airspace/airspace_words.h"
#include "airspace/string_ids.h"
#include "geo/grid_rect.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"

namespace {

// Before the first listed entity whose key sorts after the entity's (exact), else at the tail.
void InsertSortedBy(FPointerList& list, FAirspaceEntity* entity, const CString& key,
                    CString (*keyOf)(const FAirspaceEntity&)) {
  // The list must already be in key order, since the walk stops at the first greater key. Equal
  // keys do not stop it, so an entity lands after those that share its key.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* listed = static_cast<FAirspaceEntity*>(static_cast<FObject*>(list.GetNext(pos)));
    if (StrGreater(keyOf(*listed), key, true)) {
      list.InsertNextTo(listed, entity, FALSE);
      return;
    }
  }
  // Reached when the list is empty or no listed key sorts after this one.
  list.Add(entity);
}

CString TitleOf(const FAirspaceEntity& entity) { return entity.GetTitle(); }
CString CodeOf(const FAirspaceEntity& entity) { return entity.GetAerodromeCode(); }

// The entities of a map, each once, sorted by the key.
void ListMapSorted(const FPointerMap& map, FPointerList& list, BOOL clear, CString (*keyOf)(const FAirspaceEntity&)) {
  // Without clearing, the entities already listed take part in the ordering, so they must be
  // sorted by the same key.
  if (clear) list.RemoveAll();
  FPointerMapCursor cursor(&map);
  while (cursor.Next()) {
    auto* entity = static_cast<FAirspaceEntity*>(cursor.GetValue());
    // An entity stored under several map keys, or listed before the call, is taken once. Both this
    // check and the insertion walk the list, so the cost grows with the square of the count.
    if (entity && !list.HoldsElement(entity)) InsertSortedBy(list, entity, keyOf(*entity), keyOf);
  }
}

}  // namespace

FAirspaceEntity* FAirspace::FindAirspaceEntity(const FDrawingEntity* entity) const {
  // An entity that FindEntity does not find here gives null, so a caller may pass one from
  // elsewhere.
  if (!entity || !FindEntity(entity, TRUE)) return nullptr;
  return FAirspaceEntity::From(const_cast<FDrawingEntity*>(entity));
}

FAirspaceEntity* FAirspace::FindAerodrome(const CString& name) const {
  // The cast is unchecked: the map must hold nothing but airspace entities.
  return name.IsEmpty() ? nullptr : static_cast<FAirspaceEntity*>(aerodromes_.Find(name));
}

FAirspaceEntity* FAirspace::FindLocation(const CString& name) const {
  return name.IsEmpty() ? nullptr : static_cast<FAirspaceEntity*>(locations_.Find(name));
}

FAirspaceEntity* FAirspace::FindTemporary(const CString& name) const {
  // The name is lowered before the search, so entries must be stored under lower-case keys to be
  // found. The aerodrome and location lookups pass the name as given.
  return static_cast<FAirspaceEntity*>(temporaries_.Find(StrLower(name)));
}

DWORD FAirspace::GetAerodromeToken(const CString& word) const {
  const DWORD token = aerodromeTokens_.Find(word);
  // The map's 0 means no entry and becomes 1, so callers never receive 0 and cannot tell an
  // unknown word from one whose token is 1.
  return token ? token : 1;
}

int FAirspace::GetMaxKeyWords(UINT stringId) const {
  switch (stringId) {
    case kIdsTemporaryWord: return static_cast<int>(temporaries_.GetMaxWordCount());
    case kIdsTrafficWord: return static_cast<int>(trafficKeys_.GetMaxWordCount());
    default: return 0;
  }
}

FAirspaceEntity* FAirspace::FindEntityByLabel(const CString& text) const {
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    // The whole label must match, and the first match in list order wins.
    if (StrEquals(cursor.GetCurrentEntity()->GetInheritedLabel(), text, false)) return cursor.GetCurrentEntity();
  }
  return nullptr;
}

FAirspaceEntity* FAirspace::FindEntityByKindAndName(DWORD type, const CString& text) const {
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    // The text may stand anywhere in the title, so a short text can match several entities; the
    // first in list order is returned.
    if (cursor.CurrentHasType(type) && StrContains(cursor.GetCurrentTitle(), text, false)) return cursor.GetCurrentEntity();
  }
  return nullptr;
}

int FAirspace::CollectEntitiesByName(FPointerList& list, const FDWORDList& types, const CString& text) const {
  int added = 0;
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    if (cursor.CurrentHasTypeIn(types) && StrContains(cursor.GetCurrentTitle(), text, false)) {
      // The list is neither cleared nor searched for duplicates, so repeated calls can add an
      // entity again; the result counts only this call's additions.
      list.Add(cursor.GetCurrentEntity());
      ++added;
    }
  }
  return added;
}

FAirspaceEntity* FAirspace::FindEntityByNameWord(const CString& word) const {
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    // The title's first word as SplitAirspaceWords gives it, without splitting the rest: every
    // zone reference of every NOTAM walks all the zones.
    const CString title = cursor.GetCurrentTitle();
    int at = 0;
    const CString first = title.Tokenize("\t\n\v\f\r ", at);
    // Tokenize sets the position to -1 when the title holds no word, so a blank title is passed
    // over instead of matching an empty word. "EGD001 WEST" is found by "EGD001" but not by
    // "WEST".
    if (at >= 0 && StrEquals(first, word, false)) return cursor.GetCurrentEntity();
  }
  return nullptr;
}

FStringList FAirspace::ListLastTitleWords(DWORD type) const {
  FStringList last;
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    if (!cursor.CurrentHasType(type)) continue;
    const FStringList words = SplitAirspaceWords(cursor.GetCurrentTitle());
    // GetTail needs a list with at least one word, so a blank title adds nothing.
    if (!words.IsEmpty()) last.Add(words.GetTail(), TRUE, FALSE);
  }
  return last;
}

void FAirspace::CollectEntitiesOfType(FPointerList& list, DWORD type, BOOL clear, const FGridRect& area) const {
  if (clear) list.RemoveAll();
  // An undefined area, or one without width or height, sets no limit: every entity of the type is
  // then listed.
  const BOOL anywhere = area.IsUndefined() || area.Width() == 0 || area.Height() == 0;
  FAirspaceCursor cursor(GetEntities());
  while (cursor.NextAirspaceEntity()) {
    if (!cursor.CurrentHasType(type)) continue;
    // The test uses the entity's bounds, not its outline, so an entity can be listed although its
    // shape misses the area.
    if (anywhere || FGridRect::Intersects(cursor.GetCurrentEntity()->GetBounds(), area, TRUE))
      list.Add(cursor.GetCurrentEntity());
  }
}

void FAirspace::ListAerodromesByName(FPointerList& list, BOOL clear) const {
  ListMapSorted(aerodromes_, list, clear, TitleOf);
}

void FAirspace::ListLocationsByName(FPointerList& list, BOOL clear) const {
  // Locations are ordered by their aerodrome code, while aerodromes are ordered by title.
  ListMapSorted(locations_, list, clear, CodeOf);
}
