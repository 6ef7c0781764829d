#pragma once
// Polylines stroked straight into a coverage mask (for platform/gdiplus only): the band of a
// long track costs a few touches per pixel instead of a filled outline of every join.
#include <vector>

#include "platform/gdiplus/gdiplus_types.h"

class GpGraphics;
class GpPen;
class QPointF;
class QPolygonF;

namespace platform::gdiplus {

// Whether StrokePolyline draws what the pen asks for on this graphics: a solid centred pen of
// two pixels or more with round joins and flat, square or round caps, anti-aliased, moved by
// the world transform at most. Anything else takes the general outline.
bool StrokesDirectly(const GpGraphics& graphics, const GpPen& pen);

// Closed figures in world units, filled by the winding rule or odd-even.
struct StrokeWithin {
  const QPolygonF* figures;
  int count;
  bool winding;
};

// Paints the pen's band along the points (world units, pixel centres at integers), closing
// the figure when asked. The coverage of all segments is gathered first and composited once,
// so a translucent pen never paints a pixel twice where segments overlap. False, with nothing
// drawn, when the points give no segment (all the same, or not finite): the general outline
// decides what such a figure paints. Figures within keep the band inside them, anti-aliased
// as a clip path would.
bool StrokePolyline(GpGraphics* graphics, const GpPen& pen, const QPointF* points, int count, bool closed,
                    GpStatus& status, const StrokeWithin* within = nullptr);

// StrokePolyline of an open figure on first and then on second, which shows the same target
// through the same clip a whole number of device rows lower or higher: the band is gathered
// once and both placements are blended in one pass, with the pixels of the two strokes in turn.
// False, with nothing drawn, where that does not serve (the direct stroker not serving both,
// other targets or clips, a shift across, no segment): then stroke them one after the other.
bool StrokePolylineTwice(GpGraphics* first, GpGraphics* second, const GpPen& pen, const QPointF* points, int count,
                         GpStatus& status);

// Appends the cubic Bézier from start (already in points) to end as straight pieces that stay
// within a quarter of a pixel of it.
void FlattenCubic(const QPointF& start, const QPointF& c1, const QPointF& c2, const QPointF& end,
                  std::vector<QPointF>& points);

}  // namespace platform::gdiplus
