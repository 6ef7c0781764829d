#pragma once
// FDecPoint: a planar point of two doubles with the identity of an item; grid points
// (easting, northing) and geographic points (longitude, latitude) derive from it. A point is
// undefined when either coordinate is at or below -2147483647.0. Results of arithmetic are
// new points with identifier 0 and no name.
#include "foundation/item.h"
#include "foundation/rect.h"
#include "geo/geometry_constants.h"

class FDecPoint : public FItem {
 public:
  // The undefined point.
  FDecPoint() = default;
  // Without an identity: id 0 and no name, and no name copied (points are made by the million).
  FDecPoint(double x, double y) : x_(x), y_(y) {}
  FDecPoint(double x, double y, LONG id, const CString& name = CString()) : FItem(id, name), x_(x), y_(y) {}
  // A copy; a non-zero id and a non-empty name replace the copied ones.
  FDecPoint(const FDecPoint& point, LONG id, const CString& name);
  // A copy of the point, or the undefined point when none is given.
  explicit FDecPoint(const FDecPoint* point);
  // The integers taken as they are (no flip).
  FDecPoint(const FPoint& pixel, LONG id) : FItem(id, CString()), x_(pixel.x), y_(pixel.y) {}
  FDecPoint(const FDecPoint&) = default;
  FDecPoint& operator=(const FDecPoint& other);
  ~FDecPoint() override = default;

  // Pixel y turned upwards; multiplied by the scale when it is 0 or more (callers pass -1
  // for no scaling).
  static FDecPoint FromPixel(const FPoint& pixel, double scale);
  // (x + dx, y + dy).
  static FDecPoint WithShortOffset(const FDecPoint& point, SHORT dx, SHORT dy);
  static FDecPoint Undefined() { return FDecPoint(); }

  double GetX() const { return x_; }
  double GetY() const { return y_; }
  void GetXY(double& x, double& y) const {
    x = x_;
    y = y_;
  }
  void SetXY(double x, double y) {
    x_ = x;
    y_ = y;
  }

  BOOL IsUndefined() const { return IsUndefinedDecCoordinate(x_) || IsUndefinedDecCoordinate(y_); }
  BOOL IsDefined() const { return !IsUndefined(); }
  // FPoint(point): FPoint::FromDoubles of the coordinates, or the undefined pixel point when this
  // one is undefined. A conversion of this class, as the pixel point stands below geo/.
  explicit operator FPoint() const;
  // Both defined and exactly equal.
  BOOL operator==(const FDecPoint& other) const;
  // Exact comparison only, so two undefined points at one place are neither equal nor unequal.
  BOOL operator!=(const FDecPoint& other) const { return x_ != other.x_ || y_ != other.y_; }

  // Each coordinate rounded half away from zero.
  void ToPixel(FPoint& pixel) const;
  // round(x) - round(other x), round(y) - round(other y).
  FPoint GetPixelOffset(const FDecPoint& other) const;
  // The pixel offset when both parts fit 16 bits; else false and nothing written.
  BOOL GetShortOffset(SHORT& dx, SHORT& dy, const FDecPoint& other) const;

  void Move(double dx, double dy) {
    x_ += dx;
    y_ += dy;
  }
  FDecPoint Plus(const FDecPoint& other) const;
  FDecPoint Minus(const FDecPoint& other) const;
  // Replaced by Plus(other) when both are defined (id and name reset).
  void Offset(const FDecPoint& other);

  // 0 when either is undefined.
  double DistanceSquaredTo(const FDecPoint& other) const;
  // From the origin; 0 when undefined.
  double DistanceSquared() const;
  // -1 when either is undefined.
  double DistanceTo(const FDecPoint& other) const;
  BOOL IsWithin(const FDecPoint& other, double radius) const;
  // The nearer candidate; a tie goes to a, an undefined a gives b.
  FDecPoint Nearer(const FDecPoint& a, const FDecPoint& b) const;

  CString Dump(const CString& detail) override;

 protected:
  double x_ = kUndefinedDecCoordinate;
  double y_ = kUndefinedDecCoordinate;
};

// "null" for exactly -2147483647.0, else "%f".
CString StrDecCoordinate(double value);
// "<x y [id]>" for traces, in the describers' angle-bracket form.
CString StrDescribeDecPoint(const FDecPoint& point);
