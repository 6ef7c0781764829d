// Lines, shapes, fills and single pixels of a device context, with the Windows pixel rules:
// lines leave out their last pixel, filled shapes leave out their right and bottom edges,
// nothing is anti-aliased.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/gdi/canvas.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/line_raster.h"
#include "platform/gdi/polygon_fill.h"
#include "platform/gdi/shape_geometry.h"

namespace platform::gdi {
namespace {

// On-off runs of the styled one-pixel pens, in pixels.
struct DashPattern {
  // Even entries are drawn and odd ones are gaps; count says how many are in use.
  int runs[6];
  int count;
};

// Null means that the line has no gaps, which is how StrokeThin reads it. The tables are static,
// so the pointer stays valid.
const DashPattern* DashOf(int style) {
  static const DashPattern dash{{18, 6}, 2};
  static const DashPattern dot{{3, 3}, 2};
  static const DashPattern dashDot{{9, 6, 3, 6}, 4};
  static const DashPattern dashDotDot{{9, 3, 3, 3, 3, 3}, 6};
  switch (style) {
    case PS_DASH:
      return &dash;
    case PS_DOT:
      return &dot;
    case PS_DASHDOT:
      return &dashDot;
    case PS_DASHDOTDOT:
      return &dashDotDot;
    default:
      return nullptr;
  }
}

// Steps count from 0 and wrap at the sum of the runs. For the dash {18, 6}, step 20 lies 2 into
// the gap and is off, and step 24 starts the next dash.
bool DashOn(const DashPattern& p, int step) {
  int total = 0;
  for (int i = 0; i < p.count; ++i) total += p.runs[i];
  int at = step % total;
  for (int i = 0; i < p.count; ++i) {
    if (at < p.runs[i]) return i % 2 == 0;
    at -= p.runs[i];
  }
  return false;
}

// Mixes for which painting a pixel twice with one ink equals painting it once, so fill and
// outline need not be made disjoint.
bool Idempotent(int rop2) {
  // Apart from R2_NOP, which changes nothing, these modes ignore the old pixel, so a pen laid over
  // the fill hides it completely. R2_MASKPEN is repeatable too, but it would mix the pen with the
  // fill beneath, so it must stay out.
  return rop2 == R2_COPYPEN || rop2 == R2_NOTCOPYPEN || rop2 == R2_BLACK || rop2 == R2_WHITE || rop2 == R2_NOP;
}

// The ordered-dither threshold of pixel (x, y) in an 8 × 8 cell, 0 .. 63. Its top bit
// alternates like a checkerboard, so 50 % grey is an exact checkerboard.
int DitherThreshold(int x, int y) {
  // The lowest bits of x ^ y and y become the highest bits of the threshold, which spreads
  // neighbours far apart: (0, 0) gives 0, (1, 1) gives 16, (1, 0) gives 32 and (0, 1) gives 48.
  // Each value from 0 to 63 occurs once in the cell.
  int v = 0;
  for (int k = 0; k < 3; ++k) {
    v |= (((x ^ y) >> k) & 1) << (5 - 2 * k);
    v |= ((y >> k) & 1) << (4 - 2 * k);
  }
  return v;
}

// x and y are positions in an 8 × 8 cell, 0 to 7. Straight lines lie on its last row or column,
// and with y down x == y falls to the right.
bool HatchOn(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL:
      return y == 7;
    case HS_VERTICAL:
      return x == 7;
    case HS_FDIAGONAL:
      return x == y;
    case HS_BDIAGONAL:
      return x + y == 7;
    case HS_CROSS:
      return x == 7 || y == 7;
    case HS_DIAGCROSS:
      return x == y || x + y == 7;
    default:
      return false;
  }
}

// Where a ray from the centre of a box through a point meets the ellipse in the box, in the
// ellipse's parametric angle (Qt's arcs) and as the pixel the outline passes through there.
struct ArcEnd {
  double rayAngle;    // radians, counterclockwise on screen
  double paramAngle;  // degrees, for QPainterPath::arcTo
  POINT pixel;
};

// ArcShape uses the ray angle to test pixels, the parametric angle for Qt's arcs and the pixel to
// join straight lines to the arc.
ArcEnd ArcEndOf(const RECT& box, POINT through) {
  const double cx = (box.left + box.right) / 2.0;
  const double cy = (box.top + box.bottom) / 2.0;
  // Half a pixel is the least radius, so that an empty box does not lead to a division by zero.
  const double a = std::max((box.right - box.left) / 2.0, 0.5);
  const double b = std::max((box.bottom - box.top) / 2.0, 0.5);
  double ux = through.x - cx;
  double uy = through.y - cy;
  // A point on the centre gives no direction, so the ray points right.
  if (ux == 0 && uy == 0) ux = 1;
  ArcEnd end;
  end.rayAngle = std::atan2(-uy, ux);
  // Qt's angle belongs to the point (a cos, b sin), which lies on the ray at another angle unless
  // the ellipse is a circle. With a = 20 and b = 10, a ray at 45 degrees has the parametric angle
  // atan2(20, 10), about 63.4 degrees.
  end.paramAngle = std::atan2(std::sin(end.rayAngle) * a, std::cos(end.rayAngle) * b) * 180 / std::numbers::pi;
  // t scales the ray so that (x / a)² + (y / b)² = 1.
  const double t = 1 / std::sqrt((ux / a) * (ux / a) + (uy / b) * (uy / b));
  const double len = std::hypot(ux, uy);
  // The point is drawn half a pixel inwards before rounding down. In a box from 0 to 10 a ray to
  // the right meets the edge at 10; 9.5 then gives column 9, the last one inside, where 10 would
  // lie outside.
  const double px = cx + t * ux - 0.5 * ux / len;
  const double py = cy + t * uy - 0.5 * uy / len;
  end.pixel = POINT{static_cast<LONG>(std::floor(px)), static_cast<LONG>(std::floor(py))};
  return end;
}

// fmod keeps the sign of its argument, so negative angles are lifted by a turn: -90 degrees
// becomes 270.
double Wrap(double angle) {
  constexpr double kTurn = 2 * std::numbers::pi;
  angle = std::fmod(angle, kTurn);
  return angle < 0 ? angle + kTurn : angle;
}

// The line leaves out its last pixel. withEnd adds b by hand, and since that bypasses RasterLine's
// box, b is tested against it here; right and bottom are exclusive.
void AddLinePixels(std::vector<POINT>& out, POINT a, POINT b, const RECT& box, bool withEnd) {
  RasterLine(a.x, a.y, b.x, b.y, box, [&](int x, int y, int) { out.push_back(POINT{x, y}); });
  if (withEnd && b.x >= box.left && b.x < box.right && b.y >= box.top && b.y < box.bottom) out.push_back(b);
}

// A solid one-pixel pen on a rectangular clip: pixels mixed straight into the rows, the painted
// box kept in registers and marked once.
template <class T, class Mix>
void StrokeSolid(Canvas& canvas, const std::vector<POINT>& pts, bool closed, Mix mix) {
  const RECT box = canvas.Clip().Box();
  // The box starts inside out, so left <= right holds once a pixel has been painted. A stroke
  // wholly outside the clip marks nothing.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  // A closed figure has one segment more, from the last point back to the first through the %
  // below. pts must not be empty, or size() - 1 would wrap round to a huge count.
  const std::size_t segments = closed ? pts.size() : pts.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const POINT a = pts[i];
    const POINT b = pts[(i + 1) % pts.size()];
    RasterLine(a.x, a.y, b.x, b.y, box, [&](int x, int y, int) {
      // The cast makes x count pixels of type T, so T must match the surface: one byte for mono,
      // four for colour. Pixels are checked against the clip's box alone, hence the need for a
      // rectangular clip.
      T& d = reinterpret_cast<T*>(canvas.Row8(y))[x];
      d = static_cast<T>(mix(d));
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    });
  }
  if (left <= right) canvas.MarkDirty(left, top, right + 1, bottom + 1);
}

