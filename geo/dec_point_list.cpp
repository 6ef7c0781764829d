/*
 * Copies points on their way into an owning list and again on their way out, so a caller's point
 * is never an element; only the cursor hands out the element itself. An empty list yields
 * undefined points.
 */
#include "geo/dec_point_list.h"

#include <memory>

FDecPointList& FDecPointList::operator=(const FDecPointList& other) {
  // Otherwise RemoveAll would empty the source before it is read.
  if (this == &other) return *this;
  RemoveAll();
  for (POSITION at = other.GetHeadPosition(); at;) Add(*static_cast<const FDecPoint*>(ElementAt(other.GetNext(at))));
  return *this;
}

void FDecPointList::Add(const FDecPoint& point, const CString& name) {
  if (point.IsUndefined()) return;
  auto copy = std::make_unique<FDecPoint>(point, 0, name);
  AddAndRelease(copy);
}

FDecPoint FDecPointList::GetHead() const { return FDecPoint(static_cast<const FDecPoint*>(GetHeadOrNull())); }

FDecPoint FDecPointList::GetTail() const { return FDecPoint(static_cast<const FDecPoint*>(GetTailOrNull())); }

FDecPoint FDecPointList::RemoveHead() {
  // Holds the element until the returned copy is made, then deletes it.
  std::unique_ptr<FObject> head(IsEmpty() ? nullptr : PopHead());
  return FDecPoint(static_cast<const FDecPoint*>(head.get()));
}

FDecPoint FDecPointList::RemoveTail() {
  std::unique_ptr<FObject> tail(IsEmpty() ? nullptr : PopTail());
  return FDecPoint(static_cast<const FDecPoint*>(tail.get()));
}

FDecPoint* FDecPointCursor::GetCurrentPoint() {
  FObject* current = GetCurrent();
  // The fallback lives inside the cursor and must not be used after it.
  return current ? static_cast<FDecPoint*>(current) : &undefined_;
}
