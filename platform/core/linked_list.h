#pragma once
// The framework's doubly linked lists: CObList, CPtrList and CStringList, over one engine.
//
// Positions are node handles: a position stays valid until its own element is removed, so a
// walk may remove the element it has just passed (keep the position before GetNext, then
// RemoveAt it). Reaching for the head or tail of an empty list, or the element at a null
// position, is a programming fault and throws std::out_of_range.
#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

namespace platform {

// Members are defined in linked_list.cpp for the element types below. Self is the list class
// itself, so that "add another list" never competes with "add an element" in overloads.
template <class T, class Self>
class LinkedList {
 public:
  INT_PTR GetCount() const { return count_; }
  INT_PTR GetSize() const { return count_; }
  BOOL IsEmpty() const { return count_ == 0; }

  T& GetHead();
  const T& GetHead() const;
  T& GetTail();
  const T& GetTail() const;
  T RemoveHead();
  T RemoveTail();

  POSITION AddHead(const T& value);
  POSITION AddTail(const T& value);
  // The other list's elements, in their order, before the head or after the tail.
  void AddHead(const Self* other);
  void AddTail(const Self* other);
  void RemoveAll();

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  // The element at pos; pos moves to the next (previous) element, null past the end.
  T& GetNext(POSITION& pos);
  const T& GetNext(POSITION& pos) const;
  T& GetPrev(POSITION& pos);
  const T& GetPrev(POSITION& pos) const;

  T& GetAt(POSITION pos);
  const T& GetAt(POSITION pos) const;
  void SetAt(POSITION pos, const T& value);
  void RemoveAt(POSITION pos);
  // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION pos, const T& value);
  POSITION InsertAfter(POSITION pos, const T& value);

  // The first element equal to value after startAfter (from the head when null); null if none.
  POSITION Find(const T& value, POSITION startAfter = nullptr) const;
  // The position of the index-th element from the head; null when out of range.
  POSITION FindIndex(INT_PTR index) const;

 protected:
  LinkedList() = default;
  LinkedList(const LinkedList& other);
  LinkedList(LinkedList&& other) noexcept;
  LinkedList& operator=(const LinkedList& other);
  LinkedList& operator=(LinkedList&& other) noexcept;
  ~LinkedList();

 private:
  struct Node;
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  INT_PTR count_ = 0;
};

}  // namespace platform

// The block size of the framework's constructors is accepted and ignored: nodes are
// allocated one by one.
class CObList : public CObject, public platform::LinkedList<CObject*, CObList> {
 public:
  explicit CObList(INT_PTR blockSize = 10) { (void)blockSize; }
};

class CPtrList : public CObject, public platform::LinkedList<void*, CPtrList> {
 public:
  explicit CPtrList(INT_PTR blockSize = 10) { (void)blockSize; }
};

class CStringList : public CObject, public platform::LinkedList<CString, CStringList> {
 public:
  explicit CStringList(INT_PTR blockSize = 10) { (void)blockSize; }
};
