#pragma once
// FStretchPolygon: an outline in percent of a box (0 the left or top edge, 100 the right or
// bottom edge; values outside land outside the box), read from a text of points such as
// "(10,90),(90,10),(90,90)", fitted into any pixel rectangle and drawn filled and framed, or
// stretched once into pixel points that callers read as a polygon.
#include "foundation/object.h"
#include "foundation/rect.h"

class CDC;
class FPolygon;

class FStretchPolygon : public FObject {
 public:
  explicit FStretchPolygon(const CString& text);
  // The outline of a string-table text.
  explicit FStretchPolygon(UINT stringId);
  FStretchPolygon(const FStretchPolygon&) = delete;
  FStretchPolygon& operator=(const FStretchPolygon&) = delete;
  ~FStretchPolygon() override;

  // Replaces the points by those of the text: one point per top-level entry, each "x,y" with
  // its coordinates rounded half away from zero (a missing one undefined).
  void Load(const CString& text);

  int GetCount() const { return count_; }
  const FPoint* GetPoints() const { return points_; }
  // The undefined point outside the points.
  FPoint GetPoint(int index) const;
  // The points as they stand, as a polygon.
  FPolygon GetPolygon() const;

  // Quarter turns and mirror images within the box.
  void RotateClockwise();
  void RotateAnticlockwise();
  void FlipVertical();
  void FlipHorizontal();

  // The count points fitted into the rectangle, written to out; nothing for an empty (or
  // undefined or inverted) rectangle.
  void StretchInto(FPoint* out, const FRect& rect) const;
  // Turns the percent points into the pixel points for the rectangle, for good; an empty
  // rectangle leaves every point at (0, 0).
  void Stretch(const FRect& rect);
  // Fitted into the rectangle, filled and framed in a solid pen of (frameWidth,
  // frameColour); the percent points stay. Nothing without points or for a rectangle empty
  // the way y grows on the DC (printing turns it upwards).
  void Fill(CDC* dc, const FRect& rect, COLORREF fill, COLORREF frameColour, int frameWidth) const;

 private:
  void Free();
  // StretchInto for a rectangle already found fit, whichever way y grows.
  void Place(FPoint* out, const FRect& rect) const;

  FPoint* points_ = nullptr;
  int count_ = 0;
};
