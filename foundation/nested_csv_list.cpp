/*
 * ScanNested reads a text from left to right and hands each top-level entry to a callback, which
 * stops the scan by answering true. SplitNested collects all entries through it, NestedEntryAt
 * stops at the wanted one, and the field readers reach one level deeper by parsing an entry again
 * with its brackets stripped. GetText goes the other way and puts brackets back where parsing an
 * entry yields more than one part.
 */
#include "foundation/nested_csv_list.h"

#include <string>
#include <string_view>

#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/p_decimal.h"
#include "foundation/quoted_piece.h"
#include "foundation/string_list_cursor.h"

namespace {

// Hands each entry of the text to take, in order, until take gives true; whether a group was
// seen on the way.
template <class Take>
bool ScanNested(std::string_view text, BOOL strip, Take take) {
  bool groupSeen = false;
  std::size_t at = 0;
  auto dropComma = [&] {
    if (at < text.size() && text[at] == ',') ++at;
  };
  // An entry takes the comma after it along, so a comma met at the start of a turn stands for an
  // empty entry: «a,,b» gives three entries, while «a,» gives just one.
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      const std::size_t start = at;
      std::string piece = TakeQuotedPiece(text, at, true);
      if (take(strip ? CString(std::move(piece)) : CString(text.substr(start, at - start)))) return groupSeen;
      dropComma();
    } else if (c == '(') {
      const std::size_t start = at++;
      int depth = 1;
      for (; at < text.size() && depth > 0; ++at) {
        if (text[at] == '(') ++depth;
        if (text[at] == ')') --depth;
      }
      std::string_view group = text.substr(start, at - start);
      // The closing bracket counts only when it was found: «(a,b)» keeps 5 - 2 = 3 characters and
      // «(a,b» keeps 4 - 1 = 3, both «a,b».
      if (strip) group = group.substr(1, group.size() - (depth == 0 ? 2 : 1));
      groupSeen = true;
      if (take(CString(group))) return groupSeen;
      dropComma();
    } else if (c == ',') {
      if (take(CString())) return groupSeen;
      ++at;
    } else {
      const std::size_t comma = text.find(',', at);
      const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
      if (take(CString(text.substr(at, end - at)))) return groupSeen;
      at = end;
      dropComma();
    }
  }
  return groupSeen;
}

}  // namespace

void FStringList::SplitNested(const CString& source, BOOL wholeWhenFlat, BOOL strip) {
  const bool groupSeen = ScanNested(source.view(), strip, [this](CString entry) {
    AddTail(entry);
    return false;
  });
  if (wholeWhenFlat && !groupSeen) {
    // A flat text has already been split here, so its pieces go, together with whatever the list
    // held before the call.
    RemoveAll();
    AddTail(source);
  }
}

CString NestedEntryAt(const CString& text, int index, BOOL strip) {
  CString found;
  int at = 0;
  if (index >= 0) {
    ScanNested(text.view(), strip, [&](CString entry) {
      if (at++ < index) return false;
      found = std::move(entry);
      return true;
    });
  }
  return found;
}

FNestedCSVList::FNestedCSVList(const CString& text, BOOL wholeWhenFlat, BOOL strip) {
  SplitNested(text, wholeWhenFlat, strip);
}

FNestedCSVList::FNestedCSVList(const FStringList& entries) { AddAll(entries); }

CString FNestedCSVList::GetText() const {
  CString text;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CString& entry = GetNext(pos);
    if (!text.IsEmpty()) text += ',';
    text += FNestedCSVList(entry, FALSE, TRUE).GetCount() > 1 ? "(" + entry + ")" : entry;
  }
  return text;
}

CString FStringList::GetNestedField(int index, int field) const {
  POSITION pos = index >= 0 ? FindIndex(index) : nullptr;
  return pos ? NestedEntryAt(CStringList::GetAt(pos), field, TRUE) : CString();
}

int FStringList::GetSubfieldInteger(int index, int field, int defaultValue) const {
  const CString text = GetNestedField(index, field);
  // An empty field counts as absent here, whereas GetCurrentField below gives the default only for
  // a field number outside the entry.
  if (text.IsEmpty()) return defaultValue;
  return PDecimal(FDecimal::FromText(text, 0, CString(), kDecimalPicture).GetValue()).ToInt();
}

CString FStringlistCursor::GetCurrentField(int field, const CString& defaultValue) const {
  const FNestedCSVList fields(GetCurrent(), FALSE, TRUE);
  return field >= 0 && field < fields.GetCount() ? fields.GetAt(field) : defaultValue;
}

void FStringList::ReplaceByDefinitionTexts(const FStringList& definitions, int keyIndex, BOOL exactCase) {
  for (POSITION pos = definitions.GetHeadPosition(); pos;) {
    const FNestedCSVList fields(definitions.GetNext(pos), FALSE, TRUE);
    const CString key = fields.GetAt(keyIndex);
    const CString replacement = fields.GetAt(1);
    for (int index = Find(key, exactCase); index >= 0; index = Find(key, exactCase)) {
      POSITION found = FindIndex(index);
      // A replacement that matches the key itself would be found again without end; meeting it in
      // place ends the loop.
      if (CStringList::GetAt(found) == replacement) break;
      SetAt(found, replacement);
    }
  }
}
