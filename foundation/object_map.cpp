/*
 * Set filters what goes in, and GetKeys and RemoveAll walk the entries with a cursor; RemoveAll
 * deletes the objects first and empties the map once the walk is over.
 */
#include "foundation/object_map.h"

#include "foundation/string_list.h"

FObjectMap::~FObjectMap() { RemoveAll(); }

void FObjectMap::Set(const CString& name, CObject* object) {
  if (!object || name.IsEmpty()) return;
  SetAt(name, object);
}

CObject* FObjectMap::Get(const CString& name) const {
  CObject* object = nullptr;
  return Lookup(name, object) ? object : nullptr;
}

FStringList FObjectMap::GetKeys() const {
  FStringList keys;
  FObjectMapCursor cursor(this);
  while (cursor.Next()) keys.Add(cursor.GetKey(), FALSE, TRUE);
  return keys;
}

void FObjectMap::RemoveAll() {
  FObjectMapCursor cursor(this);
  while (cursor.Next()) delete cursor.GetValue();
  // The base class is named because the plain name would call this method again.
  CMapStringToOb::RemoveAll();
}

void FObjectMapCursor::Reset() {
  state_ = FWalkState::kNotStarted;
  position_ = nullptr;
  key_.Empty();
  value_ = nullptr;
}
