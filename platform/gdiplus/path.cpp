/*
 * Builds GDI+ paths on a QPainterPath, together with the regions and custom line caps made from
 * them. The figureOpen flag carries the state between calls: lines and arcs read it to choose
 * between joining the last point and starting a figure, and closed shapes, starting and closing a
 * figure clear it. Integer variants convert their input and forward to the REAL ones or build a
 * closed shape directly. Objects handed out belong to the caller until the matching delete call.
 */
#include <memory>

#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"

// A figure stays open until it is closed or a closed shape is added; pieces added to an open
// figure are joined to its last point by a line, as GDI+ does.

namespace {

// With a figure open, the line to from is the joining piece; otherwise from starts a new figure.
// The figure is open afterwards in both cases, so the next piece joins on at to.
void LineTo(GpPath& p, QPointF from, QPointF to) {
  if (p.figureOpen) {
    p.path.lineTo(from);
  } else {
    p.path.moveTo(from);
    p.figureOpen = true;
  }
  p.path.lineTo(to);
}

// Closed shapes are figures of their own.
void AddClosed(GpPath& p, const QPainterPath& shape) {
  // Clearing the flag makes the next line or arc start afresh instead of being joined to this
  // shape.
  p.path.addPath(shape);
  p.figureOpen = false;
}

}  // namespace

GpStatus GdipCreatePath(GpFillMode mode, GpPath** path) {
  if (!path || (mode != FillModeAlternate && mode != FillModeWinding)) return InvalidParameter;
  auto made = std::make_unique<GpPath>();
  made->path.setFillRule(mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
  *path = made.release();
  return Ok;
}

GpStatus GdipDeletePath(GpPath* path) {
  if (!path) return InvalidParameter;
  delete path;
  return Ok;
}

GpStatus GdipStartPathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  // The figure before is left unclosed: no line is drawn back to its start, only the next piece
  // begins elsewhere.
  path->figureOpen = false;
  return Ok;
}

GpStatus GdipClosePathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  // The check makes a second close, or one right after a closed shape, do nothing to the path.
  if (path->figureOpen) path->path.closeSubpath();
  path->figureOpen = false;
  return Ok;
}

GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!path) return InvalidParameter;
  LineTo(*path, QPointF(x1, y1), QPointF(x2, y2));
  return Ok;
}

GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2) {
  return GdipAddPathLine(path, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
                         static_cast<REAL>(y2));
}

GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count) {
  if (!path || !points || count < 1) return InvalidParameter;
  const QPointF first(points[0].X, points[0].Y);
  // Passing the first point as both ends opens or joins the figure there, which also covers a
  // count of 1. The remaining points can then follow as plain lines.
  LineTo(*path, first, first);
  for (INT i = 1; i < count; ++i) path->path.lineTo(points[i].X, points[i].Y);
  return Ok;
}

GpStatus GdipAddPathLine2I(GpPath* path, const GpPoint* points, INT count) {
  if (!path || !points || count < 1) return InvalidParameter;
  // The count was checked above, so the cast cannot turn a negative number into a huge size.
  std::vector<GpPointF> real(static_cast<std::size_t>(count));
  for (INT i = 0; i < count; ++i) real[i] = GpPointF{static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y)};
  return GdipAddPathLine2(path, real.data(), count);
}

// A box of zero size is taken: the arc is then a point (the custom caps of one-pixel pens
// have one).
GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep) {
  // Written as a negated comparison so that NaN is refused along with negative sizes.
  if (!path || !(width >= 0) || !(height >= 0)) return InvalidParameter;
  const QRectF box(x, y, width, height);
  // Qt counts degrees counter-clockwise on the screen.
  if (!path->figureOpen) {
    // Moves to the arc's start point first, so no stray line leads to it. In an open figure arcTo
    // draws the joining line itself.
    path->path.arcMoveTo(box, -start);
    path->figureOpen = true;
  }
  // Both angles change sign: 270 sweeping 90 becomes -270 sweeping -90, which starts at the top
  // and ends at the right.
  path->path.arcTo(box, -start, -sweep);
  return Ok;
}

