#include "foundation/list_cursor.h"

#include "foundation/pointer_list.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

FConstantCursor::FConstantCursor(FPointerList* list)
    : List(list), OwnsElements(list ? list->GetOwnsElements() : FALSE) {}

FConstantCursor::FConstantCursor(FPointerList* list, FObject* element) : List(list) {
  if (List) Position = List->Find(element);
}

FConstantCursor::FConstantCursor(FPointerList* list, int index) : FConstantCursor(list) { MoveToIndex(index); }

BOOL FConstantCursor::Next() {
  if (!List) return FALSE;
  previousPosition_ = Position;
  if (Position) {
    List->GetNext(Position);
  } else {
    Position = List->GetHeadPosition();
  }
  return Position != nullptr;
}

BOOL FConstantCursor::Previous() {
  if (!List) return FALSE;
  previousPosition_ = Position;
  if (Position) {
    List->GetPrev(Position);
  } else {
    Position = List->GetTailPosition();
  }
  return Position != nullptr;
}

FObject* FConstantCursor::GetCurrent() const {
  return List && Position ? FPointerList::ElementAt(List->GetAt(Position)) : nullptr;
}

FObject* FConstantCursor::GetPreviousElement() const {
  return List && previousPosition_ ? FPointerList::ElementAt(List->GetAt(previousPosition_)) : nullptr;
}

FObject* FConstantCursor::PeekNext() const {
  if (!List) return nullptr;
  POSITION pos = Position;
  if (pos) {
    List->GetNext(pos);
  } else {
    pos = List->GetHeadPosition();
  }
  return pos ? FPointerList::ElementAt(List->GetAt(pos)) : nullptr;
}

FObject* FConstantCursor::PeekPrevious() const {
  if (!List) return nullptr;
  POSITION pos = Position;
  if (pos) {
    List->GetPrev(pos);
  } else {
    pos = List->GetTailPosition();
  }
  return pos ? FPointerList::ElementAt(List->GetAt(pos)) : nullptr;
}

int FConstantCursor::GetNextDifference() const {
  // Values of number lists live in the element words; the difference wraps as 32-bit words do.
  auto value = [](const FObject* element) { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(element)); };
  return static_cast<int>(value(PeekNext()) - value(GetCurrent()));
}

void FConstantCursor::Reset() {
  Position = nullptr;
  previousPosition_ = nullptr;
}

BOOL FConstantCursor::MoveTo(FObject* element) {
  Reset();
  if (List) Position = List->Find(element);
  return Position != nullptr;
}

BOOL FConstantCursor::MoveToIndex(int index) {
  Reset();
  if (!List || index < 0) return FALSE;
  Position = List->FindIndex(index);
  return Position != nullptr;
}

int FConstantCursor::GetIndex() const {
  FObject* current = GetCurrent();
  FConstantCursor walker(List);
  for (int index = 0; walker.Next(); ++index) {
    if (walker.GetCurrent() == current) return index;
  }
  return -1;
}

BOOL FConstantCursor::Replace(FObject* element) {
  if (!List || !Position || !element) return FALSE;
  FObject* old = GetCurrent();
  List->SetAt(Position, element);
  if (OwnsElements && old != element) delete old;
  return TRUE;
}

BOOL FConstantCursor::InsertBefore(FObject* element) {
  if (!List) return FALSE;
  if (!Position) {
    List->AddHead(element);
    return TRUE;
  }
  POSITION before = Position;
  List->GetPrev(before);
  POSITION added = List->InsertBefore(Position, element);
  if (previousPosition_ && previousPosition_ == before) previousPosition_ = added;
  return TRUE;
}

BOOL FConstantCursor::InsertAfter(FObject* element) {
  if (!List) return FALSE;
  if (!Position) {
    List->AddTail(element);
    return TRUE;
  }
  POSITION after = Position;
  List->GetNext(after);
  POSITION added = List->InsertAfter(Position, element);
  if (previousPosition_ && previousPosition_ == after) previousPosition_ = added;
  return TRUE;
}

BOOL FConstantCursor::InsertBeforePlain(FObject* element) {
  if (!List) return FALSE;
  List->InsertBefore(Position, element);
  return TRUE;
}

FObject* FConstantCursor::RemoveCurrent() {
  if (!List || !Position) return nullptr;
  FObject* element = GetCurrent();
  List->ClearCurrentIf(element);
  List->RemoveAt(Position);
  // Back to where the cursor stood: the next move reaches the element that followed.
  Position = previousPosition_;
  previousPosition_ = nullptr;
  return element;
}

BOOL FConstantCursor::DeleteCurrent() {
  if (!List || !Position) return FALSE;
  delete RemoveCurrent();
  return TRUE;
}

CString FConstantCursor::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrTracePointer(List), List ? StrTraceText(List->GetDisplayName()) : CString(),
                         StrTraceInt(List ? static_cast<int>(List->GetCount()) : 0), StrTraceInt(IsUpdator),
                         StrTraceInt(OwnsElements), StrTracePointer(Position), StrTracePointer(previousPosition_),
                         StrTracePointer(GetCurrent())));
  return detail;
}

BOOL FListCursor::Next() {
  if (!List) return FALSE;
  previousPosition_ = Position;
  if (Position) {
    List->GetNext(Position);
  } else {
    Position = List->GetHeadPosition();
  }
  return Position != nullptr;
}

FObject* FListCursor::GetCurrent() const {
  return List && Position ? FPointerList::ElementAt(List->GetAt(Position)) : nullptr;
}

BOOL FListCursor::InsertBefore(FObject* element) {
  if (!List) return FALSE;
  List->InsertBefore(Position, element);
  return TRUE;
}

FObject* FListCursor::RemoveCurrent() {
  if (!List || !Position) return nullptr;
  FObject* element = GetCurrent();
  List->RemoveAt(Position);
  Position = previousPosition_;
  previousPosition_ = nullptr;
  return element;
}

CString FListCursor::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrTracePointer(List), StrTracePointer(Position), StrTracePointer(previousPosition_)));
  return detail;
}
