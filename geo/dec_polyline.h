#pragma once
// FDecPolyline: an ordered run of planar points with the identity of an item. The adding
// operations never store an undefined point; only SetAt stores what it is given. Points are
// held by value (one array, no object per point); GetPointerAt reads one in place.
// FDecPolygon reads the same points as a closed ring: its closing segment, from the last
// point back to the first, counts among its segments, though the first point is not repeated.
//
// Polylines travel in record buffers as packed runs: the point count, then runs of a count,
// a first point as two 32-bit integers and further points as 16-bit differences from the one
// before, coordinates rounded half away from zero.
#include <utility>
#include <vector>

#include "geo/dec_line.h"
#include "geo/dec_rect.h"

class FBuffer;
class FGridLine;
class FPointerList;

constexpr int kUndefinedIndex = static_cast<int>(0x80000000u);

class FDecPolyline : public FItem {
 public:
  explicit FDecPolyline(const CString& name = CString()) : FItem(0, name) {}
  // The three points in order, undefined ones left out, repeats kept.
  FDecPolyline(const FDecPoint& a, const FDecPoint& b, const FDecPoint& c);
  // A copy; a non-empty name replaces the copied one.
  FDecPolyline(const FDecPolyline& other, const CString& name);
  // A copy of the polyline, or an empty one when none is given.
  FDecPolyline(const FDecPolyline* other, const CString& name);
  FDecPolyline(const FDecPoint& point, const CString& name);
  FDecPolyline(const FDecLine& line, const CString& name);
  FDecPolyline(const FDecPolyline& other) : FItem(other), points_(other.points_) {}
  // The other's points taken over, its identity copied; the other is left without points.
  FDecPolyline(FDecPolyline&& other) : FItem(other), points_(std::move(other.points_)) {}
  FDecPolyline& operator=(const FDecPolyline& other) {
    Assign(other);
    return *this;
  }
  ~FDecPolyline() override = default;

  int GetCount() const { return static_cast<int>(points_.size()); }
  BOOL IsEmpty() const { return points_.empty(); }
  // The undefined point outside 0..count-1.
  FDecPoint GetAt(int index) const;
  // The stored point, read in place; none outside the range.
  const FDecPoint* GetPointerAt(int index) const;
  // Modulo the count, negative indexes wrapping; kUndefinedIndex for an empty polyline.
  int NormaliseIndex(int index) const;
  FDecPoint GetAtWrapped(int index) const { return GetAt(NormaliseIndex(index)); }
  FDecPoint GetFirstPoint() const { return GetAt(0); }
  FDecPoint GetLastPoint() const { return GetAt(GetCount() - 1); }
  FDecPoint RemoveTail();

  // Point count minus one; a polygon counts its closing segment too.
  virtual int GetSegmentCount() const { return GetCount() - 1; }
  // From point i to point i+1 without wrapping; the undefined line with fewer than two points.
  FDecLine GetSegment(int index) const;
  FDecLine GetSegmentWrapped(int index) const;
  // From point i-1 to point i+1, for inner points only.
  FDecLine GetChordAround(int index) const;
  // Points i-1, i and i+1, for inner points only.
  FDecPolyline GetCorner(int index) const;
  FDecLine GetEndToEndLine() const { return FDecLine(GetFirstPoint(), GetLastPoint()); }
  // The nearest point before (after) i, wrapping, that lies elsewhere.
  FDecPoint GetPreviousDistinct(int index) const;
  FDecPoint GetNextDistinct(int index) const;
  // The first of the segments after i, taken round the ring, that is not horizontal; the
  // undefined line when there is none.
  FDecLine GetNextSlopedSegment(int index) const;
  // The undefined rectangle when empty.
  FDecRect GetBounds() const;
  // The open run's length: a polygon's closing segment is left out.
  double GetLength() const;
  // Over GetSegmentCount segments, so a polygon's closing segment counts.
  double GetMeanSegmentLength() const;
  double GetInDirection(int index) const;
  double GetOutDirection(int index) const;
  // The direction halving the corner, turned to the outside of the ring's sense.
  double GetBisectorDirection(int index) const;
  // With y upwards; judged at the highest point.
  BOOL IsClockwise() const;
  // Ray casting over the closed ring; points on a horizontal edge are inside.
  BOOL Contains(const FDecPoint& point) const;
  // All the other's points, or only its inner ones; true when none was tested.
  BOOL ContainsPoints(const FDecPolyline& other, BOOL all) const;