GpStatus GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL start, REAL sweep) {
  return GdipAddPathArc(path, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                        static_cast<REAL>(height), start, sweep);
}

GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height) {
  if (!path) return InvalidParameter;
  QPainterPath shape;
  shape.addRect(QRectF(x, y, width, height));
  AddClosed(*path, shape);
  return Ok;
}

GpStatus GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height) {
  if (!path) return InvalidParameter;
  QPainterPath shape;
  shape.addEllipse(QRectF(x, y, width, height));
  AddClosed(*path, shape);
  return Ok;
}

GpStatus GdipAddPathPolygonI(GpPath* path, const GpPoint* points, INT count) {
  if (!path || !points || count < 3) return InvalidParameter;
  QPainterPath shape;
  shape.moveTo(points[0].X, points[0].Y);
  for (INT i = 1; i < count; ++i) shape.lineTo(points[i].X, points[i].Y);
  // Joins the last point to the first, so callers need not repeat it: three points give a triangle
  // with three sides.
  shape.closeSubpath();
  AddClosed(*path, shape);
  return Ok;
}

GpStatus GdipGetPointCount(GpPath* path, INT* count) {
  // The number is of Qt's path elements: one for a move or a line, three for a Bezier curve, so
  // arcs and ellipses add more than their end points.
  if (!path || !count) return InvalidParameter;
  *count = path->path.elementCount();
  return Ok;
}

GpStatus GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen*) {
  if (!path || !bounds) return InvalidParameter;
  QRectF r = path->path.boundingRect();
  // Maps the box, not the outline, and takes the upright box around the result. A 10 by 10 box
  // turned by 45 degrees becomes about 14.14 wide, even if the path inside is smaller.
  if (matrix) r = matrix->transform.mapRect(r);
  *bounds = GpRectF{static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
                    static_cast<REAL>(r.height())};
  return Ok;
}

GpStatus GdipIsVisiblePathPointI(GpPath* path, INT x, INT y, GpGraphics*, BOOL* result) {
  // The test below follows the path's fill rule: with the alternate rule, a point inside two
  // nested rectangles counts as outside.
  if (!path || !result) return InvalidParameter;
  *result = path->path.contains(QPointF(x, y)) ? TRUE : FALSE;
  return Ok;
}

GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region) {
  if (!path || !region) return InvalidParameter;
  *region = new GpRegion{path->path};
  return Ok;
}

GpStatus GdipDeleteRegion(GpRegion* region) {
  if (!region) return InvalidParameter;
  delete region;
  return Ok;
}

GpStatus GdipCreateCustomLineCap(GpPath* fillPath, GpPath* strokePath, GpLineCap baseCap, REAL baseInset,
                                 GpCustomLineCap** cap) {
  if (!cap || (!fillPath && !strokePath)) return InvalidParameter;
  auto made = std::make_unique<GpCustomLineCap>();
  // A stroke path is filled as well: the caps the program makes have a fill path only.
  made->fill = fillPath ? fillPath->path : strokePath->path;
  // Set on the cap's copy, so the caller's path keeps its own rule. With winding, parts that
  // overlap in the same direction stay filled.
  made->fill.setFillRule(Qt::WindingFill);
  made->baseCap = baseCap;
  made->baseInset = baseInset;
  *cap = made.release();
  return Ok;
}

GpStatus GdipDeleteCustomLineCap(GpCustomLineCap* cap) {
  if (!cap) return InvalidParameter;
  delete cap;
  return Ok;
}

GpStatus GdipGetCustomLineCapBaseInset(GpCustomLineCap* cap, REAL* inset) {
  if (!cap || !inset) return InvalidParameter;
  *inset = cap->baseInset;
  return Ok;
}
