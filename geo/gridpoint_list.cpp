/*
 * Stores grid points as heap copies that the list owns, and hands them back by value. The add and
 * ordered insert methods get their copy from MakeCopy, which may refuse a point; the removals go
 * through TakeOwned, which copies the element out and frees it. The ordered inserts compare
 * squared distances from the head and trust the order already there, while AddPoint and
 * AddPointAtHead don't check it, so a list should be filled by one kind of insert throughout.
 */
#include "geo/gridpoint_list.h"

#include <memory>
#include <new>

FGridpointList::FGridpointList(const CString& name) { Item.SetName(name); }

FGridpointList::FGridpointList(const FDecLine& line, LONG startId, LONG endId) {
  AddPoint(line.GetStart(), startId);
  AddPoint(line.GetEnd(), endId);
}

// Null stands both for a point to be ignored and for a failed allocation, so callers can't tell
// the two apart and simply store nothing.
FGridPoint* FGridpointList::MakeCopy(const FDecPoint& point, LONG id) {
  if (point.IsUndefined() && point.GetDisplayName().IsEmpty()) return nullptr;
  return new (std::nothrow) FGridPoint(point, CString(), id);
}

void FGridpointList::AddPoint(const FDecPoint& point, LONG id) {
  std::unique_ptr<FGridPoint> copy(MakeCopy(point, id));
  AddAndRelease(copy);
}

void FGridpointList::AddPointAtHead(const FDecPoint& point, LONG id) {
  if (FGridPoint* copy = MakeCopy(point, id)) {
    // The list has not taken the copy when this fails, so it is still ours to free.
    if (!AddHeadIfSet(copy)) delete copy;
  }
}

// Looks at the last point alone, so an equal point earlier in the list doesn't matter. A dropped
// repeat takes its identifier with it; the stored point keeps its own.
void FGridpointList::AddPointUnlessRepeat(const FDecPoint& point, LONG id) {
  const auto* tail = static_cast<const FGridPoint*>(GetTailOrNull());
  if (tail && *tail == point) return;
  AddPoint(point, id);
}

namespace {

// Takes over an element already detached from the list. The return value is copied before the
// unique_ptr frees the element, and null gives the undefined point.
FGridPoint TakeOwned(FObject* element) {
  std::unique_ptr<FGridPoint> taken(static_cast<FGridPoint*>(element));
  return taken ? *taken : FGridPoint();
}

}  // namespace

FGridPoint FGridpointList::RemoveHead() { return TakeOwned(IsEmpty() ? nullptr : PopHead()); }

FGridPoint FGridpointList::RemoveTail() { return TakeOwned(IsEmpty() ? nullptr : PopTail()); }

// Removes the first match only and returns at once, so the cursor is not used after its element
// has gone.
FGridPoint FGridpointList::RemoveById(LONG id) {
  FGridpointCursor cursor(this);
  while (cursor.Next())
    if (cursor.Get()->GetId() == id) return TakeOwned(cursor.RemoveCurrent());
  return FGridPoint();
}

// Walks from the head, whose distance to itself is 0 and so never exceeds the limit: a new point
// never lands before it.
void FGridpointList::InsertBeyondDistance(const FDecPoint& point, LONG id, double distanceSquared, BOOL skipEqual) {
  const FGridPoint head = GetHead();
  FGridpointUpdator updator(this);
  while (updator.Next()) {
    const FGridPoint* current = updator.Get();
    // Tested before the distance. An equal point lies at the same distance from the head, so in an
    // ordered list it is met before the walk stops.
    if (skipEqual && *current == point) return;
    // Strictly greater, so a point goes after those at its own distance: 3 put into 0, 1, 3, 5
    // passes the listed 3 (9 > 9 fails) and stops at 5 (25 > 9).
    if (head.DistanceSquaredTo(*current) > distanceSquared) {
      if (FGridPoint* copy = MakeCopy(point, id)) {
        if (!updator.InsertBefore(copy)) delete copy;
      }
      return;
    }
  }
  AddPoint(point, id);
}

void FGridpointList::InsertByDistance(const FDecPoint& point, BOOL skipEqual) {
  if (point.IsUndefined()) return;
  // The first point becomes the head, the reference from which later distances are measured.
  if (IsEmpty()) {
    AddPoint(point);
    return;
  }
  InsertBeyondDistance(point, 0, GetHead().DistanceSquaredTo(point), skipEqual);
}

void FGridpointList::InsertLineEnds(const FDecLine& line, BOOL skipEqual) {
  InsertByDistance(line.GetStart(), skipEqual);
  InsertByDistance(line.GetEnd(), skipEqual);
}

void FGridpointList::InsertAll(const FGridpointList& other, BOOL skipEqual) {
  for (POSITION at = other.GetHeadPosition(); at;)
    InsertByDistance(*static_cast<const FGridPoint*>(ElementAt(other.GetNext(at))), skipEqual);
}

