#pragma once
// ROroTransform: ties a rectangle of pixels (a window's client area, a bitmap, a printed page)
// to the chart's grid. It knows the grid point shown by the rectangle's top-left pixel (the
// origin, whole metres), the metres one pixel covers (a scale in steps of 1/32 m, the two
// metres-per-pixel fields always equal to its value) and which way pixel rows count (y sign
// -1 downwards, +1 upwards). It converts between grid and pixels, and moves and zooms the
// view along the chart's zoom scales keeping its centre.
//
// Three grid-to-pixel forms, which may differ by a pixel: GridToPixel (doubles, for drawing),
// GridToPixel(ints) (stored integer shapes; the only one that applies the y sign) and
// GridToPixelFast (GDI+ polylines and polygons). Every pixel result is an FPoint: a value
// outside -147483647..147483647 becomes -147483648. Offsets are worked in 64 bits, so a far
// point never wraps.
//
// A transform is a plain value; the drawing thread keeps its own copy (operator=) and no
// operation takes a lock. ClipSegmentToPixels remembers the view's edges and the last end it
// converted, so one transform is not to be clipped with on two threads at once.
#include <memory>

#include "foundation/item.h"
#include "foundation/rect.h"
#include "geo/grid_arc.h"
#include "geo/grid_rect.h"
#include "geo/scale.h"

class FDecPolyline;
class FTransformChart;

// Whole metres to pixels at a scale: metres x divisor / dividend rounded half away from zero,
// the metres themselves without a dividend. Near offsets inline, for a long track converted fix
// by fix; far ones in 128 bits, held within +-2^62.
class FMetreScaler {
 public:
  explicit FMetreScaler(const FScale& scale) : dividend_(scale.GetDividend()), divisor_(scale.GetDivisor()) {}

  LONGLONG operator()(LONGLONG metres) const {
    if (dividend_ == 0) return metres;
    // Below this many metres the scaled product fits 64 bits with room for the rounding.
    constexpr LONGLONG kNear = LONGLONG{1} << 30;
    if (metres <= -kNear || metres >= kNear) return ScaleFar(metres);
    const LONGLONG product = metres * divisor_;
    return (product >= 0 ? product + dividend_ / 2 : product - dividend_ / 2) / dividend_;
  }

 private:
  LONGLONG ScaleFar(LONGLONG metres) const;

  LONGLONG dividend_;
  LONGLONG divisor_;
};

class ROroTransform : public FItem {
 public:
  // Undefined pixels, scale 0, y sign -1, no chart, origin (0, 0); then a copy of the other's
  // view when one is given. The item part is never copied.
  explicit ROroTransform(const ROroTransform* other = nullptr);
  ROroTransform(const ROroTransform& other) : ROroTransform(&other) {}
  // Fits the grid rectangle into the pixels: a rectangle no more than 1000 m either way is
  // shown at the chart's default scale about its centre; a larger one fills the pixels along
  // the axis that needs more metres per pixel and is centred along the other. With a factor
  // m > 0 the view then zooms out along the chart's first list until it shows at least 32 x m
  // metres per pixel. Without a chart: "MapXfm:Cstr1:E001", scale 0, origin (0, 0).
  ROroTransform(const FGridRect& rect, const FRect& pixels, const FTransformChart* chart, double factor);
  // For drawing the rectangle into a bitmap at the scale: no chart, origin its north-west
  // corner, pixels (0, 0, w, h) of its size at the scale.
  ROroTransform(const FGridRect& rect, const FScale& scale, LONG ySign);
  // The chart's default scale centred on the point (ZoomDefine); the y sign from the pixels.
  ROroTransform(const FGridPoint& centre, const FRect& pixels, const FTransformChart* chart);
  ~ROroTransform() override = default;

  // Chart, origin, metres per pixel, pixels, y sign and scale; not the item part.
  ROroTransform& operator=(const ROroTransform& other);
  // Resets the view (no chart, origin (0, 0), y sign -1, metres per pixel 0), then copies the
  // other's; without one the pixels and the scale stay.
  void Set(const ROroTransform* other);

  void SetScale(double metresPerPixel);
  FScale GetScale() const { return scale_; }
  double GetMetresPerPixelX() const { return metresPerPixelX_; }
  double GetMetresPerPixelY() const { return metresPerPixelY_; }
  FGridPoint GetOrigin() const;
  // Snapped to the pixel raster of the metres per pixel down, stored as whole metres;
  // nothing for an undefined point.
  void SetOrigin(const FDecPoint& point);
  const FRect& GetPixelRect() const { return pixelRect_; }
  LONG GetYSign() const { return ySign_; }
  // The chart (charts/chart.h: an FChart) the view belongs to; none for a bitmap's view.
  const FTransformChart* GetChart() const { return chart_; }
  // The name of the chart the transform belongs to; empty without one.
  CString GetChartName() const;

