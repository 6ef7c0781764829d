// Lines, shapes and paths: each is an outline (from the pen) or an area (from the brush)
// filled in one go, or for round-joined straight figures a coverage mask composited once
// (polyline_stroke.cpp), so a translucent colour never paints a pixel twice.
#include <QPainter>

#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"
#include "platform/gdiplus/outline_coverage.h"
#include "platform/gdiplus/polyline_stroke.h"
#include "platform/gdiplus/word_hash.h"

using platform::gdiplus::PaintOn;
using platform::gdiplus::StrokeOutline;

namespace {

GpStatus FillArea(GpGraphics* graphics, ARGB colour, const QPainterPath& area, const QPainterPath* within = nullptr) {
  if (!graphics) return InvalidParameter;
  const QRectF bounds = within ? area.boundingRect().intersected(within->boundingRect()) : area.boundingRect();
  return PaintOn(graphics, true, bounds, [&](QPainter& painter) {
    if (within) painter.setClipPath(*within, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colour));
    painter.drawPath(area);
  });
}

// An inset pen's band clipped by its closed figures; where the direct stroker serves the
// doubled centred pen, that band is never built as an outline either.
GpStatus StrokeInset(GpGraphics* graphics, const GpPen& pen, const QPainterPath& path) {
  GpPen centred = pen;
  centred.alignment = PenAlignmentCenter;
  centred.width = 2 * std::max<REAL>(pen.width, 1);
  if (platform::gdiplus::StrokesDirectly(*graphics, centred)) {
    const QList<QPolygonF> figures = path.toSubpathPolygons();
    // Figures stroked one by one would paint their overlap twice in a translucent colour.
    if (figures.size() == 1 || (pen.colour >> 24) == 0xFF) {
      const platform::gdiplus::StrokeWithin within{figures.constData(), static_cast<int>(figures.size()),
                                                   path.fillRule() == Qt::WindingFill};
      GpStatus status = Ok;
      bool drawn = true;
      for (const QPolygonF& figure : figures) {
        drawn = drawn && platform::gdiplus::StrokePolyline(graphics, centred, figure.constData(),
                                                           static_cast<int>(figure.size()), true, status, &within);
      }
      if (drawn) return status;
    }
  }
  return FillArea(graphics, pen.colour, platform::gdiplus::InsetBand(pen, path), &path);
}

bool SameOutlinePen(const GpPen& a, const GpPen& b) {
  return a.width == b.width && a.startCap == b.startCap && a.endCap == b.endCap && a.join == b.join &&
         a.dash == b.dash && a.alignment == b.alignment && a.compound == b.compound && a.customStart == b.customStart &&
         a.customEnd == b.customEnd;
}

// Exactly the same elements (Qt's own comparison is fuzzy).
bool SameElements(const QPainterPath& a, const QPainterPath& b) {
  if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule()) return false;
  for (int i = 0; i < a.elementCount(); ++i) {
    const QPainterPath::Element& x = a.elementAt(i);
    const QPainterPath::Element& y = b.elementAt(i);
    if (x.type != y.type || x.x != y.x || x.y != y.y) return false;
  }
  return true;
}

std::size_t OutlineHash(const GpPen& pen, const QPainterPath& path) {
  std::size_t h = qHashMulti(0, pen.width, static_cast<int>(pen.startCap), static_cast<int>(pen.endCap),
                             static_cast<int>(pen.join), static_cast<int>(pen.dash), static_cast<int>(path.fillRule()));
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    h = qHashMulti(h, static_cast<int>(e.type), e.x, e.y);
  }
  return h;
}

// A stroke's outline and its coverage where it was last filled, with the bytes each holds.
struct KeptOutline {
  GpPen pen;
  QPainterPath path;
  QPainterPath outline;
  platform::gdiplus::OutlineCoverage coverage;
  std::size_t hash = 0;
  std::size_t outlineBytes = 0;
  std::size_t coverageBytes = 0;
};

// The outlines of the last strokes, kept by the thread: a map redraws the same outlines at
// every frame until the view changes, and a one-pixel line is stroked twice over (once looks
// faint). Beyond a few megabytes the least recently used go one by one, never the one in hand,
// so a redraw of more outlines than fit costs the same for each.
class KeptOutlines {
 public:
  // Taken or made; the most recently used from now on.
  KeptOutline& For(const GpPen& pen, const QPainterPath& path) { return Find(pen, path, false); }
  // The area of the path itself, kept as the outline of a pen no stroke has.
  KeptOutline& ForArea(const QPainterPath& path) {
    static const GpPen kArea = [] {
      GpPen area;
      area.width = -1;
      return area;
    }();
    return Find(kArea, path, true);
  }
  // The most recently used outline's coverage was taken again.
  void CoverageTaken(KeptOutline& kept) {
    bytes_ -= kept.coverageBytes;
    kept.coverageBytes = kept.coverage.Bytes();
    bytes_ += kept.coverageBytes;
    Trim();
  }

