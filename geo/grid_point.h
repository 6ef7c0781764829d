#pragma once
// FGridPoint: a point of the chart's projected grid, an easting and a northing in metres, with
// an item's identifier and name. The grid's y axis points north. It stores itself in the
// "gridpoint" record field: field 3 "east" and field 4 "north", doubles.
#include "geo/dec_point.h"

class FBuffer;

constexpr LONG kGridPointFieldEast = 3;
constexpr LONG kGridPointFieldNorth = 4;

class FGridPoint : public FDecPoint {
 public:
  // The undefined point.
  FGridPoint() = default;
  FGridPoint(double x, double y) : FDecPoint(x, y) {}
  FGridPoint(double x, double y, LONG id, const CString& name = CString()) : FDecPoint(x, y, id, name) {}
  // A plane point taken as a grid point, identity included.
  FGridPoint(const FDecPoint& point) : FDecPoint(point) {}  // NOLINT: grid points are plane points
  // A copy; a non-empty name and a non-zero id replace the copied ones.
  FGridPoint(const FDecPoint& point, const CString& name, LONG id) : FDecPoint(point, id, name) {}
  // "easting, northing", optionally in brackets; a missing or empty entry reads as 0.
  explicit FGridPoint(const CString& text);
  FGridPoint(const FGridPoint&) = default;
  FGridPoint& operator=(const FGridPoint&) = default;
  ~FGridPoint() override = default;

  static FGridPoint Undefined() { return FGridPoint(); }

  // Half away from zero.
  LONG GetRoundedX() const;
  LONG GetRoundedY() const;
  BOOL IsNear(const FDecPoint& other) const { return IsWithin(other, 0.1); }
  double DistanceSquaredFromOrigin() const { return DistanceSquared(); }

  // New unnamed points; undefined when either operand is.
  FGridPoint operator+(const FDecPoint& other) const { return Plus(other); }
  FGridPoint operator-(const FDecPoint& other) const { return Minus(other); }
  // The point takes the result whole: identifier 0 and no name.
  FGridPoint& operator+=(const FDecPoint& other);
  FGridPoint& operator-=(const FDecPoint& other);

  // 1 to 4 for the quarter the point lies in seen from (0, 0), each half-axis in exactly one;
  // 0 for (0, 0) and the undefined point.
  int GetQuadrant() const;
  // "E:512.50 N:198.00"; an undefined coordinate shows as "null".
  CString Format() const;
  // Whole metres "513,198" by the picture ("99999999990" when empty); "null" fitted to the
  // picture's width when undefined.
  CString FormatCSV(const CString& picture) const;

  // The fields of the dictionary's format of that name: 1, or 0 after a logic error (none
  // and silent without a dictionary). A failed read keeps what it read before.
  int Assign(FBuffer* buffer, const CString& formatName) const;
  int Extract(FBuffer* buffer, const CString& formatName);

  CString Dump(const CString& detail) override;
  CString AddDetail(const CString& detail) { return Dump(detail); }
};

// The point's own text in parentheses.
CString StrDescribeGridPoint(const FGridPoint& point);
