#include "geo/gridpoint_list.h"

#include <memory>
#include <new>

FGridpointList::FGridpointList(const CString& name) { Item.SetName(name); }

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
    if (!AddHeadIfSet(copy)) delete copy;
  }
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
  return count < 2 ? FGridLine() : GetSegment(count - 2);
}

FGridLine FGridpointList::GetChord() const { return GetPointCount() < 2 ? FGridLine() : FGridLine(GetHead(), GetTail()); }

FGridPoint* FGridpointCursor::Get() {
  if (FObject* current = GetCurrent()) return static_cast<FGridPoint*>(current);
  Own = FGridPoint();
  return &Own;
}

BOOL FGridpointUpdator::InsertCopyBefore(const FDecPoint& point) {
  auto* copy = new (std::nothrow) FGridPoint(point, CString(), 0);
  if (!copy) return FALSE;
  if (!InsertBefore(copy)) {
    delete copy;
    return FALSE;
  }
  return TRUE;
}