// The pen's mix on one surface, as Canvas::Plot has it: colour bits mixed, a copied colour made
// opaque.
void StrokeSolid(Canvas& canvas, const std::vector<POINT>& pts, bool closed, const Ink& ink) {
  const std::uint32_t p = ink.pixel;
  const int rop2 = ink.rop2;
  // The mode is decided once per stroke, so that the copying loops need no MixPixels call for each
  // pixel.
  if (canvas.Monochrome() && rop2 == R2_COPYPEN) {
    const std::uint32_t copied = p & 0xFFu;
    StrokeSolid<std::uint8_t>(canvas, pts, closed, [=](std::uint32_t) { return copied; });
  } else if (canvas.Monochrome()) {
    StrokeSolid<std::uint8_t>(canvas, pts, closed, [=](std::uint32_t d) { return MixPixels(rop2, p, d) & 0xFFu; });
  } else if (rop2 == R2_COPYPEN) {
    const std::uint32_t opaque = p | 0xFF000000u;
    StrokeSolid<std::uint32_t>(canvas, pts, closed, [=](std::uint32_t) { return opaque; });
  } else {
    StrokeSolid<std::uint32_t>(canvas, pts, closed, [=](std::uint32_t d) {
      return (MixPixels(rop2, p, d) & 0x00FFFFFFu) | (d & 0xFF000000u);
    });
  }
}

}  // namespace

