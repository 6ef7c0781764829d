#pragma once
// FStringMap: texts mapped to texts. Keys are compared exactly (case kept) and walked in the
// order they were first added (a replaced value keeps its place). It refuses empty keys
// (except through Store), remembers a current value and has a name of its own.
// FStringMapCursor walks its keys and values.
#include "foundation/item.h"
#include "foundation/object.h"
#include "platform/core/collections.h"
#include "platform/core/cstring.h"

class FStringMap : public CMapStringToString {
 public:
  FStringMap() : CMapStringToString(10) {}
  FStringMap(const FStringMap& other);
  FStringMap& operator=(const FStringMap& other);
  ~FStringMap() override = default;

  // The name of the map's own item.
  virtual CString GetDisplayName() const { return item_.GetName(); }
  FItem& GetItem() { return item_; }
  const CString& GetCurrentValue() const { return currentValue_; }

  // Removes every key and empties the current value.
  void RemoveAll();
  BOOL HasKey(const CString& key) const;
  // Stores without tests, an empty key included.
  void Store(const CString& key, const CString& value) { SetAt(key, value); }
  // Nothing for an empty key, nor for an empty value unless allowEmpty; keepAsCurrent also
  // makes the value the current one.
  void SetEntry(const CString& key, const CString& value, BOOL keepAsCurrent, BOOL allowEmpty);
  void Set(const CString& key, const CString& value, BOOL keepAsCurrent) { SetEntry(key, value, keepAsCurrent, TRUE); }
  // An absent key takes the value (1); a present one is replaced only with replace set (0).
  BOOL SetOrKeep(const CString& key, const CString& value, BOOL replace);
  // Every entry of the other map (not as current); the other's current value when this one
  // has none.
  void AddAll(const FStringMap& other);
  // Empty when the key is empty or absent.
  CString GetValue(const CString& key) const;
  // The value under the key, even an empty one; the fallback when the key is absent.
  CString GetValueOr(const CString& key, const CString& fallback) const;
  // "Key: value" with the key in title case; empty for an empty value.
  CString GetLabelledValue(const CString& key) const;
  // The value read as a number and rounded half away from zero; the default for an empty one.
  int GetIntValue(const CString& key, int defaultValue) const;
  void SetIntValue(const CString& key, LONG value);
  // False for an empty value.
  BOOL ValueEquals(const CString& key, const CString& text, BOOL exactCase) const;
  // The value (empty when absent), removed with its key; the current value is emptied when it
  // was that value.
  CString Remove(const CString& key);

 private:
  CString currentValue_;
  FItem item_;
};

class FStringMapCursor : public FObject {
 public:
  explicit FStringMapCursor(const FStringMap& map) : map_(map) {}

  void Reset();
  // The next entry in the map's order; false on an empty map and after the last entry, after
  // which the next call starts again from the first. Every walk ends, whatever the keys.
  BOOL Next();
  const CString& GetKey() const { return key_; }
  const CString& GetValue() const { return value_; }

 private:
  const FStringMap& map_;
  POSITION position_ = nullptr;
  BOOL finished_ = FALSE;
  CString key_;
  CString value_;
};
