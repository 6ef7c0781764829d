/*
 * Keeps an ordered list of object pointers, nulls and duplicates included, on top of CPtrList.
 * OwnsElements decides whether emptying the list also deletes the objects, and one owning list may
 * not be copied or appended to another. Current and Saved point at elements, not nodes; removals
 * through RemoveNode clear Current when it was the element removed, and Saved only on request.
 * Searches for an element compare addresses and stop at the first occurrence. FObjectList is the
 * same list with ownership switched on.
 */
#include "foundation/pointer_list.h"

#include <algorithm>
#include <new>
#include <vector>

#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_search.h"
#include "messages/trace_format.h"

FPointerList::FPointerList() = default;

FPointerList::FPointerList(FObject* element) { Add(element); }

FPointerList::FPointerList(const FPointerList& other) : FList() { *this = other; }

FPointerList FPointerList::CopyOf(const FPointerList* other) {
  FPointerList copy;
  if (other) copy = *other;
  return copy;
}

FPointerList& FPointerList::operator=(const FPointerList& other) {
  if (this == &other) return *this;
  // Both lists would otherwise delete the same objects. The flag itself is not copied, so the
  // target keeps its own setting.
  if (OwnsElements && other.OwnsElements) {
    ReportLogic("PtrLst:op=:E001", StrJoin(StrDescribePointerList(this), StrDescribePointerList(&other)));
    return *this;
  }
  RemoveAll();
  Item = other.Item;
  // Forced, so that nulls are kept and the order and count match.
  for (POSITION pos = other.GetHeadPosition(); pos;) Add(ElementAt(other.GetNext(pos)), TRUE);
  return *this;
}

FPointerList::~FPointerList() {
  // An exception leaving a destructor would end the program.
  try {
    RemoveAll();
  } catch (...) {
    ReportSystem("PtrLst:Dstr:E001", StrDescribePointerList(this));
  }
}

FObject* FPointerList::CreateElement(const FFieldList*) { return nullptr; }

int FPointerList::RemoveAll() {
  if (OwnsElements) {
    // Taken out first, so that an element's destructor never meets a half-emptied list.
    std::vector<FObject*> elements;
    // Reserving first means that a failed allocation leaves the list and its elements as they
    // were.
    elements.reserve(static_cast<std::size_t>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;) elements.push_back(ElementAt(GetNext(pos)));
    CPtrList::RemoveAll();
    for (FObject* element : elements) delete element;
  } else {
    CPtrList::RemoveAll();
  }
  Current = nullptr;
  Saved = nullptr;
  return 0;
}

int FPointerList::GetBufferLength(FBuffer* buffer, const FFieldList* format) {
  int length = 4;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (FObject* element = ElementAt(GetNext(pos))) length += element->GetBufferLength(buffer, format);
  }
  return length;
}

CString FPointerList::GetDisplayName() const { return Item.GetDisplayName(); }

BOOL FPointerList::AddAll(const FPointerList& other) {
  if (OwnsElements && other.OwnsElements) {
    ReportLogic("PtrLst:Add3:E001", StrJoin(StrDescribePointerList(this), StrDescribePointerList(&other)));
    return FALSE;
  }
  // Walking the list while appending to it would never reach an end. Only a non-owning list gets
  // here, as an owning one was refused above.
  if (&other == this) {
    // Appending a list to itself doubles it; walk a copy of the pointers.
    FPointerList copy(*this);
    for (POSITION pos = copy.GetHeadPosition(); pos;) Add(ElementAt(copy.GetNext(pos)), TRUE);
    return TRUE;
  }
  for (POSITION pos = other.GetHeadPosition(); pos;) Add(ElementAt(other.GetNext(pos)), TRUE);
  return TRUE;
}

BOOL FPointerList::AddAllIfSet(const FPointerList* other) { return other ? AddAll(*other) : FALSE; }

// Each pointer leaves the other list before it is added here, so it is not in both at once. On
// itself the loop would never end.
void FPointerList::TakeAll(FPointerList& other) {
  if (&other == this) return;
  while (!other.IsEmpty()) Add(other.PopHead(), TRUE);
}

