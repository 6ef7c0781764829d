/*
 * Holds definition texts as the names of items in one list, with two indexes, by id and by key,
 * pointing at the same items. Rows added singly, copied from another set or read from a buffer go
 * through AddDefinition, which keeps the list and the indexes in step. Field lookups split the
 * text anew on each call, so no parsed form has to be kept current. The stored form is a string
 * list with a header in front, built by StoredTable and taken apart by ExtractFrom. The cursor
 * walks the list, so it also meets rows that a later duplicate hides from the indexes.
 */
#include "foundation/definition_set.h"

#include <new>

#include "foundation/audit_header.h"
#include "foundation/block_buffer.h"
#include "foundation/colour.h"
#include "foundation/csv_list.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_list.h"
#include "foundation/import_status.h"
#include "foundation/nested_csv_list.h"
#include "foundation/p_decimal.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "foundation/xml_item.h"
#include "foundation/xml_text.h"
#include "messages/object_describers.h"
#include "messages/plural.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"

namespace {

FNestedCSVList Fields(const CString& text) { return FNestedCSVList(text, FALSE, TRUE); }

CString FieldOf(const CString& text, int field) { return NestedEntryAt(text, field, TRUE); }

// The stored form: the header string, then each definition.
FStringList StoredTable(const FDefinitionSet& set) {
  FStringList stored = FStringList::OfItemNames(&set.GetDefinitions());
  // The header must be the head of the list, because ExtractFrom pops the first string as the
  // header before it reads rows.
  stored.AddHead(set.MakeTableHeader());
  return stored;
}

void ReportWrongType(const char* site, const FDefinitionSet& set, int fieldType) {
  if (FRunLog* runLog = GetRunLog())
    runLog->ReportLogicError(site, StrJoin(StrDescribeDefinitionSet(&set), StrTraceHex(static_cast<DWORD>(fieldType))));
}

}  // namespace

FDefinitionSet::FDefinitionSet(LONG id, const CString& name) : FItem(id, name) { Definitions.GetItem().SetName(name); }

FDefinitionSet::~FDefinitionSet() { Clear(); }

FDefinitionSet& FDefinitionSet::operator=(const FDefinitionSet& other) {
  // Without this test, Clear would remove the very rows that are about to be copied.
  if (&other == this) return *this;
  Clear();
  FItem::operator=(other);
  Columns.CopyFrom(other.Columns);
  Path = other.Path;
  // The indexes hold pointers to the other set's items, so they are not copied; adding each row
  // again makes new items and indexes them here.
  AddDefinitionsFrom(other.Definitions);
  return *this;
}

void FDefinitionSet::Clear() {
  // The indexes only borrow pointers to items in Definitions, so they are emptied before the items
  // go.
  IdIndex.RemoveAll();
  KeyIndex.RemoveAll();
  Definitions.RemoveAll();
  Columns.RemoveAll();
  Path.Empty();
}

void FDefinitionSet::AddDefinition(LONG id, const CString& text, const CString& key) {
  auto* item = new (std::nothrow) FItem(id, text);
  if (!item) {
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportMemoryError("DefnSet:Add1:E001", StrTraceInt(text.GetLength()));
    return;
  }
  // Until the list accepts the item it belongs to this method, so a refused one is deleted here
  // and reaches neither index.
  if (!Definitions.Add(item)) {
    delete item;
    return;
  }
  // The id index refuses id 0 and reports it, but the row is already in the list and still gets
  // its key below. For a repeated id or key the newer item takes over the index entry.
  IdIndex.Insert(FVoidHash::IdKey(id), item);
  KeyIndex.Set(key, item);
}

void FDefinitionSet::AddFromList(LONG id, const CString& text) { AddDefinition(id, text, FieldOf(text, 0)); }

// Adding in list order keeps the rule that the later duplicate wins. Keys are taken afresh from
// field 0 of each text.
void FDefinitionSet::AddDefinitionsFrom(const FItemList& items) {
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(FPointerList::ElementAt(items.GetNext(pos)));
    if (item) AddFromList(item->GetId(), item->GetName());
  }
}

FItem* FDefinitionSet::Find(LONG id) const { return static_cast<FItem*>(IdIndex.Lookup(FVoidHash::IdKey(id))); }

CString FDefinitionSet::GetDefinition(LONG id) const {
  const FItem* item = Find(id);
  return item ? item->GetName() : CString();
}

CString FDefinitionSet::GetDefinitionByKey(const CString& key) const {
  const auto* item = static_cast<const FItem*>(KeyIndex.Find(key));
  return item ? item->GetName() : CString();
}

CString FDefinitionSet::GetDefinitionField(LONG id, int field) const { return FieldOf(GetDefinition(id), field); }

