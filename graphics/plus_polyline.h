#pragma once
// GPolyline and GPolygon: pixel polylines and polygons that keep a second copy of their points
// in the layout the GDI+ integer calls take (GpPoint), so that they can be stroked and filled
// anti-aliased without converting while drawing. The two copies agree for every point set
// through SetPoint; points not yet set are (0, 0) in the GDI+ copy.
//
// A GDI+ array the system cannot give (or one of 0x20000000 points or more) is reported as a
// memory error, and the object goes on as a plain pixel polyline: SetPoint fills the pixel
// points only and GetPlusPoint gives the undefined point.
#include "graphics/polygon.h"
#include "platform/gdiplus/gdiplus_types.h"

// The GDI+ copy of a polyline's points, owned.
class FPlusPoints {
 public:
  FPlusPoints() = default;
  FPlusPoints(const FPlusPoints&) = delete;
  FPlusPoints& operator=(const FPlusPoints&) = delete;
  ~FPlusPoints();

  // count points of (0, 0); false, after the memory error of the site, when they cannot be had.
  BOOL Allocate(int count, const char* site);
  BOOL IsAllocated() const { return Points != nullptr; }
  // Nothing outside 0..count - 1 or without the array.
  void Set(int index, const FPoint& point);
  // The undefined point outside 0..count - 1 or without the array.
  FPoint Get(int index) const;
  const GpPoint* GetPoints() const { return Points; }

 private:
  GpPoint* Points = nullptr;
  int Count = 0;
};

class GPolyline : public FPolyline {
 public:
  // count points (at least one), every one (0, 0); endStyles is kept for the backdrop
  // features (low half the start's style, high half the end's).
  GPolyline(int count, DWORD endStyles);
  GPolyline(const GPolyline&) = delete;
  GPolyline& operator=(const GPolyline&) = delete;
  ~GPolyline() override = default;

  // Both copies; nothing outside 0..count - 1.
  void SetPoint(int index, const FPoint& point) override;
  FPoint GetPlusPoint(int index) const { return PlusPoints.Get(index); }
  BOOL HasPlusPoints() const { return PlusPoints.IsAllocated(); }
  const GpPoint* GetPlusPoints() const { return PlusPoints.GetPoints(); }
  DWORD GetEndStyles() const { return EndStyles; }

 protected:
  FPlusPoints PlusPoints;
  DWORD EndStyles = 0;
};

class GPolygon : public FPolygon {
 public:
  explicit GPolygon(int count);
  GPolygon(const GPolygon&) = delete;
  GPolygon& operator=(const GPolygon&) = delete;
  ~GPolygon() override = default;

  void SetPoint(int index, const FPoint& point) override;
  FPoint GetPlusPoint(int index) const { return PlusPoints.Get(index); }
  BOOL HasPlusPoints() const { return PlusPoints.IsAllocated(); }
  const GpPoint* GetPlusPoints() const { return PlusPoints.GetPoints(); }

 protected:
  FPlusPoints PlusPoints;
};
