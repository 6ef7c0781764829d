// The conversions of the map transform between grid points and pixels.
#include <cmath>

#include "foundation/rounded_division.h"
#include "geo/dec_polyline.h"
#include "geo/grid_circle.h"
#include "geo/oro_transform.h"
#include "graphics/plus_polyline.h"
#include "graphics/shape.h"
#include "messages/application.h"
#include "messages/str_build.h"

namespace {

// Offsets beyond this many metres take the 128-bit path: below it the scaled product fits 64
// bits with room for the rounding.
constexpr LONGLONG kNearOffset = LONGLONG{1} << 30;
// Far enough outside every pixel range, and safe to negate and add to a 32-bit edge.
constexpr LONGLONG kFarPixels = LONGLONG{1} << 62;

LONG PixelFromDouble(double pixel) {
  return pixel >= -kCoordinateLimit && pixel <= kCoordinateLimit ? static_cast<LONG>(pixel) : kUndefinedCoordinate;
}

// std::floor without the library call for every value a pixel can take (the hot path of
// drawing); others, NaN included, through std::floor.
double Floor(double value) {
  constexpr double kExact = 4503599627370496.0;  // 2^52: whole numbers from here on
  if (!(value > -kExact && value < kExact)) return std::floor(value);
  const double truncated = static_cast<double>(static_cast<LONGLONG>(value));
  return truncated > value ? truncated - 1 : truncated;
}

// edge + floor(metres / |m| + 0.5), the metres themselves for m = 0.
LONG PixelAlong(LONG edge, double metres, double metresPerPixel) {
  const double m = std::fabs(metresPerPixel);
  return PixelFromDouble(static_cast<double>(edge) + Floor((m == 0 ? metres : metres / m) + 0.5));
}

// Truncated toward zero and held within +-2^62, so that the conversion is defined.
LONGLONG WholeMetres(double value) {
  const double limit = static_cast<double>(kFarPixels);
  if (!(value > -limit)) return -kFarPixels;
  if (!(value < limit)) return kFarPixels;
  return static_cast<LONGLONG>(value);
}

template <class Shape>
void FillFast(Shape& shape, const ROroTransform& transform, const FDecPolyline& polyline) {
  const int count = polyline.GetCount();
  for (int i = 0; i < count; ++i) shape.SetPoint(i, transform.GridToPixelFast(polyline.GetPointerAt(i)));
}

FGridRect WidenedBounds(const FGridCircle& circle, double step) {
  // The whole circle's, also for an arc.
  const FGridRect bounds = circle.FGridCircle::GetBounds();
  return FGridRect(bounds.GetFirst(), bounds.GetSecond().Plus(FDecPoint(step, -step)));
}

}  // namespace

LONGLONG ROroTransform::ScaleOffset(LONGLONG metres) const {
  const LONGLONG dividend = Scale.GetDividend();
  if (dividend == 0) return metres;
  const LONGLONG divisor = Scale.GetDivisor();
  if (metres > -kNearOffset && metres < kNearOffset) {
    const LONGLONG product = metres * divisor;
    return (product >= 0 ? product + dividend / 2 : product - dividend / 2) / dividend;
  }
  const __int128 product = static_cast<__int128>(metres) * divisor;
  const __int128 quotient = (product >= 0 ? product + dividend / 2 : product - dividend / 2) / dividend;
  if (quotient > kFarPixels) return kFarPixels;
  if (quotient < -kFarPixels) return -kFarPixels;
  return static_cast<LONGLONG>(quotient);
}

bool ROroTransform::PixelToGridXY(const POINT& pixel, double& x, double& y) const {
  if (!IsValidCoordinate(pixel.x) || !IsValidCoordinate(pixel.y)) return false;
  x = (static_cast<double>(pixel.x) - PixelRect.left) * MetresPerPixelX + OriginX;
  y = OriginY - (static_cast<double>(PixelRect.top) - pixel.y) * YSign * MetresPerPixelY;
  return true;
}

FGridPoint ROroTransform::PixelToGrid(const FPoint& pixel) const {
  double x = 0, y = 0;
  return PixelToGridXY(pixel, x, y) ? FGridPoint(x, y) : FGridPoint();
}

FGridRect ROroTransform::PixelRectToGrid(const FRect& pixels) const {
  return FGridRect(PixelToGrid(pixels.TopLeft()), PixelToGrid(pixels.BottomRight()));
}

