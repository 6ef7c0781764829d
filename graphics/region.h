#pragma once
// FRegion: a GDI region for clipping a DC's drawing, made from a rectangle, a circle or a
// polyline (converted from the DC's logical units to device units first), from a polygon
// (points taken as they are), as a copy, or by combining a list of regions. Without a DC, or
// when no region can be made, it holds no handle.
#include "foundation/rect.h"
#include "foundation/void_cursor.h"
#include "foundation/void_list.h"
#include "platform/gdi/gdi_object_classes.h"

class CDC;
class FCircle;
class FPolygon;
class FPolyline;
class FRegionList;

class FRegion : public CRgn {
 public:
  // Empty: the rectangle (-1, -1, -1, -1).
  FRegion();
  FRegion(const FRect& rect, CDC* dc);
  FRegion(const FCircle& circle, CDC* dc);
  // The empty region combined with each region of the list in turn (a null one as an empty
  // source) by the mode: 1 AND, 2 OR, 3 XOR, 4 DIFF, 5 COPY.
  FRegion(const FRegionList& regions, int mode);
  // A copy of the source's area; empty for none.
  explicit FRegion(const FRegion* source);
  // Alternate filling; no region for fewer than two points. A failure is a system error.
  explicit FRegion(const FPolygon& polygon);
  FRegion(const FPolyline& polyline, CDC* dc);

  BOOL HasRegion() const { return GetSafeHandle() != nullptr; }
};

// Owns its regions and deletes them when they are removed.
class FRegionList : public FMFCList {
 public:
  FRegionList() { SetOwnsElements(TRUE); }

  // Takes the region (a null one stands for an empty source when combined).
  void AddRegion(FRegion* region) { AddTail(region ? static_cast<CObject*>(region) : nullptr); }
};

class FRegionCursor : public FVoidCursor {
 public:
  explicit FRegionCursor(FRegionList* list) : FVoidCursor(list) {}

  FRegion* GetCurrentRegion() const { return static_cast<FRegion*>(static_cast<CObject*>(GetCurrent())); }
};