// RemoveAll runs first, so with an owning list the element must not already be held: it would be
// deleted before being added.
BOOL FPointerList::SetOnly(FObject* element, BOOL force) {
  RemoveAll();
  return Add(element, force);
}

// A null is refused unless force is set. Running out of memory is reported and answered with
// FALSE, and the element then stays with the caller.
BOOL FPointerList::Add(FObject* element, BOOL force) {
  if (!element && !force) return FALSE;
  try {
    AddTail(element);
  } catch (const std::bad_alloc&) {
    ReportSystem("PtrLst:Add1:E001", StrDescribePointerListFields(*this));
    return FALSE;
  }
  return TRUE;
}

BOOL FPointerList::AddTailIfSet(FObject* element, BOOL force) { return Add(element, force); }

BOOL FPointerList::AddHeadIfSet(FObject* element, BOOL force) {
  if (!element && !force) return FALSE;
  return AddHeadUnchecked(element);
}

BOOL FPointerList::AddHeadAlways(FObject* element) { return AddHeadUnchecked(element); }

BOOL FPointerList::AddHeadUnchecked(FObject* element) {
  try {
    AddHead(element);
  } catch (const std::bad_alloc&) {
    ReportSystem("PtrLst:Add1:E001", StrDescribePointerListFields(*this));
    return FALSE;
  }
  return TRUE;
}

BOOL FPointerList::AddUnique(FObject* element) {
  if (HoldsElement(element, TRUE)) return FALSE;
  return Add(element, TRUE);
}

BOOL FPointerList::InsertNextTo(FObject* anchor, FObject* element, BOOL after) {
  if (!anchor || !element) return FALSE;
  POSITION pos = FindNode(anchor);
  if (!pos) return FALSE;
  if (after) {
    InsertAfter(pos, element);
  } else {
    InsertBefore(pos, element);
  }
  return TRUE;
}

// Expects the list to be sorted already and inserts before the first greater address: 20 goes
// between 10 and 30. With none greater it goes to the tail. Comparing as integers avoids using <
// on unrelated pointers, whose result is unspecified.
BOOL FPointerList::InsertSortedByAddress(FObject* element) {
  const auto key = reinterpret_cast<std::uintptr_t>(element);
  for (POSITION pos = GetHeadPosition(); pos; GetNext(pos)) {
    if (reinterpret_cast<std::uintptr_t>(GetAt(pos)) > key) {
      InsertBefore(pos, element);
      return TRUE;
    }
  }
  return Add(element, TRUE);
}

BOOL FPointerList::InsertSortedByAddressUnique(FObject* element) {
  if (HoldsElement(element, TRUE)) return FALSE;
  return InsertSortedByAddress(element);
}

// Returns whether the element was added. An element taken out is not deleted, even from an owning
// list.
BOOL FPointerList::Toggle(FObject* element) {
  if (POSITION pos = FindNode(element)) {
    RemoveNode(pos, TRUE);
    return FALSE;
  }
  return Add(element, TRUE);
}

POSITION FPointerList::FindNode(const FObject* element) const {
  return Find(const_cast<FObject*>(element));
}

BOOL FPointerList::HoldsElement(const FObject* element, BOOL force) const {
  if (!element && !force) return FALSE;
  return FindNode(element) != nullptr;
}

FObject* FPointerList::FindElement(const FObject* element) const {
  return HoldsElement(element) ? const_cast<FObject*>(element) : nullptr;
}

int FPointerList::IndexOf(const FObject* element) const {
  int index = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++index) {
    if (ElementAt(GetNext(pos)) == element) return index;
  }
  return -1;
}

FObject* FPointerList::GetAtOrNull(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return ElementAt(GetAt(FindIndex(index)));
}

// The fallback stands only for an index out of range; a null held at a valid index is returned as
// null.
FObject* FPointerList::GetAtOr(int index, FObject* fallback) const {
  if (index < 0 || index >= GetCount()) return fallback;
  return GetAtOrNull(index);
}

