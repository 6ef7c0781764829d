#pragma once
// GPolyline and GPolygon: pixel polylines and polygons that keep a second copy of their points
// in the layout the GDI+ integer calls take (GpPoint), so that they can be stroked and filled
// anti-aliased without converting while drawing. The two copies agree for every point set
// through SetPoint; points not yet set are (0, 0) in the GDI+ copy.
//
// A GDI+ array the system cannot give (or one of 0x20000000 points or more) is reported as a
// memory error, and the object goes on as a plain pixel polyline: SetPoint fills the pixel
// points only, GetPlusPoint gives the undefined point and the drawing draws nothing.
//
// The drawing (plus_polyline_drawing.cpp) reads its attributes from a map drawing context and
// does nothing without one or while GDI+ is not started.
#include "graphics/polygon.h"
#include "platform/gdiplus/gdiplus_types.h"

class ROroContext;

// The GDI+ copy of a polyline's points, owned.
class FPlusPoints {
 public:
  FPlusPoints() = default;
  FPlusPoints(const FPlusPoints&) = delete;
  FPlusPoints& operator=(const FPlusPoints&) = delete;
  ~FPlusPoints();

  // count points of (0, 0); false, after the memory error of the site, when they cannot be had.
  BOOL Allocate(int count, const char* site);
  BOOL IsAllocated() const { return points_ != nullptr; }
  // Nothing outside 0..count - 1 or without the array.
  void Set(int index, const FPoint& point) {
    if (index >= 0 && index < count_) points_[index] = GpPoint{point.x, point.y};
  }
  // The first count pixel points (no more than the array holds); nothing without the array.
  void SetAll(const FPoint* points, int count);
  // The undefined point outside 0..count - 1 or without the array.
  FPoint Get(int index) const;
  const GpPoint* GetPoints() const { return points_; }

 private:
  GpPoint* points_ = nullptr;
  int count_ = 0;
};

class GPolyline : public FPolyline {
 public:
  // count points (at least one), every one (0, 0); endStyles is kept for the backdrop
  // features (low half the start's style, high half the end's).
  GPolyline(int count, DWORD endStyles);
  // A copy of the pixel polyline's points, both copies filled ("GPlyln:Cstr2:E001" when the
  // GDI+ copy cannot be had).
  GPolyline(const FPolyline& copy, DWORD endStyles);
  GPolyline(const GPolyline&) = delete;
  GPolyline& operator=(const GPolyline&) = delete;
  ~GPolyline() override = default;

  // Both copies; nothing outside 0..count - 1.
  void SetPoint(int index, const FPoint& point) override;
  // The bounds and the GDI+ copy from the pixel points.
  void PointsWritten() override;
  FPoint GetPlusPoint(int index) const { return plusPoints_.Get(index); }
  BOOL HasPlusPoints() const { return plusPoints_.IsAllocated(); }
  const GpPoint* GetPlusPoints() const { return plusPoints_.GetPoints(); }
  DWORD GetEndStyles() const { return endStyles_; }
  void SetEndStyles(DWORD endStyles) { endStyles_ = endStyles; }

  // Strokes points first .. first + n - 1 (first -1: 0, n -1: all) in the line colour and
  // zoomed width, the context's caps, alpha and dash style, round joins, anti-aliased. Nothing
  // without a line colour or width, or for a range outside the points.
  void DrawLines(ROroContext* context, int first, int n);
  // The first and the last segment, the cap at their inner ends; three points at least.
  void DrawEndSegments(ROroContext* context, UINT cap);
  // Points 1 .. count - 2 with the cap at both ends; more than three points.
  void DrawMiddle(ROroContext* context, UINT cap);
  // Three trace lines: "<name V count bounds>", then the GDI+ points 0..7 and count - 8 ..
  // count - 1 that exist; returns the label.
  CString Dump(const CString& label) override;

 protected:
  // pixelCount pixel points (at least one) and plusCount GDI+ points (none below one), for a
  // polyline that is only stroked and so needs no pixel copy.
  GPolyline(int pixelCount, int plusCount, DWORD endStyles);

  FPlusPoints plusPoints_;
  DWORD endStyles_ = 0;
};

class GPolygon : public FPolygon {
 public:
  explicit GPolygon(int count);
  GPolygon(const GPolygon&) = delete;
  GPolygon& operator=(const GPolygon&) = delete;
  ~GPolygon() override = default;

  void SetPoint(int index, const FPoint& point) override;
  void PointsWritten() override;
  FPoint GetPlusPoint(int index) const { return plusPoints_.Get(index); }
  BOOL HasPlusPoints() const { return plusPoints_.IsAllocated(); }
  const GpPoint* GetPlusPoints() const { return plusPoints_.GetPoints(); }

  // Filled in the line colour at the second alpha (not anti-aliased) when there is one, and
  // outlined in the second colour at the alpha and the zoomed width (anti-aliased with flag 1)
  // when there is one; with the option "DEVT,Graphics,0,polylines" the points are then run
  // through once more in a 1-pixel red GDI polyline.
  void Draw(ROroContext* context);

 protected:
  FPlusPoints plusPoints_;
};
