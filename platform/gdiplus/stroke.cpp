// The outline a GDI+ pen paints. Qt's stroker gives the band, its joins and equal plain caps;
// what Qt lacks is built here (pixel centres): different or triangle caps, custom caps with their base
// inset, inset alignment and compound bands on closed figures.
#include <QPainterPathStroker>

#include <cmath>

#include "platform/gdiplus/gdiplus_objects.h"

namespace platform::gdiplus {
namespace {

// Dash patterns in pen widths, with the gaps as long as Windows pens' dots.
QVector<qreal> DashPattern(GpDashStyle style) {
  switch (style) {
    case DashStyleDash:
      return {3, 1};
    case DashStyleDot:
      return {1, 1};
    case DashStyleDashDot:
      return {3, 1, 1, 1};
    case DashStyleDashDotDot:
      return {3, 1, 1, 1, 1, 1};
    default:
      return {};
  }
}

Qt::PenJoinStyle QtJoin(GpLineJoin join) {
  switch (join) {
    case LineJoinBevel:
      return Qt::BevelJoin;
    case LineJoinRound:
      return Qt::RoundJoin;
    case LineJoinMiterClipped:
      return Qt::SvgMiterJoin;
    default:
      return Qt::MiterJoin;
  }
}

QPainterPath Band(const QPainterPath& path, qreal width, GpLineJoin join, Qt::PenCapStyle cap,
                  const QVector<qreal>& dashes) {
  // Kept by the thread: a stroker made for each outline costs more than stroking a short line.
  thread_local QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setJoinStyle(QtJoin(join));
  stroker.setMiterLimit(10);
  stroker.setCapStyle(cap);
  if (dashes.isEmpty()) {
    stroker.setDashPattern(Qt::SolidLine);
  } else {
    stroker.setDashPattern(dashes);
  }
  return stroker.createStroke(path);
}

struct Figure {
  std::vector<QPointF> points;  // the figure's element end points, curves included
  bool closed = false;
};

std::vector<Figure> Figures(const QPainterPath& path) {
  std::vector<Figure> figures;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo() || figures.empty()) figures.emplace_back();
    figures.back().points.emplace_back(e.x, e.y);
  }
  for (Figure& f : figures) f.closed = f.points.size() > 2 && f.points.front() == f.points.back();
  return figures;
}

bool AllClosed(const std::vector<Figure>& figures) {
  if (figures.empty()) return false;
  for (const Figure& f : figures) {
    if (!f.closed) return false;
  }
  return true;
}

// The unit vector from the line out past its end (at the front of points, or the back).
bool OutwardDirection(const std::vector<QPointF>& points, bool atStart, QPointF& end, QPointF& out) {
  const std::size_t n = points.size();
  end = atStart ? points.front() : points.back();
  for (std::size_t k = 1; k < n; ++k) {
    const QPointF next = atStart ? points[k] : points[n - 1 - k];
    const QPointF d = end - next;
    const qreal length = std::hypot(d.x(), d.y());
    if (length > 0) {
      out = d / length;
      return true;
    }
  }
  return false;
}

QPainterPath PlainCap(GpLineCap cap, QPointF end, QPointF out, qreal width) {
  const qreal h = width / 2;
  const QPointF across(-out.y() * h, out.x() * h);
  QPainterPath shape;
  shape.setFillRule(Qt::WindingFill);
  QPainterPath ahead;  // the half-width square beyond the end
  ahead.moveTo(end + across);
  ahead.lineTo(end + across + out * h);
  ahead.lineTo(end - across + out * h);
  ahead.lineTo(end - across);
  ahead.closeSubpath();
  switch (cap) {
    case LineCapSquare:
      shape = ahead;
      break;
    case LineCapRound: {
      // Only the half beyond the end: on a line shorter than the half-width a whole disc
      // would bulge out behind the line's start.
      QPainterPath disc;
      disc.addEllipse(end, h, h);
      shape = disc.intersected(ahead);
      break;
    }
    case LineCapRoundAnchor:
      shape.addEllipse(end, width, width);
      break;
    case LineCapTriangle:
      shape.moveTo(end + across);
      shape.lineTo(end + out * h);
      shape.lineTo(end - across);
      shape.closeSubpath();
      break;
    default:
      break;
  }
  return shape;
}

// The custom cap's figure: x across the line, y out of it, in pen widths.
QPainterPath CustomCap(const GpCustomLineCap& cap, QPointF end, QPointF out, qreal width) {
  const QPointF across(-out.y(), out.x());
  const QTransform place(across.x() * width, across.y() * width, out.x() * width, out.y() * width, end.x(),
                         end.y());
  QPainterPath shape = place.map(cap.fill);
  shape.setFillRule(Qt::WindingFill);
  return shape;
}

// Moves the end of a figure back along its first (or last) straight segment.
void Shorten(std::vector<QPointF>& points, bool atStart, qreal by) {
  if (points.size() < 2 || by <= 0) return;
  QPointF& end = atStart ? points.front() : points.back();
  const QPointF next = atStart ? points[1] : points[points.size() - 2];
  const QPointF d = next - end;
  const qreal length = std::hypot(d.x(), d.y());
  end = length > by ? end + d * (by / length) : next;
}

