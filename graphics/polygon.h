#pragma once
// FPolygon: the points of a polyline read as a closed figure, drawn with GDI Polygon
// (alternate filling).
#include "graphics/polyline.h"

class FPolygon : public FPolyline {
 public:
  // count zeroed points.
  explicit FPolygon(int count) : FPolyline(count) {}
  // A copy of the polyline's points and bounds.
  explicit FPolygon(const FPolyline& polyline) : FPolyline(&polyline) {}
  FPolygon(const FPolygon& other) : FPolyline(&other) {}
  FPolygon& operator=(const FPolygon& other) {
    FPolyline::operator=(other);
    return *this;
  }

  BOOL Render(CDC* dc) override;
  void DrawHighlight(CDC* dc) override;
  // Nothing below two points (two make a degenerate polygon) or without a DC; a failed
  // Polygon call is a system error.
  void Fill(CDC* dc, COLORREF colour) override;
  void FillFramed(CDC* dc, COLORREF fill, COLORREF frameColour, int frameWidth);
  // Every point from logical to device units of the DC.
  void LPtoDP(CDC* dc);
  // 1 when the outline runs clockwise on screen at its topmost vertex (the first of equal
  // ones); 0 below three points. The neighbours are taken without wrapping, so the answer is
  // only a guess when that vertex is the first or the last: it serves traces only.
  int IsClockwise() const;

 protected:
  CString DescribeForDump() const override;
};