// Inks.

bool DeviceContext::PenInk(Ink& ink, bool monochrome) const {
  // False means there is nothing to draw with, and callers then skip the painting without
  // reporting a failure.
  const Pen* pen = state_.pen.get();
  if (!pen || pen->IsNull()) return false;
  ink.rop2 = state_.rop2;
  ink.pixel = DevicePixel(pen->Log().lopnColor, monochrome);
  return true;
}

// For patterned brushes ink.pattern points into the caller's vector, which must outlive the ink
// and not be resized while it is in use. A solid ink leaves both the vector and the pointer alone.
// False means that nothing is to be painted.
bool DeviceContext::BrushInk(const Brush* brush, bool monochrome, Ink& ink, std::vector<std::uint32_t>& pattern) const {
  if (!brush || brush->IsNull()) return false;
  ink.rop2 = state_.rop2;
  ink.originX = state_.brushOrg.x;
  ink.originY = state_.brushOrg.y;
  const LOGBRUSH& lb = brush->Log();
  const bool transparent = state_.bkMode == TRANSPARENT;
  if (lb.lbStyle == BS_SOLID) {
    const COLORREF c = lb.lbColor & 0x00FFFFFF;
    // The weights add up to 100, so the level stays within 0 to 255. Pure red gives 7650 / 100 =
    // 76, and 76 / 4 = 19 of the 64 dither pixels become white.
    const int level = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    if (!monochrome || c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) {
      ink.pixel = DevicePixel(c, monochrome);
      return true;
    }
    // A monochrome surface shows other colours dithered.
    pattern.resize(64);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) pattern[y * 8 + x] = DitherThreshold(x, y) < level / 4 ? 0xFFu : 0u;
    }
  } else if (lb.lbStyle == BS_HATCHED) {
    const std::uint32_t fore = DevicePixel(lb.lbColor, monochrome);
    // With a transparent background the gaps carry a marker instead of a colour. StretchBlt
    // switches the mode to opaque for its call because it mixes these values directly.
    const std::uint32_t back = transparent ? kSkipPixel : DevicePixel(state_.bkColor, monochrome);
    pattern.resize(64);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) pattern[y * 8 + x] = HatchOn(static_cast<int>(lb.lbHatch), x, y) ? fore : back;
    }
  } else {
    // Pattern brushes: a monochrome pattern takes the text colour for 0 and the background
    // colour for 1, as Windows has it.
    const QImage& image = brush->Pattern();
    const int w = image.width();
    const int h = image.height();
    pattern.resize(static_cast<std::size_t>(w) * h);
    const std::uint32_t zero = DevicePixel(state_.textColor, monochrome);
    const std::uint32_t one = DevicePixel(state_.bkColor, monochrome);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::uint32_t& out = pattern[static_cast<std::size_t>(y) * w + x];
        // A depth of 8 marks a monochrome pattern with one byte a pixel, where any nonzero byte
        // counts as 1.
        if (image.depth() == 8) {
          out = image.constScanLine(y)[x] ? one : zero;
        } else {
          const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
          // A colour pattern is reduced pixel by pixel for a monochrome surface; on a colour one
          // it keeps its colours and is made opaque.
          out = monochrome ? DevicePixel(PixelToColour(p), true) : (p | 0xFF000000u);
        }
      }
    }
    ink.patternWidth = w;
    ink.patternHeight = h;
    ink.pattern = pattern.data();
    // The pattern has its own size, so this branch leaves before the 8 × 8 size shared by dithers
    // and hatches is set.
    return true;
  }
  ink.pattern = pattern.data();
  ink.patternWidth = 8;
  ink.patternHeight = 8;
  return true;
}

// A result of 1 selects the thin, pixel-exact strokes. Pens of width 0 or 1 stay at one pixel
// whatever the scale, and wider ones are scaled and rounded: width 3 at scale 0.5 gives 2, at
// scale 0.25 it gives 1.
double DeviceContext::PenDeviceWidth() const {
  const Pen* pen = state_.pen.get();
  if (!pen || pen->Width() <= 1) return 1;
  return std::max(1.0, std::round(std::fabs(pen->Width() * ScaleX())));
}

// Strokes.