  // View moves; each does nothing when it lacks what it needs, and reports nothing.
  // The view's centre onto the point.
  void CentreOn(const FDecPoint& point);
  // The point under the pixel (inside the pixels, right and bottom edges outside), when the
  // chart can place the point geographically.
  void PlacePointAtPixel(const FDecPoint& point, const FPoint& pixel);
  // By a sixth of the view's height: flag 2 north, 8 south.
  void Scroll(DWORD sides);
  // One step along the chart's first list, or its second for the selectors 17 and 18,
  // keeping the view's centre.
  void ZoomIn(int selector);
  void ZoomOut(int selector);
  // The chart's default scale with the view centred on the point; without a chart
  // "MapXfm:ZoomDef:E001", scale 0 and no chart. The y sign stays.
  void ZoomDefine(const FDecPoint& point, const FRect& pixels, const FTransformChart* chart);
  // Equal origins and metres per pixel, and pixels at least as wide and high as the other's:
  // what was drawn for the other still serves.
  BOOL Covers(const ROroTransform& other) const;

  // Pixel to grid: the undefined point for a coordinate outside the valid pixel range.
  FGridPoint PixelToGrid(const FPoint& pixel) const;
  FGridRect PixelRectToGrid(const FRect& pixels) const;
  // The grid area the view shows; undefined while the pixels are.
  FGridRect GetGridRect() const;

  // Rounded to the nearest pixel; rows count downwards whatever the y sign.
  FPoint GridToPixel(const FDecPoint& point) const;
  // Whole metres scaled by the exact ratio, rounded half away from zero; the y sign applied.
  // The undefined pixel for none.
  FPoint GridToPixel(const POINT* point) const;
  FPoint IntGridToPixel(const POINT* point) const { return GridToPixel(point); }
  // GridToPixel(ints) for a run of points, what they share read once.
  class FIntConverter {
   public:
    explicit FIntConverter(const ROroTransform& view)
        : scaler_(view.scale_),
          left_(view.pixelRect_.left),
          top_(view.pixelRect_.top),
          originX_(view.originX_),
          originY_(view.originY_),
          ySign_(view.ySign_) {}

    FPoint operator()(LONG x, LONG y) const {
      return FPoint(POINT{GuardedCoordinate(left_ + scaler_(x - originX_)),
                          GuardedCoordinate(top_ - scaler_(originY_ - y) * ySign_)});
    }

   private:
    FMetreScaler scaler_;
    LONGLONG left_;
    LONGLONG top_;
    LONGLONG originX_;
    LONGLONG originY_;
    LONGLONG ySign_;
  };
  // Coordinates truncated to whole metres, then as the integer form without the y sign.
  FPoint GridToPixelFast(const FDecPoint* point) const;
  FRect GridRectToPixel(const FDecRect& rect) const;
  // A line's start and end (a rectangle's corners) as a pixel line.
  FRect GridLineToPixelRect(const FDecTwoPoint& line) const;
  FRect GridLineToPixel(const FDecTwoPoint& line) const { return GridLineToPixelRect(line); }
  // The segment clipped to the view, ends in its own direction; all four -147483648 when it
  // misses the view.
  FRect ClipSegmentToPixels(const FDecPoint& p1, const FDecPoint& p2) const;
  // The grid rectangle of the whole circle (also for an arc) widened by one pixel east and
  // south: the box of its pixel shape.
  FGridRect GetWidenedCircleBounds(const FGridCircle& circle) const;
  // The polyline's first count points into target, in place: GridToPixel of each, or
  // GridToPixelFast of each. The pixel shapes (graphics/transform_shapes.h) are filled so.
  void GridToPixels(const FDecPolyline& polyline, FPoint* target, int count) const;
  void GridToPixelsFast(const FDecPolyline& polyline, FPoint* target, int count) const;

  // Two trace lines: "mapxfm" with the description, then the metres per pixel, the chart's
  // zoom text, the y sign and the grid rectangle.
  CString Dump(const CString& detail) override;
  CString AddDetail(const CString& detail) { return Dump(detail); }

 private:
  // False, and nothing set, for a pixel outside the valid range.
  bool PixelToGridXY(const POINT& pixel, double& x, double& y) const;
  void Zoom(int selector, bool in);
  // What ClipSegmentToPixels works out once for a view: its grid edges (none usable when the
  // pixels or the origin are undefined), and the last segment end it converted (after
  // clipping) with its pixel, since a polyline's next segment starts there. Never copied.
  struct FClipMemo {
    bool viewKnown = false;
    bool viewUsable = false;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool endKnown = false;
    double endX = 0;
    double endY = 0;
    FPoint endPixel;
  };
  // Whatever changes the view calls this: what ClipSegmentToPixels remembered would be stale.
  void ForgetClipMemo() { clipMemo_ = FClipMemo{}; }

  double metresPerPixelX_ = 0;
  double metresPerPixelY_ = 0;
  FRect pixelRect_;
  LONG ySign_ = -1;
  const FTransformChart* chart_ = nullptr;
  FScale scale_;
  LONG originX_ = 0;
  LONG originY_ = 0;
  mutable FClipMemo clipMemo_;
};
