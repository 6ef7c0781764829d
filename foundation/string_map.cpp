/*
 * Fills, copies and queries a map of texts that also remembers one current value, and walks it
 * with a cursor. Set and SetIntValue go through SetEntry, which refuses empty keys, and copying
 * runs through AddAll and so through the cursor. Reads build on GetValue, where an absent key and
 * an empty value look alike.
 */
#include "foundation/string_map.h"

#include "foundation/digit_picture.h"
#include "foundation/p_decimal.h"
#include "messages/labelled_text.h"
#include "messages/str_search.h"

// The map's own item is not copied, so the new map does not take over the other's name.
FStringMap::FStringMap(const FStringMap& other) : CMapStringToString(10) { *this = other; }

FStringMap& FStringMap::operator=(const FStringMap& other) {
  if (this == &other) return *this;
  // Clearing comes first because AddAll takes the other's current value only when this one is
  // empty.
  RemoveAll();
  AddAll(other);
  return *this;
}

void FStringMap::RemoveAll() {
  CMapStringToString::RemoveAll();
  currentValue_.Empty();
}

BOOL FStringMap::HasKey(const CString& key) const {
  CString value;
  return Lookup(key, value);
}

void FStringMap::SetEntry(const CString& key, const CString& value, BOOL keepAsCurrent, BOOL allowEmpty) {
  // A refused entry leaves the current value alone as well.
  if (key.IsEmpty() || (!allowEmpty && value.IsEmpty())) return;
  SetAt(key, value);
  if (keepAsCurrent) currentValue_ = value;
}

BOOL FStringMap::SetOrKeep(const CString& key, const CString& value, BOOL replace) {
  if (!HasKey(key)) {
    Set(key, value, FALSE);
    return 1;
  }
  if (replace) Set(key, value, FALSE);
  return 0;
}

void FStringMap::AddAll(const FStringMap& other) {
  if (&other == this) return;
  FStringMapCursor cursor(other);
  while (cursor.Next()) Set(cursor.GetKey(), cursor.GetValue(), FALSE);
  if (currentValue_.IsEmpty()) currentValue_ = other.currentValue_;
}

CString FStringMap::GetValue(const CString& key) const {
  CString value;
  if (key.IsEmpty() || !Lookup(key, value)) return CString();
  return value;
}

CString FStringMap::GetValueOr(const CString& key, const CString& fallback) const {
  CString value;
  return Lookup(key, value) ? value : fallback;
}

CString FStringMap::GetLabelledValue(const CString& key) const {
  const CString value = GetValue(key);
  return value.IsEmpty() ? CString() : StrLabelled(key, value, true);
}

int FStringMap::GetIntValue(const CString& key, int defaultValue) const {
  const CString value = GetValue(key);
  return value.IsEmpty() ? defaultValue : PDecimal::FromText(value).ToInt();
}

void FStringMap::SetIntValue(const CString& key, LONG value) {
  SetEntry(key, FormatByPicture(value, kIntegerPicture), FALSE, TRUE);
}

BOOL FStringMap::ValueEquals(const CString& key, const CString& text, BOOL exactCase) const {
  const CString value = GetValue(key);
  return !value.IsEmpty() && StrEquals(value, text, exactCase);
}

CString FStringMap::Remove(const CString& key) {
  CString value = GetValue(key);
  RemoveKey(key);
  // The comparison is by value, not by key: removing one of two keys that both hold "x" empties a
  // current value of "x".
  if (currentValue_ == value) currentValue_.Empty();
  return value;
}

void FStringMapCursor::Reset() {
  position_ = nullptr;
  finished_ = FALSE;
  key_.Empty();
  value_.Empty();
}

// position_ is null both before the first entry and after the last, so finished_ tells the two
// apart. The call that delivers the last entry sets it; the next call resets the cursor and
// returns FALSE, and the one after that starts a new walk.
BOOL FStringMapCursor::Next() {
  if (finished_) {
    Reset();
    return FALSE;
  }
  if (!position_) {
    position_ = map_.GetStartPosition();
    if (!position_) return FALSE;
  }
  map_.GetNextAssoc(position_, key_, value_);
  if (!position_) finished_ = TRUE;
  return TRUE;
}
