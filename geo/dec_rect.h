#pragma once
// FDecRect: an axis-aligned rectangle with y growing upwards. The first corner is the
// left-top (smallest x, largest y), the second the right-bottom; corners are kept as given,
// so a rectangle may be inverted and then counts as empty. Operations that rebuild the whole
// rectangle (Include, Clear) leave identifier 0 and no name; the others keep them.
#include "geo/dec_two_point.h"

class FDecRect : public FDecTwoPoint {
 public:
  // The undefined rectangle.
  FDecRect() = default;
  FDecRect(const FDecPoint& first, const FDecPoint& second) : FDecTwoPoint(first, second) {}
  // Second corner = first + (width, -height).
  FDecRect(const FDecPoint& first, double width, double height);
  // Both corners at the point, grown by a positive margin.
  FDecRect(const FDecPoint& point, double margin);
  FDecRect(const FDecRect&) = default;
  FDecRect& operator=(const FDecRect&) = default;
  ~FDecRect() override = default;

  // The common part of two rectangles (touching ones give zero width or height); undefined
  // when they do not meet.
  static FDecRect Intersection(const FDecRect& a, const FDecRect& b);
  // The extent of a window at a scale (units per pixel): at (0, 0) for the codes 1, 2, 3, 4,
  // 6, 8, 9 and 12, else centred on the point.
  static FDecRect FromPixels(const RECT& pixels, const FDecPoint& point, double scale, int code);
  static FDecRect Undefined() { return FDecRect(); }

  double Height() const { return Top() - Bottom(); }
  FDecPoint GetCentre() const;
  BOOL IsUndefined() const { return first_.IsUndefined() || second_.IsUndefined(); }
  BOOL IsEmpty() const { return Width() <= 0 || Height() <= 0; }
  // Edges inside.
  BOOL Contains(const FDecPoint& point) const;
  BOOL ContainsRect(const FDecRect& other) const;

  void SetLeft(double value) { first_ = FDecPoint(value, first_.GetY()); }
  void SetTop(double value) { first_ = FDecPoint(first_.GetX(), value); }
  void SetRight(double value) { second_ = FDecPoint(value, second_.GetY()); }
  void SetBottom(double value) { second_ = FDecPoint(second_.GetX(), value); }
  // About the centre.
  void SetWidth(double width);
  void SetHeight(double height);
  void Offset(double dx, double dy);
  // Each side out by dx or dy; true (and nothing changed) for an undefined rectangle.
  BOOL Inflate(double dx, double dy);
  // This size, centred on the other's centre.
  void CentreOn(const FDecRect& other);
  // Moved, not resized, into the limit; a larger rectangle aligns to its left and top.
  void MoveInside(const FDecRect& limit);
  // The short side grown about the centre to the aspect cx : cy.
  void FitAspect(double cx, double cy);
  void Include(const FDecPoint& point);
  void Include(const FDecRect& other);
  void Clear() { *this = FDecRect(); }
};
