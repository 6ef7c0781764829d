#include "foundation/string_list_cursor.h"

#include "foundation/csv_list.h"
#include "messages/str_edit.h"

FStringlistCursor::FStringlistCursor(const FStringList* list, int index) : List(list) { MoveTo(index); }

BOOL FStringlistCursor::Next() {
  if (!List) return FALSE;
  Before = Current;
  if (Current) {
    POSITION pos = Current;
    List->CStringList::GetNext(pos);
    Current = pos;
    ++Index;
  } else {
    Current = List->GetHeadPosition();
    Index = 0;
  }
  if (!Current) Index = -1;
  return Current != nullptr;
}

BOOL FStringlistCursor::Previous() {
  if (!List) return FALSE;
  Before = Current;
  if (Current) {
    POSITION pos = Current;
    List->CStringList::GetPrev(pos);
    Current = pos;
    --Index;
  } else {
    Current = List->GetTailPosition();
    Index = static_cast<int>(List->GetCount()) - 1;
  }
  if (!Current) Index = -1;
  return Current != nullptr;
}

void FStringlistCursor::Reset() {
  Current = nullptr;
  Before = nullptr;
  Index = -1;
}

BOOL FStringlistCursor::MoveTo(int index) {
  Reset();
  if (!List || index < 0) return FALSE;
  Current = List->FindIndex(index);
  if (!Current) return FALSE;
  Index = index;
  return TRUE;
}

CString FStringlistCursor::GetCurrent() const { return Current ? List->CStringList::GetAt(Current) : CString(); }

CString FStringlistCursor::GetCurrentTrimmed() const { return StrTrimmed(GetCurrent()); }

BOOL FStringlistCursor::IsAtFirst() const { return Current && Current == List->GetHeadPosition(); }

BOOL FStringlistCursor::IsAtLast() const { return Current && Current == List->GetTailPosition(); }

BOOL FStringlistCursor::Find(const CString& text) {
  if (!Current && !Next()) return FALSE;
  do {
    if (List->CStringList::GetAt(Current) == text) return TRUE;
  } while (Next());
  return FALSE;
}

BOOL FStringlistCursor::SkipContaining(const CString& text) {
  if (!Current) return FALSE;
  do {
    if (FCSVList(GetCurrent(), TRUE).Find(text, TRUE) < 0) return TRUE;
  } while (Next());
  return FALSE;
}
