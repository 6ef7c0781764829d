/*
 * Moves cursors along a pointer list and edits the list where they stand. A cursor holds its
 * current position and the one it just left; a null position means it stands on no element, which
 * is both the state before a walk and the state after it. Moving goes through one shared step, and
 * removal uses the position left behind to step back, so that a loop can go on. The second,
 * plainer cursor shares that step but does not touch the list's own current mark when it removes.
 */
#include "foundation/list_cursor.h"

#include "foundation/pointer_list.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

// One step along the list, from no element to the first (forward) or the last; the position left
// is kept so that a removal can step back to it.
BOOL Step(FPointerList* list, POSITION& position, POSITION& previous, bool forward) {
  if (!list) return FALSE;
  // Saved first, because GetNext and GetPrev overwrite the position. At the end of a walk it holds
  // the last element visited while the position is null.
  previous = position;
  if (position) {
    if (forward) {
      list->GetNext(position);
    } else {
      list->GetPrev(position);
    }
  } else {
    position = forward ? list->GetHeadPosition() : list->GetTailPosition();
  }
  return position != nullptr;
}

}  // namespace

FConstantCursor::FConstantCursor(FPointerList* list)
    : List(list), OwnsElements(list ? list->GetOwnsElements() : FALSE) {}

FConstantCursor::FConstantCursor(FPointerList* list, FObject* element) : List(list) {
  if (List) Position = List->Find(element);
}

// Delegating to the list constructor first takes over the list's ownership flag, which the
// constructor from an element leaves FALSE.
FConstantCursor::FConstantCursor(FPointerList* list, int index) : FConstantCursor(list) { MoveToIndex(index); }

BOOL FConstantCursor::Next() { return Step(List, Position, previousPosition_, true); }

BOOL FConstantCursor::Previous() { return Step(List, Position, previousPosition_, false); }

FObject* FConstantCursor::GetCurrent() const {
  return List && Position ? FPointerList::ElementAt(List->GetAt(Position)) : nullptr;
}

FObject* FConstantCursor::GetPreviousElement() const {
  return List && previousPosition_ ? FPointerList::ElementAt(List->GetAt(previousPosition_)) : nullptr;
}

// Works on a copy of the position, so the cursor does not move. It follows the rule of Next:
// standing on no element it gives the head, on the last element null.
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
  // A missing neighbour or current element counts as 0. On 5 with 3 next the result is -2; before
  // the first element it is the first value itself.
  return static_cast<int>(value(PeekNext()) - value(GetCurrent()));
}

void FConstantCursor::Reset() {
  Position = nullptr;
  previousPosition_ = nullptr;
}

BOOL FConstantCursor::MoveTo(FObject* element) {
  // The old place is forgotten before the search, so a failed move leaves the cursor on no element
  // and not where it was.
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

// Walks from the head with a second cursor and compares elements, not positions; an element listed
// twice therefore gives its first index.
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
  // Fetched before SetAt, after which the position yields the new element.
  FObject* old = GetCurrent();
  List->SetAt(Position, element);
  // Putting the same element back must not delete it, since the list still holds it. The flag is
  // the one read when the cursor was built.
  if (OwnsElements && old != element) delete old;
  return TRUE;
}

BOOL FConstantCursor::InsertBefore(FObject* element) { return InsertBeside(element, false); }

BOOL FConstantCursor::InsertAfter(FObject* element) { return InsertBeside(element, true); }

BOOL FConstantCursor::InsertBeside(FObject* element, bool after) {
  if (!List) return FALSE;
  if (!Position) {
    if (after) {
      List->AddTail(element);
    } else {
      List->AddHead(element);
    }
    return TRUE;
  }
  POSITION neighbour = Position;
  if (after) {
    List->GetNext(neighbour);
  } else {
    List->GetPrev(neighbour);
  }
  POSITION added = after ? List->InsertAfter(Position, element) : List->InsertBefore(Position, element);
  // If the cursor came from the neighbour, the new element now lies between them and becomes the
  // place to step back to. Take x, a with the cursor on a: after y is inserted before a, removing
  // a returns to y. Had it returned to x, the next step would visit y.
  if (previousPosition_ && previousPosition_ == neighbour) previousPosition_ = added;
  return TRUE;
}

// Unlike InsertBefore, this leaves the position to step back to as it was.
BOOL FConstantCursor::InsertBeforePlain(FObject* element) {
  if (!List) return FALSE;
  List->InsertBefore(Position, element);
  return TRUE;
}

FObject* FConstantCursor::RemoveCurrent() {
  if (!List || !Position) return nullptr;
  // The element must be read while its node still exists; RemoveAt ends the node.
  FObject* element = GetCurrent();
  List->ClearCurrentIf(element);
  List->RemoveAt(Position);
  // Back to where the cursor stood: the next move reaches the element that followed.
  Position = previousPosition_;
  // Only one step back is remembered. In a, b, c with the cursor on c, removing c returns to b;
  // removing b straight after leaves the cursor on no element, and Next starts at the head.
  previousPosition_ = nullptr;
  return element;
}

BOOL FConstantCursor::DeleteCurrent() {
  if (!List || !Position) return FALSE;
  // Unlinks the element before deleting it, and does so whatever the ownership flag says.
  delete RemoveCurrent();
  return TRUE;
}

CString FConstantCursor::Dump(const CString& detail) {
  // The list's name and count are read only when there is a list, so a cursor without one can be
  // traced too.
  WriteTraceLine(StrJoin(StrTracePointer(List), List ? StrTraceText(List->GetDisplayName()) : CString(),
                         StrTraceInt(List ? static_cast<int>(List->GetCount()) : 0), StrTraceInt(IsUpdator),
                         StrTraceInt(OwnsElements), StrTracePointer(Position), StrTracePointer(previousPosition_),
                         StrTracePointer(GetCurrent())));
  return detail;
}

BOOL FListCursor::Next() { return Step(List, Position, previousPosition_, true); }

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