// In "cairn,(10,10),(8,8)" field 2 is "8,8", its brackets gone, and splitting that again gives "8"
// as sub-field 1. With field -1 the sub-field is ignored.
CString FDefinitionSet::GetDefinitionSubfield(LONG id, int field, int subfield) const {
  if (field == -1) return GetDefinition(id);
  const CString text = GetDefinitionField(id, field);
  return subfield == -1 ? text : FieldOf(text, subfield);
}

int FDefinitionSet::GetDefinitionInteger(LONG id, int field, int subfield) const {
  // A missing definition or field arrives here as an empty text, which reads as the default 0.
  const double value =
      FDecimal::FromText(GetDefinitionSubfield(id, field, subfield), 0, CString(), kDecimalPicture).GetValue();
  return PDecimal(value).ToInt();
}

WORD FDefinitionSet::GetDefinitionWord(LONG id, int field) const {
  return Fields(GetDefinition(id)).GetWordAt(field);
}

// The field "0,255,0" gives 0x0000FF00, which is 65280. An unknown key passes an empty text to
// Parse, and the result is then -1.
COLORREF FDefinitionSet::GetDefinitionColour(const CString& key, int field) const {
  return FColour::Parse(FieldOf(GetDefinitionByKey(key), field)).GetRGB();
}

FStringList FDefinitionSet::GetKeysOf(const FDWORDList& ids) const {
  FStringList keys;
  for (POSITION pos = ids.GetHeadPosition(); pos;) {
    const DWORD id = FDWORDList::FromElement(FPointerList::ElementAt(ids.GetNext(pos)));
    // An id without a definition still adds an empty entry, so the keys stay aligned with the ids.
    keys.AddTail(GetDefinitionKey(static_cast<LONG>(id)));
  }
  return keys;
}

LONG FDefinitionSet::FindIdByField(const CString& value, int field) const {
  for (POSITION pos = Definitions.GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(FPointerList::ElementAt(Definitions.GetNext(pos)));
    // A row may itself have id 0, for instance one read with a key missing from keyIds, so a
    // result of 0 does not prove that nothing matched.
    if (item && FieldOf(item->GetName(), field) == value) return item->GetId();
  }
  return 0;
}

// The walk is over the definitions, so ids come in set order whatever the order of the values.
FDWORDList FDefinitionSet::FindIdsByField(const FStringList& values, int field) const {
  FDWORDList ids(TRUE);
  for (POSITION pos = Definitions.GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(FPointerList::ElementAt(Definitions.GetNext(pos)));
    if (item && values.Contains(FieldOf(item->GetName(), field), TRUE)) ids.AddValue(static_cast<DWORD>(item->GetId()));
  }
  return ids;
}

// A bracketed group counts as one field: "cairn,(10,10),(8,8)" has three.
int FDefinitionSet::GetMaxFieldCount() const {
  int most = 0;
  for (POSITION pos = Definitions.GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(FPointerList::ElementAt(Definitions.GetNext(pos)));
    const int count = item ? static_cast<int>(Fields(item->GetName()).GetCount()) : 0;
    if (count > most) most = count;
  }
  return most;
}

FStringList FDefinitionSet::GetFieldOfEach(int field) const {
  FStringList fields;
  for (POSITION pos = Definitions.GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(FPointerList::ElementAt(Definitions.GetNext(pos)));
    if (item) fields.AddTail(FieldOf(item->GetName(), field));
  }
  return fields;
}

// Only the titles are stored, not the widths. A reader gets widths back from the title lengths and
// then from the fields of the rows it loads.
CString FDefinitionSet::MakeTableHeader() const {
  FStringList titles;
  for (POSITION pos = Columns.GetHeadPosition(); pos;) {
    const auto* column = static_cast<const FItem*>(FPointerList::ElementAt(Columns.GetNext(pos)));
    if (column) titles.AddTail(column->GetName());
  }
  FStringList attributes;
  AddAuditAttributes(attributes, GetName());
  attributes.Add(StrXmlAttribute(StrPluralFromId(kIdsColumnWord), titles.JoinWith(",")), FALSE, FALSE);
  return StrXmlEmptyTag(StrLoad(kIdsTableLabel), attributes);
}

int FDefinitionSet::GetBufferLength(int fieldType) const {
  if (fieldType != kKindStringList) {
    ReportWrongType("DefnSet:GetBufLen:E001", *this, fieldType);
    return 0;
  }
  // The whole table is built just to be measured, by the same helper AssignTo uses, so that length
  // and content follow one layout.
  const FStringList stored = StoredTable(*this);
  return stored.GetBufferLength();
}

