#pragma once
// FGridPolyline: a polyline of grid points (flight tracks handed to drawing and analysis,
// outlines while they are built, legs stepped into points, clipped pieces of shapes). It hands
// out grid points and grid lines, and it stores itself in a record field of its own (kind 769):
// L, the byte count of the packed point runs, then the runs; an empty polyline is L = 4, N = 0.
#include "geo/dec_polyline.h"
#include "geo/grid_line.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"

class FGridpointList;

class FGridPolyline : public FDecPolyline {
 public:
  explicit FGridPolyline(const CString& name = CString()) : FDecPolyline(name) {}
  // Copies; a non-empty name replaces the copied one; none gives an empty polyline.
  FGridPolyline(const FDecPolyline& other, const CString& name) : FDecPolyline(other, name) {}
  FGridPolyline(const FDecPolyline* other, const CString& name) : FDecPolyline(other, name) {}
  // The other's points taken over, its identity copied.
  explicit FGridPolyline(FDecPolyline&& other) : FDecPolyline(std::move(other)) {}
  // One point, or the two ends of a line, with its identity.
  FGridPolyline(const FDecPoint& point, const CString& name) : FDecPolyline(point, name) {}
  FGridPolyline(const FDecLine& line, const CString& name) : FDecPolyline(line, name) {}
  FGridPolyline(const FGridPolyline&) = default;
  FGridPolyline& operator=(const FGridPolyline& other) {
    Assign(other);
    return *this;
  }
  FGridPolyline& operator=(const FDecPoint& point) {
    AssignPoint(point);
    return *this;
  }
  FGridPolyline& operator=(const FDecLine& line) {
    AssignLine(line);
    return *this;
  }
  ~FGridPolyline() override = default;

  // Copies of the stored points, identity included; the undefined point where there is none.
  // Copied once, straight from the stored point.
  FGridPoint GetAt(int index) const {
    const FDecPoint* point = GetPointerAt(index);
    return point ? FGridPoint(*point) : FGridPoint();
  }
  FGridPoint GetAtWrapped(int index) const { return FDecPolyline::GetAtWrapped(index); }
  FGridPoint GetFirst() const { return GetFirstPoint(); }
  FGridPoint GetLast() const { return GetLastPoint(); }
  FGridPoint RemoveTail() { return FDecPolyline::RemoveTail(); }

  // From point i to point i + 1 (an end outside the polyline undefined); undefined with
  // fewer than two points.
  FGridLine GetOpenSegment(int index) const;
  FGridLine GetFirstSegment() const { return GetOpenSegment(0); }
  FGridLine GetLastSegment() const { return GetOpenSegment(GetCount() - 2); }
  // As GetOpenSegment, wrapping: the segment after the last point returns to the first.
  FGridLine GetSegment(int index) const;
  FGridLine GetEndToEndLine() const { return FDecPolyline::GetEndToEndLine(); }
  // The points start .. start + count - 1 that exist, repeats kept.
  FGridPolyline GetPart(int start, int count) const;
  // Undefined when empty.
  FGridRect GetGridBounds() const { return FDecPolyline::GetBounds(); }
  using FDecPolyline::GetBounds;
  // Grown by a non-zero margin.
  virtual FGridRect GetBounds(double margin) const;

  // Record field of kind 769: 1, or 0 after a reported error.
  using FObject::AssignTo;
  using FObject::ExtractFrom;
  using FObject::GetBufferLength;
  int GetBufferLength(int kind) const;
  int AssignTo(FBuffer* buffer, int kind) const;
  // The runs are read within the field's own L bytes, and the buffer is left after them.
  int ExtractFrom(FBuffer* buffer, int kind);

  // A summary line and the first and last eight points to the trace.
  CString Dump(const CString& detail) override;
  CString AddDetail(const CString& detail) { return Dump(detail); }
  // Each point's text as a line of the log; returns the count and the label.
  CString LogPoints(const CString& label) const;

  // Each point of the other, repeats skipped when asked; SetPoints first drops the own points
  // (identity kept).
  void SetPoints(const FDecPolyline& other, BOOL skipRepeat);
  // The other's points from .. to, wrapping round its end when to < from, repeats skipped.
  void AddRange(const FDecPolyline& other, int from, int to);
  // The first snap onto a segment within the tolerance; undefined when none.
  FGridPoint SnapPoint(const FDecPoint& point, double tolerance) const;
  // The points before and after the point, added to the parts; true when the point lies on
  // the polyline (at an end, the other part takes the whole polyline).
  BOOL SplitAt(FGridPolyline& first, FGridPolyline& second, const FDecPoint& point) const;
  // Point by point from this polyline to the other, of the same count; a one-point blend is
  // this point. Different counts are a logic error and give an empty polyline.
  FGridPolyline GetMerged(const FGridPolyline& other) const;

  // The crossings of the line with the segments (no wrapping), filed by distance from the
  // list's head, equal points once; the line's start, when it lies on the polyline, last.
  void AddLineCrossings(const FDecLine& line, FGridpointList& list) const;
  // The list emptied, then the crossings of each of the other's segments (without wrapping,
  // so a polygon's closing segment adds nothing).
  void GetCrossings(const FDecPolyline& other, FGridpointList& list) const;
  // The vertices before (after) the point on the polyline, unnamed; empty when the point is
  // not on it.
  FGridPolyline GetPartBefore(const FDecPoint& point) const;
  FGridPolyline GetPartAfter(const FDecPoint& point) const;
};