 private:
  using Entries = std::list<KeptOutline>;
  KeptOutline& Find(const GpPen& pen, const QPainterPath& path, bool area) {
    const std::size_t hash = OutlineHash(pen, path);
    for (auto [at, end] = index_.equal_range(hash); at != end; ++at) {
      KeptOutline& kept = *at->second;
      if (SameOutlinePen(kept.pen, pen) && SameElements(kept.path, path)) {
        used_.splice(used_.begin(), used_, at->second);
        return kept;
      }
    }
    QPainterPath outline = area ? path : StrokeOutline(pen, path);
    const std::size_t elements = static_cast<std::size_t>(path.elementCount() + outline.elementCount());
    used_.push_front(KeptOutline{pen, path, std::move(outline), {}, hash, sizeof(QPainterPath::Element) * elements, 0});
    index_.emplace(hash, used_.begin());
    bytes_ += used_.front().outlineBytes;
    Trim();
    return used_.front();
  }
  // The least recently used go until the rest fit; the most recent stays, however large.
  void Trim() {
    while (bytes_ > kKeptBytes && used_.size() > 1) {
      const auto last = std::prev(used_.end());
      for (auto [at, end] = index_.equal_range(last->hash); at != end; ++at) {
        if (at->second == last) {
          index_.erase(at);
          break;
        }
      }
      bytes_ -= last->outlineBytes + last->coverageBytes;
      used_.erase(last);
    }
  }

  static constexpr std::size_t kKeptBytes = std::size_t{64} << 20;
  Entries used_;  // most recently used first
  std::unordered_multimap<std::size_t, Entries::iterator> index_;
  std::size_t bytes_ = 0;
};

KeptOutlines& Outlines() {
  thread_local KeptOutlines outlines;
  return outlines;
}

// FillArea times over, or the first failure.
GpStatus FillAreaTimes(GpGraphics* graphics, ARGB colour, const QPainterPath& area, int times) {
  GpStatus status = Ok;
  for (int time = 0; time < times && status == Ok; ++time) status = FillArea(graphics, colour, area);
  return status;
}

// The kept outline filled times over: on a 32-bit target through its kept coverage, taken
// again when the placement changed; the pixels are those of FillArea.
GpStatus FillOutline(GpGraphics* graphics, ARGB colour, KeptOutline& kept, int times) {
  const QImage* target = graphics->Target();
  if (!target || graphics->clip ||
      (target->format() != QImage::Format_ARGB32_Premultiplied && target->format() != QImage::Format_RGB32)) {
    return FillAreaTimes(graphics, colour, kept.outline, times);
  }
  const QTransform toDevice = platform::gdiplus::DeviceTransform(*graphics, true);
  const QRect device = toDevice.mapRect(kept.outline.boundingRect()).toAlignedRect();
  if (!kept.coverage.Fits(toDevice, graphics->Smooth(), target->size())) {
    kept.coverage.Take(kept.outline, toDevice, graphics->Smooth(), target->size(), device.intersected(target->rect()));
    Outlines().CoverageTaken(kept);
  }
  return platform::gdiplus::PaintPixelsOn(
      graphics, device, [&](QImage& surface, const QRect& part) { kept.coverage.Paint(surface, part, colour, times); });
}

// Small figures only: a large one's coverage is taken where the target shows it, not whole.
constexpr qreal kMostMovedPixels = 256;

// A small path on a plain 32-bit target, moved to device pixels by a translation only: as its
// shape at the origin (its bounds' top left in [0, 1)) and the whole pixels it moves by. Such a
// shape's coverage serves it anywhere, so label boxes drawn in a new view find theirs kept.
struct MovedPath {
  QPainterPath shape;
  QTransform toDevice;  // the shape's placement within its first pixel
  QPoint by;
};