void DeviceContext::StrokeThin(Canvas& canvas, const std::vector<POINT>& pts, bool closed, int styleStart) {
  Ink ink;
  if (!PenInk(ink, canvas.Monochrome())) return;
  const DashPattern* dash = DashOf(state_.pen->DrawnStyle());
  // The direct route checks no more than the clip's box and draws no gaps, so dashed pens and
  // irregular clips go through Plot below.
  if (!dash && canvas.ClipIsRect()) {
    StrokeSolid(canvas, pts, closed, ink);
    return;
  }
  // Gaps are drawn in the background colour, with the pen's own mix mode, if the background is
  // opaque. Otherwise their pixels are left alone.
  const bool opaqueGaps = state_.bkMode == OPAQUE;
  const std::uint32_t gap = DevicePixel(state_.bkColor, canvas.Monochrome());
  const RECT box = canvas.Clip().Box();
  // The step count runs on across segments, so a dash continues round a corner. After a first
  // segment of 20 steps, the next one starts 2 pixels into the gap of the dash {18, 6}.
  int style = styleStart;
  const std::size_t segments = closed ? pts.size() : pts.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const POINT a = pts[i];
    const POINT b = pts[(i + 1) % pts.size()];
    const int steps = RasterLine(a.x, a.y, b.x, b.y, box, [&](int x, int y, int step) {
      if (!dash) {
        canvas.Plot(x, y, ink.pixel, ink.rop2);
      } else if (DashOn(*dash, style + step)) {
        canvas.Plot(x, y, ink.pixel, ink.rop2);
      } else if (opaqueGaps) {
        canvas.Plot(x, y, gap, ink.rop2);
      }
    });
    style += steps;
  }
}

Region DeviceContext::ThinOutlineRegion(const std::vector<POINT>& pts, bool closed) const {
  std::vector<POINT> pixels;
  const RECT box = const_cast<DeviceContext*>(this)->EffectiveClip().Box();
  const std::size_t segments = closed ? pts.size() : pts.size() - 1;
  // Segment ends are left out because the next segment starts there. In a closed outline each
  // corner is thus still covered; an open one lacks its final pixel.
  for (std::size_t i = 0; i < segments; ++i) AddLinePixels(pixels, pts[i], pts[(i + 1) % pts.size()], box, false);
  return RegionOfPixels(pixels);
}

Region DeviceContext::WideOutline(const std::vector<POINT>& pts, bool closed, double width) const {
  std::vector<PointD> centres;
  centres.reserve(pts.size());
  // Device points name pixels, so half a pixel is added to run the stroke through their centres.
  for (const POINT& p : pts) centres.push_back({p.x + 0.5, p.y + 0.5});
  const RECT box = const_cast<DeviceContext*>(this)->EffectiveClip().Box();
  // The prefix is needed because the member StrokePolyline hides the free function of that name.
  return gdi::StrokePolyline(centres, closed, width, &box);
}

bool DeviceContext::StrokePolyline(const std::vector<POINT>& pts, bool closed) {
  // Too few points or no pen leaves nothing to draw, which counts as success. It also guarantees
  // StrokeThin the points its segment count relies on.
  if (pts.size() < 2 || !state_.pen || state_.pen->IsNull()) return true;
  const double width = PenDeviceWidth();
  return Paint([&](Canvas& canvas) {
    if (width <= 1) {
      StrokeThin(canvas, pts, closed, 0);
      return;
    }
    Ink ink;
    // A wide line is painted as one region, so places where it crosses itself are mixed once,
    // which matters for modes such as R2_XORPEN.
    if (PenInk(ink, canvas.Monochrome())) canvas.FillRegion(WideOutline(pts, closed, width), ink);
  });
}

// The brush goes first and the pen second. If the mix depends on the old pixel, the two regions
// must not overlap, so callers take the outline out of the interior beforehand. An empty region
// stands for no outline.
void DeviceContext::PaintShape(Canvas& canvas, const Region& interior, const Region& outline) {
  std::vector<std::uint32_t> pattern;
  Ink brush;
  if (BrushInk(state_.brush.get(), canvas.Monochrome(), brush, pattern)) canvas.FillRegion(interior, brush);
  Ink pen;
  if (PenInk(pen, canvas.Monochrome())) canvas.FillRegion(outline, pen);
}

bool DeviceContext::MoveTo(int x, int y, POINT* previous) {
  if (previous) *previous = state_.position;
  state_.position = POINT{x, y};
  // In a path the next line starts a figure of its own here.
  path_.figureOpen = false;
  return true;
}

bool DeviceContext::LineTo(int x, int y) {
  if (path_.open) {
    // The point must be added before the position moves: when no figure is open, AddPathPoint
    // starts one at the current position.
    AddPathPoint(ToDevice(x, y));
    state_.position = POINT{x, y};
    return true;
  }
  const std::vector<POINT> pts{ToDevice(state_.position), ToDevice(x, y)};
  // The start was read above, so the position may move now. It moves whether or not a pen draws
  // the line.
  state_.position = POINT{x, y};
  return StrokePolyline(pts, false);
}

