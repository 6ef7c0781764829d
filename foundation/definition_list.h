#pragma once
// FDefinitionList: a string list of definition texts (nested CSV, see definition_set.h) that
// knows which field is the key, with lookups by key and by field; no ids and no indexes.
// Case flags: 1 compares exactly, 0 ignores case. FDefinitionListCursor walks it.
#include "foundation/string_list.h"
#include "foundation/string_list_cursor.h"

class FDefinitionList : public FStringList {
 public:
  // LookUp flags.
  enum : int {
    kMatchEqual = 1,        // the text equals the key
    kMatchPrefix = 2,       // the text begins with the (non-empty) key
    kExactCase = 0x20000,   // otherwise case is ignored
    kTextWhenNone = 0x10000,  // no match gives the text itself instead of an empty one
  };

  explicit FDefinitionList(int keyField = 0) : KeyField(keyField) {}
  // Each top-level entry of the text is one definition: «(a,1),(b,2)» holds «a,1» and «b,2».
  static FDefinitionList FDefinitionListFromText(const CString& text, int keyField);

  int GetKeyField() const { return KeyField; }
  BOOL HasKey(const CString& key, BOOL caseFlag) const { return FindPositionByField(KeyField, key, caseFlag) >= 0; }
  // The first definition whose key is the key; empty when none or for an empty key.
  CString GetEntryByKey(const CString& key, BOOL caseFlag) const;
  CString FindNestedEntryByKey(const CString& key, int field, BOOL caseFlag) const;
  // The field of the first definition the text matches by the flags.
  CString LookUp(const CString& text, int field, int flags) const;
  // The position of the first definition whose field equals the value; -1 when none.
  int FindPositionByField(int field, const CString& value, BOOL caseFlag) const;

 private:
  int KeyField;
};

class FDefinitionListCursor : public FStringlistCursor {
 public:
  FDefinitionListCursor(const FDefinitionList* list, int index) : FStringlistCursor(list, index), list_(list) {}

  CString GetCurrentKey() const;
  // Truncated toward zero; 0 for an empty field.
  int GetCurrentFieldInteger(int field) const;
  BOOL CurrentFieldEquals(int field, const CString& value, BOOL caseFlag) const;

 private:
  const FDefinitionList* list_;
};