bool MovesWhole(const GpGraphics& graphics, const QPainterPath& path, MovedPath& moved) {
  const QImage* target = graphics.Target();
  if (!target || graphics.clip ||
      (target->format() != QImage::Format_ARGB32_Premultiplied && target->format() != QImage::Format_RGB32)) {
    return false;
  }
  const QTransform toDevice = platform::gdiplus::DeviceTransform(graphics, true);
  if (toDevice.type() > QTransform::TxTranslate) return false;
  const QRectF bounds = path.boundingRect();
  if (!(bounds.width() <= kMostMovedPixels && bounds.height() <= kMostMovedPixels)) return false;
  const QPointF corner(std::floor(bounds.left()), std::floor(bounds.top()));
  const QPointF shift(std::floor(toDevice.dx()), std::floor(toDevice.dy()));
  if (std::abs(corner.x()) > 1e6 || std::abs(corner.y()) > 1e6 || std::abs(shift.x()) > 1e6 || std::abs(shift.y()) > 1e6) {
    return false;
  }
  moved.shape = path.translated(-corner);
  moved.toDevice = QTransform::fromTranslate(toDevice.dx() - shift.x(), toDevice.dy() - shift.y());
  moved.by = (corner + shift).toPoint();
  return true;
}

// The kept outline of a moved path filled times over from its coverage at the origin.
GpStatus FillMoved(GpGraphics* graphics, ARGB colour, KeptOutline& kept, const MovedPath& moved, int times) {
  if (!kept.coverage.FitsMoved(moved.toDevice, graphics->Smooth())) {
    kept.coverage.TakeMoved(kept.outline, moved.toDevice, graphics->Smooth());
    Outlines().CoverageTaken(kept);
  }
  const QRect device = moved.toDevice.mapRect(kept.outline.boundingRect()).toAlignedRect().translated(moved.by);
  return platform::gdiplus::PaintPixelsOn(graphics, device, [&](QImage& surface, const QRect& part) {
    kept.coverage.Paint(surface, part, colour, times, moved.by);
  });
}

// The path stroked times over, its outline looked up once.
GpStatus Stroke(GpGraphics* graphics, GpPen* pen, const QPainterPath& path, int times = 1) {
  if (!graphics || !pen) return InvalidParameter;
  // Qt clips by coverage only when anti-aliased, and to a rectangle (a figure of up to five
  // points may be one) by whole pixels: those take the exact outline, cheap for them.
  if (graphics->Smooth() && path.elementCount() > 5 && platform::gdiplus::PaintsInset(*pen, path)) {
    GpStatus status = Ok;
    for (int time = 0; time < times && status == Ok; ++time) status = StrokeInset(graphics, *pen, path);
    return status;
  }
  if (MovedPath moved; MovesWhole(*graphics, path, moved)) {
    return FillMoved(graphics, pen->colour, Outlines().For(*pen, moved.shape), moved, times);
  }
  return FillOutline(graphics, pen->colour, Outlines().For(*pen, path), times);
}

QPainterPath Polyline(const QPointF* points, INT count, bool closed) {
  QPainterPath path;
  path.moveTo(points[0]);
  for (INT i = 1; i < count; ++i) path.lineTo(points[i]);
  if (closed) path.closeSubpath();
  return path;
}

// The points as Qt's, in a buffer the thread keeps.
const QPointF* Corners(const GpPoint* points, INT count) {
  thread_local std::vector<QPointF> corners;
  corners.clear();
  for (INT i = 0; i < count; ++i) corners.emplace_back(points[i].X, points[i].Y);
  return corners.data();
}

// Straight figures of pens the direct stroker serves skip the outline.
GpStatus StrokeLines(GpGraphics* graphics, GpPen* pen, const QPointF* points, INT count, bool closed) {
  if (!graphics || !pen) return InvalidParameter;
  GpStatus status = Ok;
  if (platform::gdiplus::StrokesDirectly(*graphics, *pen) &&
      platform::gdiplus::StrokePolyline(graphics, *pen, points, count, closed, status)) {
    return status;
  }
  return Stroke(graphics, pen, Polyline(points, count, closed));
}

QPainterPath Box(INT x, INT y, INT width, INT height, bool ellipse) {
  QPainterPath path;
  if (ellipse) {
    path.addEllipse(QRectF(x, y, width, height));
  } else {
    path.addRect(QRectF(x, y, width, height));
  }
  return path;
}

}  // namespace

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  const QPointF ends[] = {QPointF(x1, y1), QPointF(x2, y2)};
  return StrokeLines(graphics, pen, ends, 2, false);
}

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2) {
  return GdipDrawLine(graphics, pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
                      static_cast<REAL>(y2));
}

GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return StrokeLines(graphics, pen, Corners(points, count), count, false);
}

GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return StrokeLines(graphics, pen, Corners(points, count), count, true);
}

GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode mode) {
  if (!brush || !points || count < 1) return InvalidParameter;
  QPainterPath area = Polyline(Corners(points, count), count, true);
  area.setFillRule(mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
  return FillArea(graphics, brush->colour, area);
}

GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
  if (width < 0 || height < 0) return InvalidParameter;
  return Stroke(graphics, pen, Box(x, y, width, height, false));
}