// The current position is neither used nor moved here, unlike in PolylineTo.
bool DeviceContext::Polyline(const POINT* points, int count) {
  if (!points || count < 2) return false;
  std::vector<POINT> pts(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) pts[static_cast<std::size_t>(i)] = ToDevice(points[i]);
  return StrokePolyline(pts, false);
}

bool DeviceContext::PolylineTo(const POINT* points, int count) {
  if (!points || count < 1) return false;
  std::vector<POINT> pts{ToDevice(state_.position)};
  for (int i = 0; i < count; ++i) pts.push_back(ToDevice(points[i]));
  // The position is kept in logical units, so it takes the caller's last point and not the
  // converted one.
  state_.position = points[count - 1];
  return StrokePolyline(pts, false);
}

bool DeviceContext::PolyPolygon(const POINT* points, const INT* counts, int polygons) {
  if (!points || !counts || polygons < 1) return false;
  std::vector<std::vector<POINT>> contours;
  const POINT* p = points;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) return false;
    auto& c = contours.emplace_back();
    // All contours lie one after another in a single array, and p runs on from each to the next. A
    // count below 2 fails before anything has been painted.
    for (int k = 0; k < counts[i]; ++k) c.push_back(ToDevice(*p++));
  }
  const bool winding = state_.polyFillMode == WINDING;
  return Paint([&](Canvas& canvas) {
    const RECT box = canvas.Clip().Box();
    const Region interior = FillPolygons(contours, winding, &box);
    const bool hasPen = state_.pen && !state_.pen->IsNull();
    const double width = PenDeviceWidth();
    if (!hasPen) {
      PaintShape(canvas, interior, Region());
    } else if (width <= 1 && Idempotent(state_.rop2)) {
      PaintShape(canvas, interior, Region());
      for (const auto& c : contours) StrokeThin(canvas, c, true, 0);
    } else {
      Region outline;
      for (const auto& c : contours) {
        // The outlines are united first, so pixels shared by several contours are mixed once, and
        // the union is then cut out of the interior.
        outline = outline.Combined(width <= 1 ? ThinOutlineRegion(c, true) : WideOutline(c, true, width), RGN_OR);
      }
      PaintShape(canvas, interior.Combined(outline, RGN_DIFF), outline);
    }
  });
}

bool DeviceContext::Polygon(const POINT* points, int count) {
  if (!points || count < 2) return false;
  const INT counts[1] = {count};
  return PolyPolygon(points, counts, 1);
}

bool DeviceContext::Rectangle(int left, int top, int right, int bottom) {
  const RECT d = ToDeviceRect(RECT{left, top, right, bottom});
  return Paint([&](Canvas& canvas) {
    const bool hasPen = state_.pen && !state_.pen->IsNull();
    if (!hasPen) {
      // Without a pen the filled figure is one pixel smaller, as in Windows.
      PaintShape(canvas, Region::FromRect(d.left, d.top, d.right - 1, d.bottom - 1), Region());
      return;
    }
    const double w = PenDeviceWidth();
    if (w <= 1) {
      const Region whole = Region::FromRect(d);
      const Region inner = Region::FromRect(d.left + 1, d.top + 1, d.right - 1, d.bottom - 1);
      // A rectangle of 5 × 4 pixels has an interior of 3 × 2 and a ring of 14. At two pixels or
      // fewer in either direction the ring takes everything and no interior is left.
      PaintShape(canvas, d.right - d.left > 2 && d.bottom - d.top > 2 ? inner : Region(),
                 whole.Combined(inner, RGN_DIFF));
      return;
    }
    QPainterPath path;
    // An inside frame moves the path in by half the pen: with w = 4 and left = 10 it runs at 12
    // and covers 10 to 14. Other pens follow the centres of the edge pixels and reach beyond the
    // rectangle.
    if (state_.pen->DrawnStyle() == PS_INSIDEFRAME) {
      path.addRect(QRectF(d.left + w / 2, d.top + w / 2, d.right - d.left - w, d.bottom - d.top - w));
    } else {
      path.addRect(QRectF(d.left + 0.5, d.top + 0.5, d.right - d.left - 1, d.bottom - d.top - 1));
    }
    const RECT box = canvas.Clip().Box();
    const Region outline = StrokeRegion(path, w, &box);
    PaintShape(canvas, Region::FromRect(d.left, d.top, d.right - 1, d.bottom - 1).Combined(outline, RGN_DIFF), outline);
  });
}

