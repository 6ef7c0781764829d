/*
 * Implements an item made of an id and a name: copying, text for labels and traces, a CSV line,
 * and a buffer form. In the buffer the id comes first and the name after it, and the length,
 * write, read and skip methods must keep to that same layout. Changing one means changing the
 * others.
 */
#include "foundation/item.h"

#include "foundation/block_buffer.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "messages/str_search.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

FItem& FItem::operator=(const FItem& other) {
  if (this != &other) {
    Id = other.Id;
    if (!other.Name.IsEmpty() || !Name.IsEmpty()) Name = other.Name;
  }
  return *this;
}

FItem FItem::WithNameId(LONG id, UINT nameId) { return FItem(id, StrLoad(nameId)); }

CString FItem::Describe() const {
  const DWORD id = static_cast<DWORD>(Id);
  return StrJoin(StrFromPointer(this), StrFromUnsignedHex(id, true), StrFromInt(Id), StrQuoted(Name, true));
}

// Hands detail back unchanged; it is not written to the trace.
CString FItem::Dump(const CString& detail) {
  WriteTraceLine(StrTraceHex(static_cast<DWORD>(Id)));
  StrTraceLongText(Name, CString());
  return detail;
}

CString FItem::GetLabel(int flags) const {
  const DWORD id = static_cast<DWORD>(Id);
  // Flag 2 shows the id as its two 16-bit halves in place of the whole number, so 65538 gives 1
  // and 2; flag 1 adds hexadecimal.
  CString idText = (flags & 2) ? CString() : StrFromUnsigned(id);
  if (flags & 1) StrAppendSeparated(idText, StrHex(id), '-');
  if (flags & 2) StrAppendSeparated(idText, StrJoin(StrFromUnsigned(id >> 16), StrFromUnsigned(id & 0xFFFF)), '-');
  return StrConcatWord(Name, StrParenthesised(idText, true));
}

int FItem::GetItemBufferLength() const { return 8 + StrPaddedLength(Name); }

int FItem::AssignItemTo(FBuffer* buffer) const {
  return buffer && buffer->WriteInt(Id, kKindInt) && buffer->WriteString(Name, kKindString) ? 1 : 0;
}

int FItem::ExtractItemFrom(FBuffer* buffer) {
  if (!buffer) return 0;
  LONG id = 0;
  if (!buffer->ReadInt(id, kKindInt)) return 0;
  Id = id;
  // Read into a local first, so a failed read leaves the old name in place.
  CString name;
  if (!buffer->ReadString(name, kKindString)) return 0;
  Name = name;
  return 1;
}

int FItem::SkipItemFrom(FBuffer* buffer) {
  return buffer && buffer->Advance(4) && buffer->Skip(kKindString) ? 1 : 0;
}

BOOL FItem::IsEqual(const FItem& other) const { return Id == other.Id && Name == other.Name; }

LONG FItem::AddToId(LONG amount) {
  // Ids wrap as 32-bit words do.
  Id = static_cast<LONG>(static_cast<DWORD>(Id) + static_cast<DWORD>(amount));
  return Id;
}

// Changes this item and returns a copy, so a chained second call would alter the copy and not this
// item.
FItem FItem::AppendToName(const CString& part, char separator) {
  StrAppendSeparated(Name, part, separator);
  return *this;
}

FItem FItem::AppendToNameJoined(const CString& part, const CString& separator) {
  StrAppendJoined(Name, part, separator);
  return *this;
}

CString FItem::GetCSVLine(BOOL quoting) const {
  FStringList fields;
  fields.Append(StrFromInt(Id));
  fields.Append(Name);
  return fields.GetCSVLine(FALSE, quoting);
}
