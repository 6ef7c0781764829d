#pragma once
// FDecPointList: a list that owns copies of points; undefined points are never added.
// FDecPointCursor walks it and hands out an undefined point of its own where it stands on
// no element, so that callers never see a null point.
#include "foundation/list_cursor.h"
#include "foundation/pointer_list.h"
#include "geo/dec_point.h"

class FDecPointList : public FObjectList {
 public:
  FDecPointList() = default;
  FDecPointList(const FDecPointList&) = delete;
  // Copies of the other list's defined points.
  FDecPointList& operator=(const FDecPointList& other);
  ~FDecPointList() override = default;

  // Appends a copy (the name replaced when one is given); nothing for an undefined point.
  void Add(const FDecPoint& point, const CString& name = CString());
  // Copies; the undefined point for an empty list.
  FDecPoint GetHead() const;
  FDecPoint GetTail() const;
  // Copies of the element taken off and deleted; the undefined point for an empty list.
  FDecPoint RemoveHead();
  FDecPoint RemoveTail();
};

class FDecPointCursor : public FConstantCursor {
 public:
  explicit FDecPointCursor(FDecPointList* list) : FConstantCursor(list) {}
  FDecPointCursor(const FDecPointCursor&) = default;
  ~FDecPointCursor() override = default;

  // The element itself, or the cursor's own undefined point.
  FDecPoint* GetCurrentPoint();

 private:
  FDecPoint undefined_;
};