// The shape comes in two forms: region gives the pixels to fill, and addPath gives the centre line
// for a wide pen. RoundRect and Ellipse supply both and share the pen handling here.
bool DeviceContext::PaintRoundedShape(const RECT& d, const ShapeRegion& region, const ShapePath& addPath) {
  return Paint([&](Canvas& canvas) {
    const RECT box = canvas.Clip().Box();
    const bool hasPen = state_.pen && !state_.pen->IsNull();
    if (!hasPen) {
      PaintShape(canvas, region(RECT{d.left, d.top, d.right - 1, d.bottom - 1}, &box), Region());
      return;
    }
    const Region inside = region(d, &box);
    const double w = PenDeviceWidth();
    if (w <= 1) {
      // The thin outline is taken from the filled pixels themselves, so outline and interior
      // together make up exactly the shape.
      const Region outline = OutlineOf(inside);
      PaintShape(canvas, inside.Combined(outline, RGN_DIFF), outline);
      return;
    }
    // Half the pen's width keeps the stroke within the box; half a pixel puts it on the centres of
    // the edge pixels.
    const double inset = state_.pen->DrawnStyle() == PS_INSIDEFRAME ? w / 2 : 0.5;
    QPainterPath path;
    addPath(path, QRectF(d.left + inset, d.top + inset, d.right - d.left - 2 * inset, d.bottom - d.top - 2 * inset));
    const Region outline = StrokeRegion(path, w, &box);
    PaintShape(canvas, inside.Combined(outline, RGN_DIFF), outline);
  });
}

bool DeviceContext::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  const double ew = std::fabs(width * ScaleX());
  const double eh = std::fabs(height * ScaleY());
  return PaintRoundedShape(
      ToDeviceRect(RECT{left, top, right, bottom}),
      [&](const RECT& r, const RECT* box) { return RoundRectRegion(r.left, r.top, r.right, r.bottom, ew, eh, box); },
      [&](QPainterPath& path, const QRectF& within) { path.addRoundedRect(within, ew / 2, eh / 2); });
}

bool DeviceContext::Ellipse(int left, int top, int right, int bottom) {
  if (path_.open) {
    const POINT east{right, (top + bottom) / 2};
    // Equal start and end rays make ArcPoints return the whole ellipse. It is stored as a closed
    // figure of its own, and clearing figureOpen makes the next line begin another.
    path_.figures.push_back(PathFigure{ArcPoints(RECT{left, top, right, bottom}, east, east), true});
    path_.figureOpen = false;
    return true;
  }
  return PaintRoundedShape(
      ToDeviceRect(RECT{left, top, right, bottom}),
      [](const RECT& r, const RECT* box) { return EllipseRegion(r.left, r.top, r.right, r.bottom, box); },
      [](QPainterPath& path, const QRectF& within) { path.addEllipse(within); });
}