FGridRect ROroTransform::GetGridRect() const { return PixelRectToGrid(PixelRect); }

FPoint ROroTransform::GridToPixel(const FDecPoint& point) const {
  if (point.IsUndefined()) return FPoint();
  return GridXYToPixel(point.GetX(), point.GetY());
}

FPoint ROroTransform::GridXYToPixel(double x, double y) const {
  return FPoint(PixelAlong(PixelRect.left, x - OriginX, MetresPerPixelX),
                PixelAlong(PixelRect.top, OriginY - y, MetresPerPixelY));
}

FPoint ROroTransform::GridToPixel(const POINT* point) const {
  if (!point) return FPoint();
  const LONGLONG dx = ScaleOffset(LONGLONG{point->x} - OriginX);
  const LONGLONG dy = ScaleOffset(LONGLONG{OriginY} - point->y);
  return FPoint::Guarded(PixelRect.left + dx, PixelRect.top - dy * YSign);
}

FPoint ROroTransform::GridToPixelFast(const FDecPoint* point) const {
  // An undefined point is no point: its marker would otherwise convert like a far easting.
  if (!point || point->IsUndefined()) return FPoint();
  const LONGLONG dx = ScaleOffset(WholeMetres(point->GetX()) - OriginX);
  const LONGLONG dy = ScaleOffset(OriginY - WholeMetres(point->GetY()));
  return FPoint::Guarded(PixelRect.left + dx, PixelRect.top + dy);
}

FRect ROroTransform::GridRectToPixel(const FDecRect& rect) const { return GridLineToPixelRect(rect); }

FRect ROroTransform::GridLineToPixelRect(const FDecTwoPoint& line) const {
  return FRect(GridToPixel(line.GetFirst()), GridToPixel(line.GetSecond()));
}

FRect ROroTransform::ClipSegmentToPixels(const FDecPoint& p1, const FDecPoint& p2) const {
  // GetGridRect().ClipLineUnlimitedSlope on plain coordinates: no objects per segment.
  double left = 0, top = 0, right = 0, bottom = 0;
  if (p1.IsUndefined() || p2.IsUndefined() || !PixelToGridXY(PixelRect.TopLeft(), left, top) ||
      !PixelToGridXY(PixelRect.BottomRight(), right, bottom) || IsUndefinedDecCoordinate(left) ||
      IsUndefinedDecCoordinate(top) || IsUndefinedDecCoordinate(right) || IsUndefinedDecCoordinate(bottom))
    return FRect();
  FPlainSegment segment{p1.GetX(), p1.GetY(), p2.GetX(), p2.GetY()};
  if (!FGridRect::ClipSegment(left, top, right, bottom, false, segment)) return FRect();
  return FRect(GridXYToPixel(segment.x1, segment.y1), GridXYToPixel(segment.x2, segment.y2));
}

FCircle ROroTransform::GridCircleToPixel(const FGridCircle& circle) const {
  return FCircle(GridRectToPixel(WidenedBounds(circle, MetresPerPixelY)));
}

FArc ROroTransform::GridArcToPixel(const FGridArc& arc) const {
  return FArc(GridRectToPixel(WidenedBounds(arc, MetresPerPixelY)), GridLineToPixel(arc.GetChord()),
              arc.GetDirection());
}

FPolygon ROroTransform::MakePixelPolygon(const FDecPolyline& polyline) const {
  FPolygon polygon(polyline.GetCount());
  const int count = polyline.GetCount();
  for (int i = 0; i < count; ++i) polygon.SetPoint(i, GridToPixel(*polyline.GetPointerAt(i)));
  return polygon;
}

std::unique_ptr<GPolyline> ROroTransform::MakePolyline(const FDecPolyline& polyline) const {
  auto shape = std::make_unique<GPolyline>(polyline.GetCount(), 0);
  if (!shape->HasPlusPoints()) {
    if (FApplication* app = GetApplication())
      app->ReportLogicError("MapXfm:MkeCliPolyln1:E001", StrJoin(Describe(), StrDescribeDecPolyline(&polyline)));
    return nullptr;
  }
  FillFast(*shape, *this, polyline);
  return shape;
}

std::unique_ptr<GPolygon> ROroTransform::MakePolygon(const FDecPolyline& polyline) const {
  auto shape = std::make_unique<GPolygon>(polyline.GetCount());
  if (!shape->HasPlusPoints()) return nullptr;
  FillFast(*shape, *this, polyline);
  return shape;
}
