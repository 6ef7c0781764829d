#pragma once
// FPolyline: pixel points in one buffer of POINT layout, handed to the GDI calls as they are,
// with the box of the points set through SetPoint. FPolygon (polygon.h) reads the same points
// as a closed figure.
//
// A buffer holds 1 to 1073741807 points (a count outside is clamped). A buffer the system
// cannot give, or one above 0x10000000 bytes (the limit of page allocations), is reported as a
// memory error and leaves the polyline empty (count 0), so no accessor reaches a missing
// buffer.
#include "foundation/integer_range.h"
#include "graphics/shape.h"

class FStringList;

constexpr int kMaxPolylineCount = 1073741807;

class FPolyline : public FShape {
 public:
  // count zeroed points.
  explicit FPolyline(int count);
  // A copy of the source's points and bounds; one zeroed point for none.
  explicit FPolyline(const FPolyline* source);
  FPolyline(const FPolyline& source) : FPolyline(&source) {}
  FPolyline& operator=(const FPolyline& source);
  ~FPolyline() override;

  // A new buffer of the (clamped) count, the old one freed; 1, or 0 after a failure.
  BOOL Allocate(int count, BOOL zeroed);

  int GetCount() const { return count_; }
  const FPoint* GetPoints() const { return points_; }
  FPoint* GetPoints() { return points_; }
  const FRect& GetBounds() const { return bounds_; }
  // (0, count - 1).
  FIntegerRange GetIndexRange() const { return FIntegerRange(0, count_ - 1); }
  // The undefined point outside 0..count - 1.
  FPoint GetPoint(int index) const;
  // Nothing outside 0..count - 1; the bounds grow to hold the point.
  virtual void SetPoint(int index, const FPoint& point);
  // After every point was written in place through GetPoints (the bulk conversions): the
  // bounds become the box of the defined points, as SetPoint would have grown them from
  // none, and a derived class brings its own copies of the points up to date.
  virtual void PointsWritten();
  FPoint GetFirstPoint() const { return GetPoint(0); }
  // From point index to point index + 1 (an end undefined out of range); undefined below two
  // points.
  FRect GetSegment(int index) const;
  FRect GetFirstSegment() const { return GetSegment(0); }
  FRect GetLastSegment() const { return GetSegment(count_ - 2); }
  // Directions (radians, y up) of the segment into and out of the point; 0 below two points.
  double GetAngleIn(int index) const;
  double GetAngleOut(int index) const;

  BOOL IsUndefined() const override { return count_ <= 0; }
  // In a black pen of width 1.
  BOOL Render(CDC* dc) override;
  // The points joined in a pen of (style when width is 1, else solid; width; colour). Returns
  // IsUndefined's (non-zero) result when there is nothing to draw, else 0.
  BOOL Draw(CDC* dc, COLORREF colour, int width, int style);

  // FPoint::ToTextOrNull of each point in the range (cut to the points there are); every point
  // when the range is undefined or holds none of them.
  FStringList GetPointTexts(const FIntegerRange& range, BOOL bracketed) const;
  // Three trace lines: name, count and bounds; the first 8 points; the last 8 points.
  CString Dump(const CString& label) override;

 protected:
  // Points written at each end of a dump.
  static constexpr int kDumpPoints = 8;
  // The third part of the first trace line.
  virtual CString DescribeForDump() const;
  void CopyPointsFrom(const FPolyline& source);

  FPoint* points_ = nullptr;
  int count_ = 0;
  FRect bounds_;
};

// "<[3] (0,0) (5,0) ... (5,5)>": the count, the first two points, "...", then the rest, of which
// only the third and the last three when there are seven or more; "<empty>" without points.
CString StrDescribePolyline(const FPolyline& shape);
