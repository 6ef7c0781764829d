#pragma once
// FPointerMap: texts to pointers that it never deletes, with an item naming it and the largest
// word count of the keys added as phrases. FDWORDMap keeps 32-bit values in the pointer slots
// and, with its case flag 0, upper-cases every key first. Null pointers, zero values and empty
// keys are never stored. Walks follow insertion order.
#include "foundation/item.h"
#include "foundation/map_walk.h"
#include "platform/core/collections.h"

class FPointerMap : public CMapStringToPtr {
 public:
  FPointerMap();
  ~FPointerMap() override = default;

  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }

  void Set(const CString& name, void* pointer);
  // Null for an empty or absent name.
  void* Find(const CString& name) const;
  void* Get(const CString& name) const;
  // The pointer that was stored under the name (null when absent); the entry goes.
  void* Remove(const CString& name);
  void RemoveAll();
  // The text's words (split at tab, line feed, vertical tab, form feed, carriage return and
  // blank) joined by single blanks become the key; the word count raises the maximum.
  void AddPhrase(const CString& text, void* pointer);

  DWORD GetMaxWordCount() const { return maxWordCount_; }
  FItem& GetItem() { return item_; }

 protected:
  // The words of a phrase joined by single blanks, and their number.
  static CString PhraseKey(const CString& text, DWORD& words);

  DWORD maxWordCount_ = 0;
  FItem item_;
};

class FDWORDMap : public FPointerMap {
 public:
  // caseFlag 0: keys are upper-cased, so they match whatever their case.
  explicit FDWORDMap(DWORD caseFlag);

  void Set(const CString& name, DWORD value);
  // 0 for an empty or absent name.
  DWORD Find(const CString& name) const;
  void AddPhrase(const CString& text, DWORD value);

  DWORD GetCaseFlag() const { return caseFlag_; }

 private:
  CString KeyOf(const CString& name) const;

  DWORD caseFlag_;
};

class FPointerMapCursor : public FObject {
 public:
  explicit FPointerMapCursor(const FPointerMap* map) : map_(map) {}

  // The next entry into key and value; false after the last (once), then it starts again.
  BOOL Next() { return StepMapWalk(map_, state_, position_, key_, value_, CString(), static_cast<void*>(nullptr)); }
  void Reset();

  const CString& GetKey() const { return key_; }
  void* GetValue() const { return value_; }
  DWORD GetDwordValue() const { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(value_)); }

 private:
  const FPointerMap* map_;
  FWalkState state_ = FWalkState::kNotStarted;
  POSITION position_ = nullptr;
  CString key_;
  void* value_ = nullptr;
};
