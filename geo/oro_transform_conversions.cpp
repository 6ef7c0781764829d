// The conversions of the map transform between grid points and pixels.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "foundation/rounded_division.h"
#include "geo/dec_polyline.h"
#include "geo/geo_describers.h"
#include "geo/grid_circle.h"
#include "geo/oro_transform.h"
#include "messages/str_build.h"

namespace {

// Far enough outside every pixel range, and safe to negate and add to a 32-bit edge.
constexpr LONGLONG kFarPixels = LONGLONG{1} << 62;
// FPoint::Guarded, here where every point of a shape passes.
FPoint GuardedPixel(LONGLONG x, LONGLONG y) { return FPoint(POINT{GuardedCoordinate(x), GuardedCoordinate(y)}); }

LONG PixelFromDouble(double pixel) {
  return pixel >= -kCoordinateLimit && pixel <= kCoordinateLimit ? static_cast<LONG>(pixel) : kUndefinedCoordinate;
}

// Truncated toward zero and held within +-2^62, so that the conversion is defined.
LONGLONG WholeMetres(double value) {
  const double limit = static_cast<double>(kFarPixels);
  if (!(value > -limit)) return -kFarPixels;
  if (!(value < limit)) return kFarPixels;
  return static_cast<LONGLONG>(value);
}

// GridToPixelFast's arithmetic, with what a run of points shares worked out once.
class FFastConverter {
 public:
  FFastConverter(const FScale& scale, LONG originX, LONG originY, const RECT& pixels)
      : scaler_(scale), originX_(originX), originY_(originY), left_(pixels.left), top_(pixels.top) {}

  FPoint operator()(const FDecPoint& point) const {
    // An undefined point is no point: its marker would otherwise convert like a far easting.
    if (point.IsUndefined()) return FPoint();
    return GuardedPixel(left_ + scaler_(WholeMetres(point.GetX()) - originX_),
                        top_ + scaler_(originY_ - WholeMetres(point.GetY())));
  }

 private:
  FMetreScaler scaler_;
  LONGLONG originX_;
  LONGLONG originY_;
  LONGLONG left_;
  LONGLONG top_;
};

// GridToPixel's arithmetic on plain coordinates: per axis edge + floor(metres / |m| + 0.5),
// the metres themselves for m = 0.
class FPixelConverter {
 public:
  FPixelConverter(const RECT& pixels, LONG originX, LONG originY, double metresPerPixelX, double metresPerPixelY)
      : left_(pixels.left),
        top_(pixels.top),
        originX_(originX),
        originY_(originY),
        stepX_(std::fabs(metresPerPixelX)),
        stepY_(std::fabs(metresPerPixelY)) {}

  FPoint operator()(double x, double y) const {
    return FPoint(POINT{Along(left_, x - originX_, stepX_), Along(top_, originY_ - y, stepY_)});
  }
  FPoint operator()(const FDecPoint& point) const {
    return point.IsUndefined() ? FPoint() : (*this)(point.GetX(), point.GetY());
  }

 private:
  static LONG Along(LONGLONG edge, double metres, double step) {
    const double pixels = (step == 0 ? metres : metres / step) + 0.5;
    // The floor in integers wherever a double still holds fractions (the hot path of drawing);
    // others, NaN included, through std::floor.
    constexpr double kWhole = 4503599627370496.0;  // 2^52
    if (!(pixels > -kWhole && pixels < kWhole))
      return PixelFromDouble(static_cast<double>(edge) + std::floor(pixels));
    LONGLONG floor = static_cast<LONGLONG>(pixels);
    if (static_cast<double>(floor) > pixels) --floor;
    return GuardedCoordinate(edge + floor);
  }

  LONGLONG left_;
  LONGLONG top_;
  double originX_;
  double originY_;
  double stepX_;
  double stepY_;
};

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

enum EClipOutcome { kWhole, kMisses, kToBeWorkedOut };

// What FGridRect::ClipSegment makes of the segment, where that is plain without its
// arithmetic (its slope is a decimal division): most segments of a track lie wholly inside the
// view or wholly to one side of it. With y clipped only after x, a side above or below is
// plain only for a segment within the x range.
EClipOutcome ClipWithoutWorking(double left, double top, double right, double bottom, const FPlainSegment& s) {
  if ((s.x1 < left && s.x2 < left) || (s.x1 > right && s.x2 > right)) return kMisses;
  if (!(left <= s.x1 && left <= s.x2 && s.x1 <= right && s.x2 <= right)) return kToBeWorkedOut;
  if (bottom <= s.y1 && bottom <= s.y2 && s.y1 <= top && s.y2 <= top) return kWhole;
  if ((s.y1 > top && s.y2 > top) || (s.y1 < bottom && s.y2 < bottom)) return kMisses;
  return kToBeWorkedOut;
}

// The polyline's points converted into a buffer in place.
template <class Converter>
void FillPoints(FPoint* target, int count, const FDecPolyline& polyline, const Converter& convert) {
  count = std::min(polyline.GetCount(), count);
  if (count <= 0 || !target) return;
  const FDecPoint* source = polyline.GetPointerAt(0);
  const Converter local = convert;  // kept in registers: the target cannot alias it
  for (int i = 0; i < count; ++i) target[i] = local(source[i]);
}

FGridRect WidenedBounds(const FGridCircle& circle, double step) {
  // The whole circle's, also for an arc.
  const FGridRect bounds = circle.FGridCircle::GetBounds();
  return FGridRect(bounds.GetFirst(), bounds.GetSecond().Plus(FDecPoint(step, -step)));
}

}  // namespace

