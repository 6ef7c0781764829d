#pragma once
// FDefinitionSet: a small table of definitions, each one line of comma-separated fields (nested
// CSV: a bracketed group is one field, kept without its brackets, and splits again into
// sub-fields) whose field 0 is its key, under an id chosen by whoever adds it. Kept in the order
// of adding and indexed by id and by key (exact case); of two definitions with one id or key
// the later is found, and walks find both. Fields are numbered from 0; a missing one is empty.
//
// A set may carry column titles with widths in characters, read itself from a stored table
// (a string list whose first string is the header <table title="…" timestamp="…"
// columns="…" /> and whose other strings are the definitions), and report itself as a table.
//
// FItemDefinitionCursor walks the definitions in order.
#include "foundation/item.h"
#include "foundation/item_cursor.h"
#include "foundation/item_list.h"
#include "foundation/pointer_map.h"
#include "foundation/void_hash.h"

class FBuffer;
class FCSVList;
class FDWORDList;
class FStringList;

class FDefinitionSet : public FItem {
 public:
  FDefinitionSet(LONG id, const CString& name);
  FDefinitionSet(const FDefinitionSet&) = delete;
  FDefinitionSet& operator=(const FDefinitionSet& other);
  ~FDefinitionSet() override;

  // Empties definitions, columns, indexes and path; id and name stay.
  void Clear();

  // Adding. AddFromList takes field 0 of the text as its key.
  void AddDefinition(LONG id, const CString& text, const CString& key);
  void AddFromList(LONG id, const CString& text);
  void AddDefinitionsFrom(const FItemList& items);

  // Lookups: empty texts, 0 or -1 (colour) when the definition or field is missing.
  CString GetDefinition(LONG id) const;
  CString GetDefinitionByKey(const CString& key) const;
  CString GetDefinitionField(LONG id, int field) const;
  // Field -1: the whole text; sub-field -1: the whole field.
  CString GetDefinitionSubfield(LONG id, int field, int subfield) const;
  CString GetDefinitionKey(LONG id) const { return GetDefinitionField(id, 0); }
  CString GetSecondField(LONG id) const { return GetDefinitionField(id, 1); }
  // Read as a decimal and rounded half away from zero; 0 for an empty or non-numeric text.
  int GetDefinitionInteger(LONG id, int field, int subfield) const;
  int GetDefinitionNumber(LONG id, int field, int subfield) const { return GetDefinitionInteger(id, field, subfield); }
  // Truncated, low 16 bits.
  WORD GetDefinitionWord(LONG id, int field) const;
  // The field of the keyed definition as a colour: 0x00BBGGRR, or -1.
  COLORREF GetDefinitionColour(const CString& key, int field) const;
  // Field 0 of each id, in the list's order (an absent id gives an empty entry).
  FStringList GetKeysOf(const FDWORDList& ids) const;
  const CString& GetPath() const { return Path; }

  // Searches in set order, exact case. FindIdByField gives 0 when none matches.
  LONG FindIdByField(const CString& value, int field) const;
  LONG FindByField(const CString& value, int field) const { return FindIdByField(value, field); }
  FDWORDList FindIdsByField(const FStringList& values, int field) const;
  int GetMaxFieldCount() const;
  // The name the combo boxes use for the one above.
  int GetColumnCount() const { return GetMaxFieldCount(); }
  // The field of each definition, in set order (the combo boxes measure them).
  FStringList GetFieldOfEach(int field) const;

  // Stored table (field type 512 only; any other is a logic error and gives 0).
  int GetBufferLength(int fieldType) const;
  // Replaces the contents by the stored table. With keyIds, a definition's id is the id of
  // the item named by its key (0 when none); otherwise rows are numbered 1, 2, 3.
  BOOL ExtractFrom(FBuffer* buffer, int fieldType, const FItemList* keyIds);
  // Writes the stored table: the header string, then the definitions.
  BOOL AssignTo(FBuffer* buffer, int fieldType) const;
  // The header string of the stored table, written now.
  CString MakeTableHeader() const;

  // Columns: titles with widths of their length + 2; widened by a definition's fields, and
  // added as «COL n» for fields past the last column.
  void SetColumns(const FStringList& titles);
  void WidenColumns(const FStringList& fields);
  const FItemList& GetColumns() const { return Columns; }
  FItemList& GetDefinitions() { return Definitions; }
  const FItemList& GetDefinitions() const { return Definitions; }
  int GetCount() const { return static_cast<int>(Definitions.GetCount()); }

  // The set as a text table in the report file: the subject's title and the path framed,
  // the column titles centred with '_', one row per definition (at most 30 cells), at least
  // width characters wide and no narrower than the columns.
  virtual void ReportTable(UINT subjectId, int width);

 private:
  FItem* Find(LONG id) const;

  FItemList Definitions;
  FItemList Columns;
  FPointerHash IdIndex;
  FPointerMap KeyIndex;
  CString Path;
};

class FItemDefinitionCursor : public FItemCursor {
 public:
  // A null set gives a cursor that is never positioned.
  explicit FItemDefinitionCursor(FDefinitionSet* set);

  // The field of the current definition; empty when the cursor is not on one.
  CString GetCurrentField(int field) const;
  LONG GetCurrentId() const;
  // The whole definition text.
  CString GetCurrentName() const;

 private:
  static FItemList* ListOf(FDefinitionSet* set);
};
