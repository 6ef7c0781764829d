#pragma once
// Pixel points and rectangles of signed 32-bit coordinates. A coordinate is valid between
// -147483647 and 147483647; the undefined rectangle has all four at -147483648.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

constexpr LONG kUndefinedCoordinate = -147483648;

// Between -147483647 and 147483647.
BOOL IsValidCoordinate(LONG value);

class FPoint : public POINT {
 public:
  FPoint() : POINT{kUndefinedCoordinate, kUndefinedCoordinate} {}
  FPoint(LONG px, LONG py) : POINT{px, py} {}
  // "x,y", each coordinate "null" when not valid; "(x,y)" with brackets.
  CString GetText(BOOL brackets) const;
};

class FRect : public RECT {
 public:
  // The undefined rectangle.
  FRect() : RECT{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate} {}
  FRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  explicit FRect(const RECT& rect) : RECT(rect) {}

  BOOL IsUndefined() const;
  FPoint TopLeft() const { return FPoint(left, top); }
  FPoint BottomRight() const { return FPoint(right, bottom); }
  // Moved by the point.
  FRect Offset(const FPoint& by) const;
  // Width and height; (0, 0) for the undefined rectangle.
  FPoint Size() const;
};