// The tail decides whether the point lies before the head; otherwise the distance from the head
// gives its place. With head 0 and tail 4, the point -2 is 36 from the tail against the head's 16
// and becomes the head, while 1 is only 9 away and goes between them.
void FGridpointList::InsertAlongLine(const FDecPoint& point, LONG id) {
  if (point.IsUndefined()) return;
  // Head and tail are not yet two separate points to measure from, so the point is appended as it
  // comes.
  if (GetPointCount() < 2) {
    AddPoint(point, id);
    return;
  }
  const FGridPoint head = GetHead();
  const FGridPoint tail = GetTail();
  if (tail.DistanceSquaredTo(head) < tail.DistanceSquaredTo(point)) {
    AddPointAtHead(point, id);
    return;
  }
  InsertBeyondDistance(point, id, head.DistanceSquaredTo(point), FALSE);
}

void FGridpointList::InsertLineEndsAlongLine(const FDecLine& line) {
  InsertAlongLine(line.GetStart(), 0);
  InsertAlongLine(line.GetEnd(), 0);
}

// Takes from one head and appends to the other tail, which keeps the order. The lists must be
// different ones, as the loop ends only once the source is empty.
void FGridpointList::MoveAllFrom(FGridpointList& other, BOOL skipRepeat) {
  while (!other.IsEmpty()) {
    const FGridPoint point = other.RemoveHead();
    if (skipRepeat)
      AddPointUnlessRepeat(point);
    else
      AddPoint(point);
  }
}

FGridPoint FGridpointList::GetCentroid() const {
  if (IsEmpty()) return FGridPoint();
  double x = 0;
  double y = 0;
  for (POSITION at = GetHeadPosition(); at;) {
    const auto* point = static_cast<const FGridPoint*>(ElementAt(GetNext(at)));
    x += point->GetX();
    y += point->GetY();
  }
  const double count = static_cast<double>(GetCount());
  return FGridPoint(x / count, y / count);
}

FGridRect FGridpointList::GetBounds() const {
  FGridRect bounds;
  for (POSITION at = GetHeadPosition(); at;) bounds.Include(*static_cast<const FGridPoint*>(ElementAt(GetNext(at))));
  return bounds;
}

BOOL FGridpointList::HasPointNear(const FDecPoint& point, double distance) const {
  if (point.IsUndefined()) return FALSE;
  for (POSITION at = GetHeadPosition(); at;)
    if (static_cast<const FGridPoint*>(ElementAt(GetNext(at)))->IsWithin(point, distance)) return TRUE;
  return FALSE;
}

double FGridpointList::GetMinDistanceSquared(const FDecPoint& point) const {
  double least = 0;
  // Needed because 0 is also the starting value: without the flag no squared distance would be
  // less and the result would stay 0.
  bool first = true;
  for (POSITION at = GetHeadPosition(); at; first = false) {
    const double d = static_cast<const FGridPoint*>(ElementAt(GetNext(at)))->DistanceSquaredTo(point);
    if (first || d < least) least = d;
  }
  return least;
}

FGridPoint FGridpointList::GetHead() const {
  const auto* point = static_cast<const FGridPoint*>(GetHeadOrNull());
  return point ? *point : FGridPoint();
}

FGridPoint FGridpointList::GetTail() const {
  const auto* point = static_cast<const FGridPoint*>(GetTailOrNull());
  return point ? *point : FGridPoint();
}

FGridPoint FGridpointList::GetAt(int index) const {
  const FGridPoint* point = PointAt(index);
  return point ? *point : FGridPoint();
}

FGridLine FGridpointList::GetLastSegment() const {
  const int count = GetPointCount();
  // With three points this is segment 1, from point 1 to point 2.
  return count < 2 ? FGridLine() : GetSegment(count - 2);
}

FGridLine FGridpointList::GetChord() const { return GetPointCount() < 2 ? FGridLine() : FGridLine(GetHead(), GetTail()); }

FGridPoint* FGridpointCursor::Get() {
  if (FObject* current = GetCurrent()) return static_cast<FGridPoint*>(current);
  // Reset on each call, since the caller gets a writable pointer and may have changed the point
  // last time.
  own_ = FGridPoint();
  return &own_;
}

// Makes its copy without MakeCopy, so undefined unnamed points are not filtered out here. FALSE
// means that nothing was inserted.
BOOL FGridpointUpdator::InsertCopyBefore(const FDecPoint& point) {
  auto* copy = new (std::nothrow) FGridPoint(point, CString(), 0);
  if (!copy) return FALSE;
  if (!InsertBefore(copy)) {
    delete copy;
    return FALSE;
  }
  return TRUE;
}