// A negative index gives null even with useLast.
FObject* FPointerList::GetAtOrLast(int index, BOOL useLast) const {
  if (IsEmpty()) return nullptr;
  if (index >= GetCount()) return useLast ? GetTailOrNull() : nullptr;
  return GetAtOrNull(index);
}

FObject* FPointerList::GetHeadOrNull() const { return IsEmpty() ? nullptr : ElementAt(GetHead()); }
FObject* FPointerList::GetTailOrNull() const { return IsEmpty() ? nullptr : ElementAt(GetTail()); }
FObject* FPointerList::GetHeadOr(FObject* fallback) const { return IsEmpty() ? fallback : ElementAt(GetHead()); }
FObject* FPointerList::GetTailOr(FObject* fallback) const { return IsEmpty() ? fallback : ElementAt(GetTail()); }

INT_PTR FPointerList::GetHeadValue() const {
  return IsEmpty() ? 0 : reinterpret_cast<INT_PTR>(GetHead());
}

// Null asks for the head, which lets a walk start from no element. A repeated element is continued
// after its first occurrence.
FObject* FPointerList::GetNextAfter(const FObject* element) const {
  if (!element) return GetHeadOrNull();
  POSITION pos = FindNode(element);
  if (!pos) return nullptr;
  GetNext(pos);
  return pos ? ElementAt(GetAt(pos)) : nullptr;
}

FObject* FPointerList::FindByDisplayName(const CString& name, BOOL caseSensitive) const {
  if (name.IsEmpty()) return nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    FObject* element = ElementAt(GetNext(pos));
    if (element && StrEquals(element->GetDisplayName(), name, caseSensitive)) return element;
  }
  return nullptr;
}

// Sorted copies make the order irrelevant but not the number of repeats: A, B, A equals B, A, A
// and not A, B, B.
BOOL FPointerList::HasSameElements(const FPointerList* other) const {
  if (!other || other->GetCount() != GetCount()) return FALSE;
  std::vector<void*> mine;
  std::vector<void*> theirs;
  for (POSITION pos = GetHeadPosition(); pos;) mine.push_back(GetNext(pos));
  for (POSITION pos = other->GetHeadPosition(); pos;) theirs.push_back(other->GetNext(pos));
  std::sort(mine.begin(), mine.end(), std::less<void*>());
  std::sort(theirs.begin(), theirs.end(), std::less<void*>());
  return mine == theirs;
}

CString FPointerList::Describe() const { return StrJoin(StrFromPointer(this), GetDisplayName()); }

// Takes out the node without deleting its element. Current is cleared so that it does not name a
// removed element; clearSaved FALSE leaves Saved for RestoreSavedCurrent, which checks it again.
FObject* FPointerList::RemoveNode(POSITION pos, BOOL clearSaved) {
  FObject* element = ElementAt(GetAt(pos));
  RemoveAt(pos);
  if (Current == element) Current = nullptr;
  if (clearSaved && Saved == element) Saved = nullptr;
  return element;
}

FObject* FPointerList::PopHead() { return IsEmpty() ? nullptr : RemoveNode(GetHeadPosition(), FALSE); }

FObject* FPointerList::PopHeadOr(FObject* fallback) { return IsEmpty() ? fallback : PopHead(); }

// Differs from TakeTail only in clearing Saved when it was the tail.
FObject* FPointerList::PopTail() { return IsEmpty() ? nullptr : RemoveNode(GetTailPosition(), TRUE); }

FObject* FPointerList::TakeTail() { return IsEmpty() ? nullptr : RemoveNode(GetTailPosition(), FALSE); }

FObject* FPointerList::RemoveElement(FObject* element) {
  POSITION pos = FindNode(element);
  return pos ? RemoveNode(pos, TRUE) : nullptr;
}

FObject* FPointerList::TakeElement(FObject* element) {
  POSITION pos = FindNode(element);
  return pos ? RemoveNode(pos, FALSE) : nullptr;
}

// Lets go of the elements without deleting them, even from an owning list; the caller then has to
// look after them.
void FPointerList::RemoveAllPlain() {
  CPtrList::RemoveAll();
  Current = nullptr;
  Saved = nullptr;
}

