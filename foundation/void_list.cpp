/*
 * Adds stepping, a current pointer and optional ownership of the elements to a pointer list.
 * Emptying the list also resets the current pointer, so it does not outlast the elements.
 */
#include "foundation/void_list.h"

#include <vector>

#include "messages/run_log.h"

void FVoidList::RemoveAtIfSet(POSITION node) {
  if (!node) return;
  ClearCurrentIf(GetAt(node));
  RemoveAt(node);
}

POSITION FVoidList::StepForward(POSITION position) const {
  if (!position) return GetHeadPosition();
  GetNext(position);
  return position;
}

POSITION FVoidList::StepBack(POSITION position) const {
  if (!position) return GetTailPosition();
  GetPrev(position);
  return position;
}

void FVoidList::RemoveAllPlain() {
  CPtrList::RemoveAll();
  Current = nullptr;
}

FMFCList::~FMFCList() {
  try {
    FMFCList::RemoveAll();
  } catch (...) {
    if (FRunLog* runLog = GetRunLog()) runLog->ReportSystemError("MFCLst:Dstr:E001", CString());
  }
}

void FMFCList::RemoveAll() {
  if (OwnsElements) {
    // The nodes go before the first delete, so an element's destructor that looks at this list
    // finds no nodes to deleted objects.
    std::vector<void*> elements;
    for (POSITION pos = GetTailPosition(); pos;) elements.push_back(GetPrev(pos));
    CPtrList::RemoveAll();
    for (void* element : elements) delete static_cast<CObject*>(element);
  } else {
    CPtrList::RemoveAll();
  }
  Current = nullptr;
}

FMFCList& FMFCList::operator=(const FMFCList& other) {
  if (this == &other) return *this;
  RemoveAll();
  // Two owners would each delete the same elements, so this copy is refused, with the destination
  // already emptied.
  if (OwnsElements && other.OwnsElements) {
    if (FRunLog* runLog = GetRunLog()) runLog->ReportLogicError("MFCLst:op=:E001", CString());
    return *this;
  }
  AddAll(other);
  return *this;
}

void FMFCList::AddAll(const FMFCList& other) {
  // Appending a list to itself would keep moving the tail ahead of the walk.
  if (&other == this) return;
  for (POSITION pos = other.GetHeadPosition(); pos;) AddTail(other.GetNext(pos));
}