// Edges lie on pixel centres: anti-aliased, the edge pixels are half covered.
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  if (!brush || width < 0 || height < 0) return InvalidParameter;
  return FillArea(graphics, brush->colour, Box(x, y, width, height, false));
}

GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
  return Stroke(graphics, pen, Box(x, y, width, height, true));
}

GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  if (!brush) return InvalidParameter;
  return FillArea(graphics, brush->colour, Box(x, y, width, height, true));
}

GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL start, REAL sweep) {
  QPainterPath path;
  const QRectF box(x, y, width, height);
  path.arcMoveTo(box, -start);
  path.arcTo(box, -start, -sweep);
  return Stroke(graphics, pen, path);
}

namespace {

bool DirectPathPen(GpGraphics* graphics, GpPen* pen) {
  return graphics && pen && platform::gdiplus::StrokesDirectly(*graphics, *pen) && pen->startCap == LineCapRound &&
         pen->endCap == LineCapRound;
}

// A single figure (or several of an opaque pen) under round caps takes the direct stroker
// along its flattened points: open or closed, its ends then look the same. False when the pen
// or the path does not, or a figure has no segment.
bool StrokeFiguresDirectly(GpGraphics* graphics, GpPen* pen, GpPath* path, GpStatus& status) {
  if (!DirectPathPen(graphics, pen)) return false;
  const QList<QPolygonF> figures = path->path.toSubpathPolygons();
  if (figures.size() != 1 && (figures.size() <= 1 || (pen->colour >> 24) != 0xFF)) return false;
  bool drawn = true;
  for (const QPolygonF& figure : figures) {
    drawn = drawn && platform::gdiplus::StrokePolyline(graphics, *pen, figure.constData(), static_cast<int>(figure.size()),
                                                       false, status);
  }
  return drawn;
}

}  // namespace

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
  if (!path) return InvalidParameter;
  GpStatus status = Ok;
  if (StrokeFiguresDirectly(graphics, pen, path, status)) return status;
  return Stroke(graphics, pen, path->path);
}

GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
  if (!brush || !path) return InvalidParameter;
  return FillArea(graphics, brush->colour, path->path);
}

namespace {

// Curves flattened lately, each with the points it was flattened from (its segments' and their
// neighbours') and where those stop short of its ends: a track strokes each of its curves three
// times a drawing, its shadow twice and then its line, after every other curve's shadow.
struct FlatCurve {
  std::uint64_t hash = 0;
  std::vector<GpPoint> from;
  INT before = 0;
  INT after = 0;
  REAL tension = 0;
  std::vector<QPointF> flat;
};

template <class Make>
const std::vector<QPointF>& FlattenedCurve(const GpPoint* points, INT count, INT offset, INT segments, REAL tension,
                                           Make&& make) {
  constexpr std::size_t kMostBytes = std::size_t{16} << 20;
  thread_local std::deque<FlatCurve> kept;
  thread_local std::size_t keptBytes = 0;
  const INT first = std::max(offset - 1, 0), last = std::min(offset + segments + 1, count - 1);
  const INT before = offset - first, after = last - (offset + segments);
  static_assert(sizeof(GpPoint) == sizeof(std::uint64_t));
  const auto length = static_cast<std::size_t>(last - first + 1);
  const std::uint64_t hash = platform::gdiplus::HashWords(points + first, length);
  for (auto curve = kept.rbegin(); curve != kept.rend(); ++curve) {
    if (curve->hash == hash && curve->before == before && curve->after == after && curve->tension == tension &&
        curve->from.size() == length && std::memcmp(curve->from.data(), points + first, length * sizeof(GpPoint)) == 0) {
      return curve->flat;
    }
  }
  FlatCurve& curve = kept.emplace_back();
  curve.hash = hash;
  curve.from.assign(points + first, points + last + 1);
  curve.before = before;
  curve.after = after;
  curve.tension = tension;
  make(curve.flat);
  auto bytes = [](const FlatCurve& c) { return c.from.size() * sizeof(GpPoint) + c.flat.size() * sizeof(QPointF); };
  keptBytes += bytes(curve);
  // The newest curve stays, however large.
  while (keptBytes > kMostBytes && kept.size() > 1) {
    keptBytes -= bytes(kept.front());
    kept.pop_front();
  }
  return kept.back().flat;
}

// Cardinal spline: the Bézier handles of segment i are P[i] + t (P[i+1] - P[i-1]) / 3 and
// P[i+1] - t (P[i+2] - P[i]) / 3, the end points standing in for missing neighbours.
struct Spline {
  const GpPoint* points;
  INT count;
  INT offset;
  INT segments;
  REAL tension;

