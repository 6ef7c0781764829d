#pragma once
// FGeoPolyline: a polyline of geographic points, x the longitude and y the latitude, read as
// a ring: indexes wrap, and the segment after the last point runs back to the first. Its main
// use is the area of a chart, whose Contains decides whether a point lies on the chart.
// FGeoPolygon: a ring read from "(lat,lon),(lat,lon),..." without the first point repeated.
#include "geo/dec_polyline.h"
#include "geo/geo_line.h"
#include "geo/geo_rect.h"

class FGeoPolyline : public FDecPolyline {
 public:
  explicit FGeoPolyline(const CString& name = CString()) : FDecPolyline(name) {}
  FGeoPolyline(const FGeoPolyline&) = default;
  FGeoPolyline& operator=(const FGeoPolyline&) = default;
  ~FGeoPolyline() override = default;

  // The undefined point outside 0..count-1.
  FGeoPoint GetGeoPointAt(int index) const { return FGeoPoint(GetAt(index)); }
  // Any index, wrapping round the ring; the undefined point when the polyline is empty.
  FGeoPoint GetPoint(int index) const;
  // From point i to point i+1; the last one closes the ring.
  FGeoLine GetSegment(int index) const;
  // The first of the segments after i, round the ring, that is not horizontal; the
  // undefined segment when there is none.
  FGeoLine GetNextSlopedSegment(int index) const;
  // The undefined rectangle when empty.
  FGeoRect GetBounds() const;
  // Inside the ring, or on a horizontal edge; see the vertex rule in the source.
  BOOL Contains(const FGeoPoint& point) const;

  CString Describe() const override;
  CString Dump(const CString& detail) override;
};

class FGeoPolygon : public FGeoPolyline {
 public:
  // Points read with FGeoPoint's text form; repeats of the last point and undefined points
  // are left out.
  explicit FGeoPolygon(const CString& text);
  BOOL ContainsPoint(const FGeoPoint& point) const { return Contains(point); }
};
