/*
 * The storing methods all go through Replace, which hands out the old element instead of deleting
 * it; ReplaceAndDelete and MoveElementFrom then delete it. What Replace, TakeAt or PopLast returns
 * belongs to the caller.
 */
#include "foundation/object_array.h"

#include <new>
#include <stdexcept>

#include "foundation/object.h"
#include "foundation/reporting.h"

FObjectArray::~FObjectArray() { DeleteAll(); }

CObject* FObjectArray::GetAtOrNull(INT_PTR index) const {
  return index >= 0 && index < GetSize() ? GetAt(index) : nullptr;
}

CObject* FObjectArray::PopLast() {
  if (IsEmpty()) return nullptr;
  CObject* last = GetAt(GetUpperBound());
  RemoveAt(GetUpperBound());
  return last;
}

int FObjectArray::IndexOf(const CObject* element) const {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    if (GetAt(i) == element) return static_cast<int>(i);
  }
  return -1;
}

CObject* FObjectArray::Replace(INT_PTR index, CObject* element) {
  if (index < 0) return nullptr;
  if (index >= GetSize()) {
    try {
      SetSize(index + 1);
    } catch (const std::bad_alloc&) {
      ReportMemory("ObjArry:Rep:E001", CString());
      // Null here also means that the element was not stored.
      return nullptr;
    } catch (const std::length_error&) {
      ReportMemory("ObjArry:Rep:E001", CString());
      return nullptr;
    }
  }
  CObject* old = GetAt(index);
  SetAt(index, element);
  return old;
}

void FObjectArray::ReplaceAndDelete(INT_PTR index, CObject* element, BOOL force) {
  if (index < 0 || (!element && !force)) return;
  delete Replace(index, element);
}

CObject* FObjectArray::MoveElementFrom(FObjectArray* other, INT_PTR index, FObject* owner) {
  if (!other) return nullptr;
  CObject* element = other->TakeAt(index);
  if (element && owner) {
    // Elements are plain CObject pointers, and SetOwner exists only from FObject on.
    if (auto* object = dynamic_cast<FObject*>(element)) object->SetOwner(owner);
  }
  delete Replace(index, element);
  return element;
}

void FObjectArray::MoveAllFrom(FObjectArray* other, FObject* owner) {
  if (!other || other == this) return;
  // Empty slots move too and delete what stood here: A, B, C taking X, null becomes X, null, C.
  for (INT_PTR i = 0; i < other->GetSize(); ++i) MoveElementFrom(other, i, owner);
}

void FObjectArray::DeleteAll() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
  // Until this call the slots still hold the deleted pointers, so no element's destructor may read
  // the array.
  RemoveAll();
  FreeExtra();
}