BOOL FDefinitionSet::AssignTo(FBuffer* buffer, int fieldType) const {
  if (fieldType != kKindStringList) {
    ReportWrongType("DefnSet:AsgnTo:E001", *this, fieldType);
    return 0;
  }
  const FStringList stored = StoredTable(*this);
  return buffer && stored.AssignTo(buffer, kKindStringList);
}

BOOL FDefinitionSet::ExtractFrom(FBuffer* buffer, int fieldType, const FItemList* keyIds) {
  if (fieldType != kKindStringList) {
    ReportWrongType("DefnSet:ExtrFrm:E001", *this, fieldType);
    return 0;
  }
  // The type is checked before this, so a wrong type leaves the set untouched. A null buffer or a
  // failed read from here on leaves it without definitions, columns or path.
  Clear();
  FStringList stored;
  if (!buffer || !stored.ExtractFrom(buffer, kKindStringList)) return 0;
  Path = buffer->GetFilePath();
  if (!stored.IsEmpty()) {
    // The first string is taken as the header whatever it holds, so a definition stored there
    // would not become a row. A header that yields no title or columns does not stop the rows.
    CString header = stored.PopHead();
    StrStripAngleBrackets(header);
    PXMLItem element(header);
    FImportStatus status(Path, 0);
    element.Parse(status);
    const CString title = GetAuditTitle(element, status);
    if (!title.IsEmpty()) SetName(title);
    // The attribute name is built by the same call as in MakeTableHeader; the two must stay alike
    // for a saved table to get its columns back.
    const CString columns = element.GetAttribute(StrPluralFromId(kIdsColumnWord), status, FALSE);
    if (!columns.IsEmpty()) SetColumns(FCSVList(columns, TRUE));
  }
  while (!stored.IsEmpty()) {
    const CString row = stored.PopHead();
    const FNestedCSVList fields = Fields(row);
    const CString key = fields.GetAt(0);
    // Without keyIds the number comes from the rows held so far: Clear left none, so the first row
    // gets 1 and the next 2. With keyIds an unlisted key gives 0, and the row is then reachable by
    // key but not by id.
    const LONG id = keyIds ? keyIds->FindIdByName(key, TRUE) : GetCount() + 1;
    AddDefinition(id, row, key);
    WidenColumns(fields);
  }
  return 1;
}

void FDefinitionSet::SetColumns(const FStringList& titles) {
  Columns.RemoveAll();
  for (POSITION pos = titles.GetHeadPosition(); pos;) {
    const CString& title = titles.GetNext(pos);
    // A column item's id is its width in characters, not an identifier: "name" gets 4 + 2 = 6.
    // Changing an id therefore changes the layout of the report.
    Columns.AddItem(title.GetLength() + 2, title, FALSE);
  }
}

void FDefinitionSet::WidenColumns(const FStringList& fields) {
  // Fields and columns walked side by side: a row of many fields stays linear.
  POSITION columnPos = Columns.GetHeadPosition();
  for (POSITION pos = fields.GetHeadPosition(); pos && columnPos;) {
    const CString& field = fields.GetNext(pos);
    auto* column = static_cast<FItem*>(FPointerList::ElementAt(Columns.GetNext(columnPos)));
    // Widths only grow, and to the bare field length: "rgb" starts at 5 and the field "0,255,0"
    // takes it to 7.
    if (column && column->GetId() < field.GetLength()) column->SetId(field.GetLength());
  }
  while (Columns.GetCount() < fields.GetCount()) {
    // The number is the column's place counted from 1. With columns a and b, a row of four fields
    // adds "COL 3" and "COL 4", each 5 + 2 = 7 wide.
    const CString name =
        StrJoin(StrLoadUpper(kIdsColWord), FormatByPicture(static_cast<double>(Columns.GetCount() + 1), "9999999990"));
    Columns.AddItem(name.GetLength() + 2, name, FALSE);
  }
}

FItemDefinitionCursor::FItemDefinitionCursor(FDefinitionSet* set) : FItemCursor(ListOf(set)) {}

// Static because the constructor calls it to make the base class's argument, before this object's
// own part exists.
FItemList* FItemDefinitionCursor::ListOf(FDefinitionSet* set) { return set ? &set->GetDefinitions() : nullptr; }

CString FItemDefinitionCursor::GetCurrentField(int field) const {
  const FItem* item = GetCurrent();
  return item ? FieldOf(item->GetName(), field) : CString();
}

LONG FItemDefinitionCursor::GetCurrentId() const {
  const FItem* item = GetCurrent();
  return item ? item->GetId() : 0;
}

CString FItemDefinitionCursor::GetCurrentName() const {
  const FItem* item = GetCurrent();
  return item ? item->GetName() : CString();
}