bool DeviceContext::ArcShape(ArcKind kind, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                             int yEnd) {
  const RECT d = ToDeviceRect(RECT{left, top, right, bottom});
  ArcEnd from = ArcEndOf(d, ToDevice(xStart, yStart));
  ArcEnd to = ArcEndOf(d, ToDevice(xEnd, yEnd));
  // Counterclockwise on screen from the start ray to the end ray; clockwise is the same arc
  // walked from the end.
  if (state_.arcDirection == AD_CLOCKWISE) std::swap(from, to);
  double sweep = Wrap(to.rayAngle - from.rayAngle);
  // Rays in one direction mean the whole ellipse and not an empty arc.
  if (sweep == 0) sweep = 2 * std::numbers::pi;
  const double cx = (d.left + d.right) / 2.0;
  const double cy = (d.top + d.bottom) / 2.0;
  // A pixel belongs to the arc if its centre lies within the sweep, measured from the start ray.
  // Wrap lets this work across the zero angle: from 350 degrees, a centre at 10 degrees lies 20
  // into the sweep.
  auto inSweep = [&](int x, int y) {
    const double angle = std::atan2(-(y + 0.5 - cy), x + 0.5 - cx);
    return Wrap(angle - from.rayAngle) <= sweep;
  };
  return Paint([&](Canvas& canvas) {
    const RECT box = canvas.Clip().Box();
    const bool hasPen = state_.pen && !state_.pen->IsNull();
    const double w = PenDeviceWidth();
    const Region inside = EllipseRegion(d.left, d.top, d.right, d.bottom, &box);
    const POINT centre{static_cast<LONG>(std::floor(cx)), static_cast<LONG>(std::floor(cy))};

    Region outline;
    if (hasPen && w <= 1) {
      outline = FilterPixels(OutlineOf(inside), inSweep);
      std::vector<POINT> lines;
      if (kind == ArcKind::Pie) {
        // These lines include their last pixel, so that they meet the arc's end. Collecting them
        // in a region merges the centre pixel, which both radii share.
        AddLinePixels(lines, centre, from.pixel, box, true);
        AddLinePixels(lines, centre, to.pixel, box, true);
      } else if (kind == ArcKind::Chord) {
        AddLinePixels(lines, from.pixel, to.pixel, box, true);
      }
      outline = outline.Combined(RegionOfPixels(lines), RGN_OR);
    } else if (hasPen) {
      const double inset = state_.pen->DrawnStyle() == PS_INSIDEFRAME ? w / 2 : 0.5;
      const QRectF r(d.left + inset, d.top + inset, d.right - d.left - 2 * inset, d.bottom - d.top - 2 * inset);
      // Qt sweeps in parametric degrees, so the difference is taken between those angles and not
      // the ray angles. Wrap works in radians, hence the conversions there and back.
      const double sweepDegrees =
          Wrap(to.paramAngle * std::numbers::pi / 180 - from.paramAngle * std::numbers::pi / 180) * 180 /
          std::numbers::pi;
      QPainterPath path;
      if (kind == ArcKind::Pie) {
        // From the centre, arcTo first draws a line to the start of the arc, and closing the path
        // adds the second radius. The other kinds start on the arc itself, and a chord is closed
        // straight across.
        path.moveTo(r.center());
        path.arcTo(r, from.paramAngle, sweepDegrees == 0 ? 360 : sweepDegrees);
        path.closeSubpath();
      } else {
        path.arcMoveTo(r, from.paramAngle);
        path.arcTo(r, from.paramAngle, sweepDegrees == 0 ? 360 : sweepDegrees);
        if (kind == ArcKind::Chord) path.closeSubpath();
      }
      outline = StrokeRegion(path, w, &box);
    }
    if (kind == ArcKind::Arc) {
      Ink pen;
      // An open arc encloses nothing, so the brush is not used.
      if (PenInk(pen, canvas.Monochrome())) canvas.FillRegion(outline, pen);
      return;
    }
    Region area;
    if (kind == ArcKind::Pie) {
      area = FilterPixels(inside, inSweep);
    } else {
      // The side of the chord on which the arc's middle lies.
      const double mid = from.rayAngle + sweep / 2;
      const double mx = std::cos(mid);
      const double my = -std::sin(mid);
      const double ax = from.pixel.x + 0.5;
      const double ay = from.pixel.y + 0.5;
      const double bx = to.pixel.x + 0.5;
      const double by = to.pixel.y + 0.5;
      const bool full = from.pixel.x == to.pixel.x && from.pixel.y == to.pixel.y;
      // The sign of the cross product tells on which side of the line through a and b a point
      // lies. The reference point is taken a million pixels out along the middle of the sweep, far
      // beyond the chord.
      const double side = (bx - ax) * (cy + my * 1e6 - ay) - (by - ay) * (cx + mx * 1e6 - ax);
      area = full ? inside : FilterPixelsOnce(inside, [&](int x, int y) {
        const double s = (bx - ax) * (y + 0.5 - ay) - (by - ay) * (x + 0.5 - ax);
        return (s >= 0) == (side >= 0);
      });
    }
    PaintShape(canvas, area.Combined(outline, RGN_DIFF), outline);
  });
}

bool DeviceContext::FillRect(const RECT& rect, const Brush* brush) {
  const RECT d = ToDeviceRect(rect);
  return Paint([&](Canvas& canvas) {
    std::vector<std::uint32_t> pattern;
    Ink ink;
    if (!BrushInk(brush, canvas.Monochrome(), ink, pattern)) return;
    // BrushInk has just stored the DC's mix mode, so the copy mode must be set after it.
    ink.rop2 = R2_COPYPEN;
    canvas.FillRows(d.top, d.bottom, d.left, d.right, ink);
  });
}

namespace {

// A frame's ring of device pixels painted with the brush as it is, whatever the DC's mix mode.
bool CopyBrushOnto(DeviceContext& dc, const Region& frame, const Brush* brush) {
  // The pattern vector lives in the callback together with the ink that points into it, so it
  // lasts until FillRegion has finished.
  return dc.Paint([&](Canvas& canvas) {
    std::vector<std::uint32_t> pattern;
    Ink ink;
    if (!dc.BrushInk(brush, canvas.Monochrome(), ink, pattern)) return;
    ink.rop2 = R2_COPYPEN;
    canvas.FillRegion(frame, ink);
  });
}

}  // namespace

bool DeviceContext::FrameRect(const RECT& rect, const Brush* brush) {
  const RECT d = ToDeviceRect(rect);
  // The frame is one logical unit thick, scaled separately in each direction, and at least one
  // pixel so that it does not vanish at small scales.
  const int tx = std::max(1, DeviceWidthOf(1));
  const int ty = std::max(1, static_cast<int>(std::lround(std::fabs(ScaleY()))));
  if (d.right <= d.left || d.bottom <= d.top) return true;
  const Region frame =
      Region::FromRect(d).Combined(Region::FromRect(d.left + tx, d.top + ty, d.right - tx, d.bottom - ty), RGN_DIFF);
  return CopyBrushOnto(*this, frame, brush);
}

