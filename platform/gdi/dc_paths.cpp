// Paths of a device context: figures of lines and arcs collected between BeginPath and EndPath,
// then stroked with the pen or filled with the brush by the Windows pixel rules. Arcs are
// flattened on the device grid, finely enough that no chord strays a quarter pixel.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gdi/canvas.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/polygon_fill.h"

namespace platform::gdi {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// More chords than this would not show on any device this draws to.
constexpr int kMostChords = 4096;

// Counterclockwise on screen (y down), from the positive x axis, in [0, 2 pi).
double ScreenAngle(double dx, double dy) {
  if (dx == 0 && dy == 0) return 0;
  const double angle = std::atan2(-dy, dx);
  return angle < 0 ? angle + kTurn : angle;
}

}  // namespace

std::vector<POINT> DeviceContext::ArcPoints(const RECT& logicalBox, POINT radialStart, POINT radialEnd) const {
  const RECT d = ToDeviceRect(logicalBox);
  const double cx = (d.left + d.right) / 2.0;
  const double cy = (d.top + d.bottom) / 2.0;
  const double a = std::max((d.right - d.left) / 2.0, 0.5);
  const double b = std::max((d.bottom - d.top) / 2.0, 0.5);
  const POINT s = ToDevice(radialStart);
  const POINT e = ToDevice(radialEnd);
  const double from = ScreenAngle(s.x - cx, s.y - cy);
  const double to = ScreenAngle(e.x - cx, e.y - cy);
  // Equal rays give the whole ellipse.
  const bool clockwise = state_.arcDirection == AD_CLOCKWISE;
  double sweep = clockwise ? std::fmod(from - to + kTurn, kTurn) : std::fmod(to - from + kTurn, kTurn);
  if (sweep == 0) sweep = kTurn;
  if (clockwise) sweep = -sweep;

  const double radius = std::max(a, b);
  const double step = radius > 0.25 ? 2 * std::acos(1 - 0.25 / radius) : kTurn;
  const int chords = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 1, kMostChords);
  std::vector<POINT> points;
  points.reserve(static_cast<std::size_t>(chords) + 1);
  for (int i = 0; i <= chords; ++i) {
    const double angle = from + sweep * i / chords;
    const double ux = std::cos(angle);
    const double uy = -std::sin(angle);
    // Where the ray at the angle meets the ellipse.
    const double t = 1 / std::sqrt((ux / a) * (ux / a) + (uy / b) * (uy / b));
    const POINT p{static_cast<LONG>(std::lround(cx + t * ux)), static_cast<LONG>(std::lround(cy + t * uy))};
    if (points.empty() || points.back().x != p.x || points.back().y != p.y) points.push_back(p);
  }
  return points;
}

void DeviceContext::AddPathPoint(POINT devicePoint) {
  if (!path_.figureOpen) {
    path_.figures.push_back(PathFigure{{ToDevice(state_.position)}, false});
    path_.figureOpen = true;
  }
  path_.figures.back().points.push_back(devicePoint);
}

bool DeviceContext::ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  const std::vector<POINT> arc = ArcPoints(RECT{left, top, right, bottom}, POINT{xStart, yStart}, POINT{xEnd, yEnd});
  const POINT start = ToDevice(state_.position);
  const POINT end = arc.back();
  if (path_.open) {
    for (const POINT& p : arc) AddPathPoint(p);
    state_.position = ToLogical(end.x, end.y);
    return true;
  }
  std::vector<POINT> pts{start};
  pts.insert(pts.end(), arc.begin(), arc.end());
  state_.position = ToLogical(end.x, end.y);
  return StrokePolyline(pts, false);
}

bool DeviceContext::BeginPath() {
  path_ = Path{};
  path_.open = true;
  return true;
}

bool DeviceContext::EndPath() {
  if (!path_.open) return false;
  path_.open = false;
  path_.finished = true;
  return true;
}

bool DeviceContext::CloseFigure() {
  if (!path_.open) return false;
  if (path_.figureOpen) path_.figures.back().closed = true;
  path_.figureOpen = false;
  return true;
}

bool DeviceContext::StrokePath() {
  if (!path_.finished) return false;
  const std::vector<PathFigure> figures = std::move(path_.figures);
  path_ = Path{};
  bool drawn = true;
  for (const PathFigure& figure : figures) drawn = StrokePolyline(figure.points, figure.closed) && drawn;
  return drawn;
}

bool DeviceContext::FillPath() {
  if (!path_.finished) return false;
  std::vector<std::vector<POINT>> contours;
  for (PathFigure& figure : path_.figures) {
    if (figure.points.size() > 2) contours.push_back(std::move(figure.points));
  }
  path_ = Path{};
  if (contours.empty()) return true;
  const bool winding = state_.polyFillMode == WINDING;
  return Paint([&](Canvas& canvas) {
    const RECT box = canvas.Clip().Box();
    PaintShape(canvas, FillPolygons(contours, winding, &box), Region());
  });
}

}  // namespace platform::gdi