LONGLONG FMetreScaler::ScaleFar(LONGLONG metres) const {
  const __int128 product = static_cast<__int128>(metres) * divisor_;
  const __int128 quotient = (product >= 0 ? product + dividend_ / 2 : product - dividend_ / 2) / dividend_;
  if (quotient > kFarPixels) return kFarPixels;
  if (quotient < -kFarPixels) return -kFarPixels;
  return static_cast<LONGLONG>(quotient);
}

inline bool ROroTransform::PixelToGridXY(const POINT& pixel, double& x, double& y) const {
  if (!IsValidCoordinate(pixel.x) || !IsValidCoordinate(pixel.y)) return false;
  x = (static_cast<double>(pixel.x) - pixelRect_.left) * metresPerPixelX_ + originX_;
  y = originY_ - (static_cast<double>(pixelRect_.top) - pixel.y) * ySign_ * metresPerPixelY_;
  return true;
}

FGridPoint ROroTransform::PixelToGrid(const FPoint& pixel) const {
  double x = 0, y = 0;
  return PixelToGridXY(pixel, x, y) ? FGridPoint(x, y) : FGridPoint();
}

FGridRect ROroTransform::PixelRectToGrid(const FRect& pixels) const {
  return FGridRect(PixelToGrid(pixels.TopLeft()), PixelToGrid(pixels.BottomRight()));
}

FGridRect ROroTransform::GetGridRect() const { return PixelRectToGrid(pixelRect_); }

FPoint ROroTransform::GridToPixel(const FDecPoint& point) const {
  return FPixelConverter(pixelRect_, originX_, originY_, metresPerPixelX_, metresPerPixelY_)(point);
}


FPoint ROroTransform::GridToPixel(const POINT* point) const {
  return point ? FIntConverter(*this)(point->x, point->y) : FPoint();
}

FPoint ROroTransform::GridToPixelFast(const FDecPoint* point) const {
  if (!point) return FPoint();
  return FFastConverter(scale_, originX_, originY_, pixelRect_)(*point);
}

FRect ROroTransform::GridRectToPixel(const FDecRect& rect) const { return GridLineToPixelRect(rect); }

FRect ROroTransform::GridLineToPixelRect(const FDecTwoPoint& line) const {
  return FRect(GridToPixel(line.GetFirst()), GridToPixel(line.GetSecond()));
}

FRect ROroTransform::ClipSegmentToPixels(const FDecPoint& p1, const FDecPoint& p2) const {
  // GetGridRect().ClipLineUnlimitedSlope on plain coordinates: no objects per segment.
  FClipMemo& memo = clipMemo_;
  if (!memo.viewKnown) {
    // The top-left pixel's grid point is the origin itself, the metres per pixel being finite.
    memo.viewKnown = true;
    memo.left = originX_;
    memo.top = originY_;
    memo.viewUsable = IsValidCoordinate(pixelRect_.left) && IsValidCoordinate(pixelRect_.top) &&
                      PixelToGridXY(pixelRect_.BottomRight(), memo.right, memo.bottom) &&
                      !IsUndefinedDecCoordinate(memo.left) && !IsUndefinedDecCoordinate(memo.top) &&
                      !IsUndefinedDecCoordinate(memo.right) && !IsUndefinedDecCoordinate(memo.bottom);
  }
  if (!memo.viewUsable || p1.IsUndefined() || p2.IsUndefined()) return FRect();
  FPlainSegment segment{p1.GetX(), p1.GetY(), p2.GetX(), p2.GetY()};
  const EClipOutcome outcome = ClipWithoutWorking(memo.left, memo.top, memo.right, memo.bottom, segment);
  if (outcome == kMisses ||
      (outcome == kToBeWorkedOut &&
       !FGridRect::ClipSegment(memo.left, memo.top, memo.right, memo.bottom, false, segment)))
    return FRect();
  const FPixelConverter convert(pixelRect_, originX_, originY_, metresPerPixelX_, metresPerPixelY_);
  // A polyline's segment starts where the one before ended: that end's pixel serves again,
  // the same bits converting the same way.
  const FPoint start = memo.endKnown && SameBits(memo.endX, segment.x1) && SameBits(memo.endY, segment.y1)
                           ? memo.endPixel
                           : convert(segment.x1, segment.y1);
  memo.endKnown = true;
  memo.endX = segment.x2;
  memo.endY = segment.y2;
  memo.endPixel = convert(segment.x2, segment.y2);
  return FRect(start, memo.endPixel);
}

FGridRect ROroTransform::GetWidenedCircleBounds(const FGridCircle& circle) const {
  return WidenedBounds(circle, metresPerPixelY_);
}

void ROroTransform::GridToPixels(const FDecPolyline& polyline, FPoint* target, int count) const {
  FillPoints(target, count, polyline, FPixelConverter(pixelRect_, originX_, originY_, metresPerPixelX_, metresPerPixelY_));
}

void ROroTransform::GridToPixelsFast(const FDecPolyline& polyline, FPoint* target, int count) const {
  FillPoints(target, count, polyline, FFastConverter(scale_, originX_, originY_, pixelRect_));
}