bool DeviceContext::InvertRect(const RECT& rect) {
  const RECT d = ToDeviceRect(rect);
  return Paint([&](Canvas& canvas) {
    Ink ink;
    // R2_NOT flips the old pixels and takes no colour, so the ink needs no brush.
    ink.rop2 = R2_NOT;
    canvas.FillRows(d.top, d.bottom, d.left, d.right, ink);
  });
}

namespace {

// A region given in logical units, in device pixels.
Region ToDeviceRegion(const DeviceContext& dc, const Region& logical) {
  // In MM_TEXT a logical unit is a pixel, so moving the region is enough. In other modes each
  // rectangle is converted by itself and the results are united.
  if (dc.State().mapMode == MM_TEXT) {
    Region r = logical;
    const POINT o = dc.ToDevice(0, 0);
    r.Offset(o.x, o.y);
    return r;
  }
  Region out;
  for (const RECT& r : logical.Rects()) out = out.Combined(Region::FromRect(dc.ToDeviceRect(r)), RGN_OR);
  return out;
}

}  // namespace

bool DeviceContext::FillRegion(const Region& logicalRegion, const Brush* brush, DWORD rop) {
  const Region device = ToDeviceRegion(*this, logicalRegion);
  return Paint([&](Canvas& canvas) {
    std::vector<std::uint32_t> pattern;
    Ink ink;
    // Inverting needs no brush, so this case comes first and works with a null one too.
    if (rop == DSTINVERT) {
      ink.rop2 = R2_NOT;
    } else if (!BrushInk(brush, canvas.Monochrome(), ink, pattern)) {
      return;
    }
    // PATCOPY copies the brush; otherwise the brush mixes by the DC's mode (PaintRgn).
    if (rop == PATCOPY) ink.rop2 = R2_COPYPEN;
    canvas.FillRegion(device, ink);
  });
}

bool DeviceContext::FrameRegion(const Region& logicalRegion, const Brush* brush, int width, int height) {
  const Region device = ToDeviceRegion(*this, logicalRegion);
  const int w = std::max(1, DeviceWidthOf(width));
  const int h = std::max(1, static_cast<int>(std::lround(std::fabs(height * ScaleY()))));
  // A pixel stays in inner if its neighbours up to w to either side and h up and down belong to
  // the region as well. For a row from 0 to 9 and w = 2 that leaves 2 to 7, so the frame is 0, 1,
  // 8 and 9.
  Region inner = device;
  // Each distance up to w is tested, not just w itself, or a gap narrower than the frame could be
  // stepped over and get no frame on that side.
  for (int k = 1; k <= w; ++k) {
    for (int sign : {-1, 1}) {
      Region moved = device;
      moved.Offset(sign * k, 0);
      inner = inner.Intersected(moved);
    }
  }
  for (int k = 1; k <= h; ++k) {
    for (int sign : {-1, 1}) {
      Region moved = device;
      moved.Offset(0, sign * k);
      inner = inner.Intersected(moved);
    }
  }
  const Region frame = device.Combined(inner, RGN_DIFF);
  return CopyBrushOnto(*this, frame, brush);
}

COLORREF DeviceContext::SetPixel(int x, int y, COLORREF colour) {
  const POINT p = ToDevice(x, y);
  if (!EffectiveClip().Contains(p.x, p.y)) return CLR_INVALID;
  // This stays the answer if the painting does not take place.
  COLORREF result = CLR_INVALID;
  Paint([&](Canvas& canvas) {
    const std::uint32_t pixel = DevicePixel(colour, canvas.Monochrome());
    canvas.Plot(p.x, p.y, pixel, R2_COPYPEN);
    // The colour returned is the one shown: a monochrome surface answers black or white, whatever
    // was asked for.
    result = canvas.Monochrome() ? (pixel ? RGB(255, 255, 255) : RGB(0, 0, 0)) : (colour & 0x00FFFFFF);
  });
  return result;
}

COLORREF DeviceContext::GetPixel(int x, int y) {
  const POINT p = ToDevice(x, y);
  const QImage* image = Source();
  // Without a bitmap to read, or outside the clip, there is no colour to report.
  if (!image || !EffectiveClip().Contains(p.x, p.y)) return CLR_INVALID;
  const uchar* row = image->constScanLine(p.y);
  // Monochrome bitmaps hold one byte a pixel, and any nonzero value reads as white.
  if (image->depth() == 8) return row[p.x] ? RGB(255, 255, 255) : RGB(0, 0, 0);
  return PixelToColour(reinterpret_cast<const std::uint32_t*>(row)[p.x]);
}

}  // namespace platform::gdi