  // Nothing for an undefined point, nor with skipRepeat for a repeat of the last point.
  void AddPoint(const FDecPoint& point, BOOL skipRepeat);
  // Room for that many points in all, so adding them copies none of those held.
  void Reserve(int count) {
    if (count > 0) points_.reserve(static_cast<std::size_t>(count));
  }
  void AddLine(const FDecLine& line, BOOL skipRepeat);
  void AddPoints(const FDecPolyline& other, BOOL skipRepeat);
  void AddPointsReversed(const FDecPolyline& other, BOOL skipRepeat);
  // Adds the first point again unless it is the last already.
  void Close() { AddPoint(GetFirstPoint(), TRUE); }
  void SetAt(int index, const FDecPoint& point);
  // The identifier, the name and every point, repeats kept.
  void Assign(const FDecPolyline& other);
  void AssignPoint(const FDecPoint& point);
  void AssignLine(const FDecLine& line);
  // Both leave identifier 0 and no name.
  void Reverse();
  // The ring run the other way from the same first point.
  void ReverseRing();
  // The other's points at the end, or before the own ones (identifier then 0), repeats skipped.
  void Join(const FDecPolyline& other, BOOL atEnd, BOOL reversed);
  void JoinIfSet(const FDecPolyline* other, BOOL atEnd, BOOL reversed) {
    if (other) Join(*other, atEnd, reversed);
  }
  // Joins where an end of the other meets an end of this one; false when none does.
  BOOL JoinAtCommonEnd(const FDecPolyline& other);
  // The points that matter at the tolerance (and those outside a defined rectangle) into the
  // output; returns the output's bounds.
  FDecRect GetThinned(FDecPolyline& output, double tolerance, const FDecRect& rect) const;

  int GetPackedLength() const;
  // 0 as soon as something does not fit; what was written stays.
  int WritePacked(FBuffer* buffer) const;
  // 0 on a short read or a run without points; the points read so far stay. An undefined
  // point is corrupt data, reported here.
  int ReadPacked(FBuffer* buffer);

  CString Dump(const CString& detail) override;

 protected:
  enum class FPackedRead { kRead, kShort, kUndefinedPoint };
  // ReadPacked without a report, for readers that report a failure under their own site.
  FPackedRead ReadPackedRuns(FBuffer* buffer);
  void RemoveAll() { points_.clear(); }
  void DumpPoints() const;

  std::vector<FDecPoint> points_;
};

class FDecPolygon : public FDecPolyline {
 public:
  explicit FDecPolygon(const CString& name = CString()) : FDecPolyline(name) {}
  FDecPolygon(const FDecPolyline& other, const CString& name) : FDecPolyline(other, name) {}
  FDecPolygon(const FDecPolyline* other, const CString& name) : FDecPolyline(other, name) {}
  FDecPolygon(const FDecPolygon&) = default;
  FDecPolygon& operator=(const FDecPolygon& other) {
    Assign(other);
    return *this;
  }
  ~FDecPolygon() override = default;

  int GetSegmentCount() const override { return GetCount(); }
  CString Dump(const CString& detail) override;
};

// A polygon of grid points (easting, northing in metres). Neighbouring outlines, such as
// airspace zones digitised apart, are merged along the stretches they share within 500 m.
class FGridPolygon : public FDecPolygon {
 public:
  explicit FGridPolygon(const CString& name = CString()) : FDecPolygon(name) {}
  FGridPolygon(const FDecPolyline& other, const CString& name) : FDecPolygon(other, name) {}
  FGridPolygon(const FDecPolyline* other, const CString& name) : FDecPolygon(other, name) {}
  FGridPolygon(const FGridPolygon&) = default;
  FGridPolygon& operator=(const FGridPolygon& other) {
    Assign(other);
    return *this;
  }
  ~FGridPolygon() override = default;

  // The stretch of this boundary that runs along the other's edge, with the end codes of
  // FGridLine::GetSharedStretchWithEdge and the indexes of this polygon's first and last
  // edges on it (kUndefinedIndex until found).
  FGridLine FindSharedStretch(const FDecPolyline& other, int edge, int& first, int& last) const;
  // Every point of the other inside; true when it has none.
  BOOL ContainsAllPoints(const FDecPolyline& other) const {
    return other.GetCount() == 0 || ContainsPoints(other, TRUE);
  }
  // Some edge of the other, run the same way round, has a shared stretch.
  BOOL SharesBoundaryWith(const FDecPolyline& other) const;
  // The pieces of this polygon cut along the line (or its segment) appended to the list;
  // clear empties it first.
  void SplitByLine(const FDecLine& line, FPointerList& list, BOOL bounded, BOOL clear) const;
  // 1 when this polygon now covers the other too (joined along their shared stretch, or one
  // holding the other), 0 when nothing was merged.
  int MergeBoundary(const FDecPolyline& other);
  // As MergeBoundary, first cutting off what of the other runs on past the stretch's ends;
  // the pieces not merged go to the leftovers as new polygons the list owns.
  int MergeBoundaries(const FDecPolyline& other, FPointerList& leftovers);
};

// "<[count] first ... last>", "<empty>" without points, "<null>" for none.
// The point count, the first point and, from two points, "-" and the last; "<reset>" without
// points; cut.
CString StrDescribeDecPolylineFields(const FDecPolyline& polyline);
CString StrDescribeDecPolyline(const FDecPolyline* polyline);