BOOL FPointerList::DeleteElement(FObject* element) {
  if (!OwnsElements) {
    ReportLogic("PtrLst:Del1:E001", CString());
    return FALSE;
  }
  POSITION pos = FindNode(element);
  if (!pos) return FALSE;
  // The element is out of the list and both cursors before its destructor runs.
  delete RemoveNode(pos, TRUE);
  return TRUE;
}

// Elements are only taken out, not deleted, and each entry of the other list removes one
// occurrence.
void FPointerList::RemoveList(const FPointerList& other) {
  if (&other == this) {
    RemoveAllPlain();
    return;
  }
  for (POSITION pos = other.GetHeadPosition(); pos;) RemoveElement(ElementAt(other.GetNext(pos)));
}

void FPointerList::DeleteList(const FPointerList& other) {
  if (!OwnsElements) {
    ReportLogic("PtrLst:Del3:E001", StrDescribePointerList(this));
    return;
  }
  if (&other == this) {
    RemoveAll();
    return;
  }
  // The other list still holds the addresses afterwards and must not follow those of deleted
  // elements.
  for (POSITION pos = other.GetTailPosition(); pos;) DeleteElement(ElementAt(other.GetPrev(pos)));
}

void FPointerList::MoveToHead(FObject* element) {
  if (!element || GetCount() < 2) return;
  POSITION pos = FindNode(element);
  if (!pos || pos == GetHeadPosition()) return;
  // RemoveAt is used instead of RemoveNode so that Current and Saved survive the move.
  RemoveAt(pos);
  AddHead(element);
}

BOOL FPointerList::Rotate(BOOL forward) {
  if (GetCount() < 2) return FALSE;
  // Forward turns A, B, C into B, C, A; Current and Saved keep their elements.
  if (forward) {
    AddTail(RemoveHead());
  } else {
    AddHead(RemoveTail());
  }
  return TRUE;
}

FObject* FPointerList::SetCurrent(FObject* element) {
  FObject* previous = Current;
  Current = element && HoldsElement(element) ? element : nullptr;
  return previous;
}

FObject* FPointerList::SetCurrentAt(int index) {
  if (IsEmpty() || index < 0) {
    Current = nullptr;
  } else {
    Current = index >= GetCount() ? GetTailOrNull() : GetAtOrNull(index);
  }
  return Current;
}

BOOL FPointerList::IsCurrentAtTail() const { return !IsEmpty() && Current && Current == GetTailOrNull(); }

// Past the tail Current becomes null, and the next call starts at the head again.
FObject* FPointerList::AdvanceCurrent() {
  Current = GetNextAfter(Current);
  return Current;
}

FObject* FPointerList::StepCurrent(BOOL wrap) {
  if (IsEmpty()) return nullptr;
  if (!wrap && IsCurrentAtTail()) return Current;
  // No Current, or one no longer listed, gives -1 and starts at the head. With three elements the
  // tail's index 2 wraps to (2 + 1) % 3 = 0.
  int index = Current ? IndexOf(Current) : -1;
  Current = index < 0 ? GetHeadOrNull() : GetAtOrNull((index + 1) % static_cast<int>(GetCount()));
  return Current;
}

void FPointerList::ClearCurrentIf(const FObject* element) {
  if (!element || Current == element) Current = nullptr;
}

// SetCurrent checks that the saved element is still held; if not, Current becomes null, yet Saved
// is used up and TRUE returned.
BOOL FPointerList::RestoreSavedCurrent() {
  if (!Saved) return FALSE;
  SetCurrent(Saved);
  Saved = nullptr;
  return TRUE;
}

CString FPointerList::GetPositionText(const FObject* element) const {
  int index = IndexOf(element);
  if (!element || index < 0) return CString();
  CString text = StrFromInt(index + 1);
  StrAppendSeparated(text, StrFromInt(static_cast<int>(GetCount())), '/');
  if (Saved) StrAppendWord(text, "(P)");
  return text;
}

FObjectList::FObjectList() { OwnsElements = TRUE; }

// Empties the other list, so the elements are left for this list alone to delete.
FObjectList::FObjectList(FPointerList& other) {
  OwnsElements = TRUE;
  TakeAll(other);
}
