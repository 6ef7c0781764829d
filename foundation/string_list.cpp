#include "foundation/string_list.h"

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
