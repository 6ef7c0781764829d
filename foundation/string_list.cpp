#include "foundation/string_list.h"

#include "messages/str_csv.h"

FStringList& FStringList::operator=(const FStringList& other) {
  if (this != &other) {
    Clear();
    AddAll(other);
  }
  return *this;
}

BOOL FStringList::Add(const CString& text, BOOL unique, BOOL keepEmpty) {
  if (!keepEmpty && text.IsEmpty()) return FALSE;
  if (unique && Find(text)) return FALSE;
  AddTail(text);
  return TRUE;
}

void FStringList::AddAll(const FStringList& other) {
  if (&other == this) return;
  for (POSITION pos = other.GetHeadPosition(); pos;) AddTail(other.GetNext(pos));
}

CString FStringList::GetCSVLine(BOOL brackets, BOOL quoting) const {
  CString line;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CString& entry = GetNext(pos);
    line += quoting ? StrCsvField(entry) : entry;
    line += ',';
  }
  if (!line.IsEmpty()) line = line.Left(line.GetLength() - 1);
  return brackets ? "(" + line + ")" : line;
}