  bool Valid() const { return points && count >= 2 && offset >= 0 && segments >= 1 && offset + segments < count; }
  QPointF At(INT i) const {
    i = std::clamp(i, 0, count - 1);
    return QPointF(points[i].X, points[i].Y);
  }
  QPointF First(INT i) const { return At(i) + tension / 3.0 * (At(i + 1) - At(i - 1)); }
  QPointF Second(INT i) const { return At(i + 1) - tension / 3.0 * (At(i + 2) - At(i)); }
  // Flattened once into a polyline for the direct stroker: a long track's curves then cost what
  // its straight lines do.
  const std::vector<QPointF>& Flat() const {
    return FlattenedCurve(points, count, offset, segments, tension, [&](std::vector<QPointF>& made) {
      made.push_back(At(offset));
      for (INT i = offset; i < offset + segments; ++i) platform::gdiplus::FlattenCubic(At(i), First(i), Second(i), At(i + 1), made);
    });
  }
  QPainterPath Path() const {
    QPainterPath path;
    path.moveTo(At(offset));
    for (INT i = offset; i < offset + segments; ++i) path.cubicTo(First(i), Second(i), At(i + 1));
    return path;
  }
};

}  // namespace

GpStatus GdipDrawCurve3I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, INT offset,
                         INT segments, REAL tension) {
  const Spline spline{points, count, offset, segments, tension};
  if (!spline.Valid()) return InvalidParameter;
  if (!graphics || !pen) return InvalidParameter;
  if (platform::gdiplus::StrokesDirectly(*graphics, *pen)) {
    const std::vector<QPointF>& flat = spline.Flat();
    GpStatus status = Ok;
    if (platform::gdiplus::StrokePolyline(graphics, *pen, flat.data(), static_cast<int>(flat.size()), false, status)) {
      return status;
    }
  }
  return Stroke(graphics, pen, spline.Path());
}

namespace platform {

namespace {

// The first failure of two calls made in turn.
GpStatus FirstFailure(GpStatus first, GpStatus second) { return first != Ok ? first : second; }

bool BothDirect(GpGraphics* first, GpGraphics* second, GpPen* pen) {
  return first && second && pen && gdiplus::StrokesDirectly(*first, *pen) && gdiplus::StrokesDirectly(*second, *pen);
}

}  // namespace

GpStatus DrawLinesOnBoth(GpGraphics* first, GpGraphics* second, GpPen* pen, const GpPoint* points, INT count) {
  if (points && count >= 2 && BothDirect(first, second, pen)) {
    GpStatus status = Ok;
    if (gdiplus::StrokePolylineTwice(first, second, *pen, Corners(points, count), count, status)) return status;
  }
  const GpStatus drawn = GdipDrawLinesI(first, pen, points, count);
  return FirstFailure(drawn, GdipDrawLinesI(second, pen, points, count));
}

GpStatus DrawCurveOnBoth(GpGraphics* first, GpGraphics* second, GpPen* pen, const GpPoint* points, INT count,
                         INT offset, INT segments, REAL tension) {
  const Spline spline{points, count, offset, segments, tension};
  if (spline.Valid() && BothDirect(first, second, pen)) {
    const std::vector<QPointF>& flat = spline.Flat();
    GpStatus status = Ok;
    if (gdiplus::StrokePolylineTwice(first, second, *pen, flat.data(), static_cast<int>(flat.size()), status)) {
      return status;
    }
  }
  const GpStatus drawn = GdipDrawCurve3I(first, pen, points, count, offset, segments, tension);
  return FirstFailure(drawn, GdipDrawCurve3I(second, pen, points, count, offset, segments, tension));
}

GpStatus FillPathKept(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
  if (!graphics || !brush || !path) return InvalidParameter;
  if (MovedPath moved; MovesWhole(*graphics, path->path, moved)) {
    return FillMoved(graphics, brush->colour, Outlines().ForArea(moved.shape), moved, 1);
  }
  return FillOutline(graphics, brush->colour, Outlines().ForArea(path->path), 1);
}

GpStatus DrawPathTimes(GpGraphics* graphics, GpPen* pen, GpPath* path, int times) {
  if (!path) return InvalidParameter;
  if (times > 1 && !DirectPathPen(graphics, pen)) return Stroke(graphics, pen, path->path, times);
  // The direct stroker composites its kept band again.
  GpStatus status = Ok;
  for (int time = 0; time < times && status == Ok; ++time) status = GdipDrawPath(graphics, pen, path);
  return status;
}

}  // namespace platform