QPainterPath Polyline(const std::vector<QPointF>& points) {
  QPainterPath path;
  path.moveTo(points.front());
  for (std::size_t k = 1; k < points.size(); ++k) path.lineTo(points[k]);
  return path;
}

bool HasCurves(const QPainterPath& path) {
  for (int i = 0; i < path.elementCount(); ++i) {
    if (path.elementAt(i).isCurveTo()) return true;
  }
  return false;
}

// The stroke of open figures whose caps Qt cannot give in one go.
QPainterPath WithCaps(const GpPen& pen, const QPainterPath& path, qreal width, const QVector<qreal>& dashes) {
  const std::vector<Figure> figures = Figures(path);
  const bool curves = HasCurves(path);
  QPainterPath outline;
  outline.setFillRule(Qt::WindingFill);
  QPainterPath caps;
  caps.setFillRule(Qt::WindingFill);
  for (const Figure& figure : figures) {
    std::vector<QPointF> points = figure.points;
    if (figure.closed || points.size() < 2) {
      if (!curves) outline.addPath(Band(Polyline(points), width, pen.join, Qt::FlatCap, dashes));
      continue;
    }
    QPointF end, out;
    if (OutwardDirection(points, true, end, out)) {
      if (pen.customStart) {
        caps.addPath(CustomCap(*pen.customStart, end, out, width));
        if (!curves) Shorten(points, true, pen.customStart->baseInset * width);
      } else {
        caps.addPath(PlainCap(pen.startCap, end, out, width));
      }
    }
    if (OutwardDirection(points, false, end, out)) {
      if (pen.customEnd) {
        caps.addPath(CustomCap(*pen.customEnd, end, out, width));
        if (!curves) Shorten(points, false, pen.customEnd->baseInset * width);
      } else {
        caps.addPath(PlainCap(pen.endCap, end, out, width));
      }
    }
    if (!curves) outline.addPath(Band(Polyline(points), width, pen.join, Qt::FlatCap, dashes));
  }
  if (curves) outline = Band(path, width, pen.join, Qt::FlatCap, dashes);
  if (caps.isEmpty()) return outline;
  // One outline, so that a translucent pen never paints a pixel twice.
  return outline.united(caps);
}

// Bands between compound positions, for closed figures: position 0 is the outer edge of the
// pen and 1 its inner edge.
QPainterPath CompoundBands(const GpPen& pen, const QPainterPath& path, qreal width) {
  QPainterPath figure = path;
  figure.setFillRule(path.fillRule());
  auto within = [&](qreal distance) {
    return distance > 0 ? Band(path, 2 * distance, pen.join, Qt::FlatCap, {}) : QPainterPath();
  };
  QPainterPath result;
  result.setFillRule(Qt::WindingFill);
  for (std::size_t i = 0; i + 1 < pen.compound.size(); i += 2) {
    const qreal outer = (0.5 - pen.compound[i]) * width;  // signed: positive outside
    const qreal inner = (0.5 - pen.compound[i + 1]) * width;
    QPainterPath band;
    if (inner >= 0) {
      band = within(outer).subtracted(within(inner)).subtracted(figure);
    } else if (outer <= 0) {
      band = within(-inner).subtracted(within(-outer)).intersected(figure);
    } else {
      band = within(outer).subtracted(figure).united(within(-inner).intersected(figure));
    }
    result = result.isEmpty() ? band : result.united(band);
  }
  return result;
}

}  // namespace

bool PaintsInset(const GpPen& pen, const QPainterPath& path) {
  return pen.alignment == PenAlignmentInset && pen.compound.empty() && AllClosed(Figures(path));
}

QPainterPath InsetBand(const GpPen& pen, const QPainterPath& path) {
  return Band(path, 2 * std::max<qreal>(pen.width, 1.0), pen.join, Qt::FlatCap, DashPattern(pen.dash));
}

QPainterPath StrokeOutline(const GpPen& pen, const QPainterPath& path) {
  // GDI+ never draws a pen thinner than a pixel.
  const qreal width = std::max<qreal>(pen.width, 1.0);
  const QVector<qreal> dashes = DashPattern(pen.dash);
  const std::vector<Figure> figures = Figures(path);
  const bool closed = AllClosed(figures);

  if (closed && !pen.compound.empty()) return CompoundBands(pen, path, width);
  if (closed && pen.alignment == PenAlignmentInset) {
    QPainterPath figure = path;
    return InsetBand(pen, path).intersected(figure);
  }

  const bool plainCaps = !pen.customStart && !pen.customEnd && pen.startCap == pen.endCap &&
                         pen.startCap != LineCapTriangle && dashes.isEmpty();
  if (closed || plainCaps) {
    const Qt::PenCapStyle cap = pen.startCap == LineCapRound    ? Qt::RoundCap
                                : pen.startCap == LineCapSquare ? Qt::SquareCap
                                                                : Qt::FlatCap;
    return Band(path, width, pen.join, cap, dashes);
  }
  return WithCaps(pen, path, width, dashes);
}

}  // namespace platform::gdiplus
