/*
 * Implements a doubly linked list whose positions are node addresses cast to POSITION, and
 * instantiates it for three element types. InsertBefore and InsertAfter allocate the nodes, and
 * the Add calls go through them; RemoveAt and RemoveAll free them. The head, tail and count are
 * updated along with the links, so an empty list has a null head and tail and a count of 0. A
 * position may be used only until its node is removed, and only with the list that holds it.
 */
#include "platform/core/linked_list.h"

#include <stdexcept>
#include <utility>

#include "platform/core/work_count.h"

namespace platform {

// A null prev marks the head and a null next marks the tail.
template <class T, class Self>
struct LinkedList<T, Self>::Node {
  Node* next;
  Node* prev;
  T value;
};

namespace {

// Only null is checked here; another value must be the position of a live node.
template <class Node>
Node* NodeAt(POSITION pos) {
  if (!pos) throw std::out_of_range("null list position");
  return reinterpret_cast<Node*>(pos);
}

// A null node gives a null position, which is how a walk over the list ends.
template <class Node>
POSITION PositionOf(Node* node) {
  return reinterpret_cast<POSITION>(node);
}

template <class Node>
Node* Required(Node* node) {
  if (!node) throw std::out_of_range("empty list");
  return node;
}

}  // namespace

template <class T, class Self>
LinkedList<T, Self>::LinkedList(const LinkedList& other) {
  for (Node* n = other.head_; n; n = n->next) AddTail(n->value);
}

// The source is left empty, so its destructor does not free the nodes taken over here.
template <class T, class Self>
LinkedList<T, Self>::LinkedList(LinkedList&& other) noexcept
    : head_(std::exchange(other.head_, nullptr)),
      tail_(std::exchange(other.tail_, nullptr)),
      count_(std::exchange(other.count_, 0)) {}

template <class T, class Self>
LinkedList<T, Self>& LinkedList<T, Self>::operator=(const LinkedList& other) {
  if (this != &other) {
    // The copy is complete before this list gives up its nodes, so if copying throws, the old
    // items remain.
    LinkedList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

template <class T, class Self>
LinkedList<T, Self>& LinkedList<T, Self>::operator=(LinkedList&& other) noexcept {
  // Without this check, assigning a list to itself would free the very nodes it should keep.
  if (this != &other) {
    RemoveAll();
    head_ = std::exchange(other.head_, nullptr);
    tail_ = std::exchange(other.tail_, nullptr);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

template <class T, class Self>
LinkedList<T, Self>::~LinkedList() {
  RemoveAll();
}

template <class T, class Self>
T& LinkedList<T, Self>::GetHead() {
  return Required(head_)->value;
}

template <class T, class Self>
const T& LinkedList<T, Self>::GetHead() const {
  return Required(head_)->value;
}

template <class T, class Self>
T& LinkedList<T, Self>::GetTail() {
  return Required(tail_)->value;
}

template <class T, class Self>
const T& LinkedList<T, Self>::GetTail() const {
  return Required(tail_)->value;
}

template <class T, class Self>
T LinkedList<T, Self>::RemoveHead() {
  // On an empty list Required throws before anything changes. The value is moved out first because
  // RemoveAt deletes the node.
  T value = std::move(Required(head_)->value);
  RemoveAt(PositionOf(head_));
  return value;
}

template <class T, class Self>
T LinkedList<T, Self>::RemoveTail() {
  T value = std::move(Required(tail_)->value);
  RemoveAt(PositionOf(tail_));
  return value;
}

template <class T, class Self>
POSITION LinkedList<T, Self>::AddHead(const T& value) {
  // A null position stands for the head here, and for the tail in InsertAfter.
  return InsertBefore(nullptr, value);
}

template <class T, class Self>
POSITION LinkedList<T, Self>::AddTail(const T& value) {
  return InsertAfter(nullptr, value);
}

template <class T, class Self>
void LinkedList<T, Self>::AddHead(const Self* other) {
  if (!other) return;
  // Copy first: the other list may be this one.
  LinkedList copy(*other);
  // Walks backwards because each AddHead goes in front of the last: {1, 2} put before {3} adds 2,
  // then 1, giving {1, 2, 3}.
  for (Node* n = copy.tail_; n; n = n->prev) AddHead(n->value);
}

template <class T, class Self>
void LinkedList<T, Self>::AddTail(const Self* other) {
  if (!other) return;
  // If other is this list, walking it directly would never end, as each step would append another
  // node.
  LinkedList copy(*other);
  for (Node* n = copy.head_; n; n = n->next) AddTail(n->value);
}

// Frees the nodes only; the objects that a pointer list refers to are not deleted.
template <class T, class Self>
void LinkedList<T, Self>::RemoveAll() {
  Node* n = head_;
  head_ = tail_ = nullptr;
  count_ = 0;
  while (n) {
    // Read before the delete, as n is gone afterwards.
    Node* next = n->next;
    delete n;
    n = next;
  }
}

template <class T, class Self>
POSITION LinkedList<T, Self>::GetHeadPosition() const {
  return PositionOf(head_);
}

template <class T, class Self>
POSITION LinkedList<T, Self>::GetTailPosition() const {
  return PositionOf(tail_);
}

// Returns the item at pos and moves pos on, to null after the last item. As pos has already left
// the node, a caller that saved the old position can remove it and continue the walk.
template <class T, class Self>
T& LinkedList<T, Self>::GetNext(POSITION& pos) {
  Node* n = NodeAt<Node>(pos);
  pos = PositionOf(n->next);
  return n->value;
}

template <class T, class Self>
const T& LinkedList<T, Self>::GetNext(POSITION& pos) const {
  Node* n = NodeAt<Node>(pos);
  pos = PositionOf(n->next);
  return n->value;
}

template <class T, class Self>
T& LinkedList<T, Self>::GetPrev(POSITION& pos) {
  Node* n = NodeAt<Node>(pos);
  pos = PositionOf(n->prev);
  return n->value;
}

template <class T, class Self>
const T& LinkedList<T, Self>::GetPrev(POSITION& pos) const {
  Node* n = NodeAt<Node>(pos);
  pos = PositionOf(n->prev);
  return n->value;
}

template <class T, class Self>
T& LinkedList<T, Self>::GetAt(POSITION pos) {
  return NodeAt<Node>(pos)->value;
}

template <class T, class Self>
const T& LinkedList<T, Self>::GetAt(POSITION pos) const {
  return NodeAt<Node>(pos)->value;
}

template <class T, class Self>
void LinkedList<T, Self>::SetAt(POSITION pos, const T& value) {
  NodeAt<Node>(pos)->value = value;
}

template <class T, class Self>
void LinkedList<T, Self>::RemoveAt(POSITION pos) {
  // Each neighbour is linked past n; where there is none, head_ or tail_ takes the new value
  // instead. Removing the sole node therefore sets both to null.
  Node* n = NodeAt<Node>(pos);
  (n->prev ? n->prev->next : head_) = n->next;
  (n->next ? n->next->prev : tail_) = n->prev;
  --count_;
  delete n;
}

template <class T, class Self>
POSITION LinkedList<T, Self>::InsertBefore(POSITION pos, const T& value) {
  Node* at = pos ? NodeAt<Node>(pos) : head_;
  // In an empty list at and tail_ are both null, so the new node gets no neighbours and becomes
  // head and tail. It is allocated before any link changes, so a failed allocation leaves the list
  // as it was.
  Node* n = new Node{at, at ? at->prev : tail_, value};
  (n->prev ? n->prev->next : head_) = n;
  (n->next ? n->next->prev : tail_) = n;
  ++count_;
  return PositionOf(n);
}

template <class T, class Self>
POSITION LinkedList<T, Self>::InsertAfter(POSITION pos, const T& value) {
  Node* at = pos ? NodeAt<Node>(pos) : tail_;
  // Mirror of InsertBefore: after the tail, at->next is null and tail_ moves to the new node.
  Node* n = new Node{at ? at->next : head_, at, value};
  (n->prev ? n->prev->next : head_) = n;
  (n->next ? n->next->prev : tail_) = n;
  ++count_;
  return PositionOf(n);
}

template <class T, class Self>
POSITION LinkedList<T, Self>::Find(const T& value, POSITION startAfter) const {
  // The search begins after startAfter, so passing the previous result finds the next match.
  // Pointer lists compare addresses, not the objects.
  Node* n = startAfter ? NodeAt<Node>(startAfter)->next : head_;
  long long passed = 0;
  for (; n; n = n->next, ++passed) {
    if (n->value == value) {
      // Counts the nodes stepped over, not the match itself: a hit on the third node searched
      // reports 2.
      CountWork(passed);
      return PositionOf(n);
    }
  }
  CountWork(passed);
  return nullptr;
}

template <class T, class Self>
POSITION LinkedList<T, Self>::FindIndex(INT_PTR index) const {
  // An index outside the list gives a null position here rather than an exception.
  if (index < 0 || index >= count_) return nullptr;
  // Reaching index takes that many steps from the head, so the work is reported in one call before
  // the walk counts index down.
  CountWork(index);
  Node* n = head_;
  while (index-- > 0) n = n->next;
  return PositionOf(n);
}

// The member bodies are visible only in this source file, so each element type in use needs a line
// here.
template class LinkedList<CObject*, CObList>;
template class LinkedList<void*, CPtrList>;
template class LinkedList<CString, CStringList>;

}  // namespace platform
