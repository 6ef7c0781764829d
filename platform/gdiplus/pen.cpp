/*
 * Creates, copies, changes and reads pens, the plain records that the stroking code later draws
 * from. A pen starts at GdipCreatePen1 or GdipClonePen, belongs to the caller and ends at
 * GdipDeletePen. Setters check their arguments before the first write, so a refused call leaves
 * the pen as it was, and getters write their result only on success. Each line end has both a
 * plain cap and an optional custom one, and the custom one wins while it is set.
 */
#include <memory>

#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"

GpStatus GdipCreatePen1(ARGB colour, REAL width, GpUnit unit, GpPen** pen) {
  if (!pen) return InvalidParameter;
  *pen = nullptr;
  // Written as a negation so that NaN, which fails every comparison, is refused along with
  // negative widths; zero passes.
  if (!(width >= 0)) return InvalidParameter;
  auto made = std::make_unique<GpPen>();
  made->colour = colour;
  made->width = width;
  made->unit = unit;
  *pen = made.release();
  return Ok;
}

// The copy shares the custom cap objects with its source. That holds up because the setters swap
// in another cap or drop it, and never alter one in place.
GpStatus GdipClonePen(GpPen* pen, GpPen** clone) {
  if (!pen || !clone) return InvalidParameter;
  *clone = new GpPen(*pen);
  return Ok;
}

GpStatus GdipDeletePen(GpPen* pen) {
  if (!pen) return InvalidParameter;
  delete pen;
  return Ok;
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width) {
  if (!pen || !(width >= 0)) return InvalidParameter;
  pen->width = width;
  return Ok;
}

GpStatus GdipGetPenWidth(GpPen* pen, REAL* width) {
  if (!pen || !width) return InvalidParameter;
  *width = pen->width;
  return Ok;
}

GpStatus GdipSetPenColor(GpPen* pen, ARGB colour) {
  if (!pen) return InvalidParameter;
  pen->colour = colour;
  return Ok;
}

GpStatus GdipGetPenColor(GpPen* pen, ARGB* colour) {
  if (!pen || !colour) return InvalidParameter;
  *colour = pen->colour;
  return Ok;
}

GpStatus GdipGetPenFillType(GpPen* pen, GpPenType* type) {
  if (!pen || !type) return InvalidParameter;
  *type = PenTypeSolidColor;
  return Ok;
}

GpStatus GdipSetPenLineJoin(GpPen* pen, GpLineJoin join) {
  if (!pen || join < LineJoinMiter || join > LineJoinMiterClipped) return InvalidParameter;
  pen->join = join;
  return Ok;
}

GpStatus GdipGetPenLineJoin(GpPen* pen, GpLineJoin* join) {
  if (!pen || !join) return InvalidParameter;
  *join = pen->join;
  return Ok;
}

namespace {
// LineCapRoundAnchor lies outside the run from flat to triangle, so it is tested by itself.
// LineCapCustom is refused: a custom cap needs its object, which only the custom cap setters take.
bool KnownCap(GpLineCap cap) { return (cap >= LineCapFlat && cap <= LineCapTriangle) || cap == LineCapRoundAnchor; }
}  // namespace

GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap cap) {
  if (!pen || !KnownCap(cap)) return InvalidParameter;
  pen->startCap = cap;
  // Without this the getter would go on reporting LineCapCustom, and the new plain cap would stay
  // hidden.
  pen->customStart.reset();
  return Ok;
}

GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap cap) {
  if (!pen || !KnownCap(cap)) return InvalidParameter;
  pen->endCap = cap;
  pen->customEnd.reset();
  return Ok;
}

GpStatus GdipGetPenStartCap(GpPen* pen, GpLineCap* cap) {
  if (!pen || !cap) return InvalidParameter;
  *cap = pen->customStart ? LineCapCustom : pen->startCap;
  return Ok;
}

GpStatus GdipGetPenEndCap(GpPen* pen, GpLineCap* cap) {
  if (!pen || !cap) return InvalidParameter;
  *cap = pen->customEnd ? LineCapCustom : pen->endCap;
  return Ok;
}

GpStatus GdipSetPenLineCap197819(GpPen* pen, GpLineCap start, GpLineCap end, GpDashCap dash) {
  if (!pen || !KnownCap(start) || !KnownCap(end)) return InvalidParameter;
  if (dash != DashCapFlat && dash != DashCapRound && dash != DashCapTriangle) return InvalidParameter;
  pen->startCap = start;
  pen->endCap = end;
  pen->dashCap = dash;
  pen->customStart.reset();
  pen->customEnd.reset();
  return Ok;
}

GpStatus GdipSetPenDashStyle(GpPen* pen, GpDashStyle style) {
  if (!pen || style < DashStyleSolid || style > DashStyleDashDotDot) return InvalidParameter;
  pen->dash = style;
  return Ok;
}

GpStatus GdipGetPenDashStyle(GpPen* pen, GpDashStyle* style) {
  if (!pen || !style) return InvalidParameter;
  *style = pen->dash;
  return Ok;
}

GpStatus GdipSetPenMode(GpPen* pen, GpPenAlignment alignment) {
  if (!pen || (alignment != PenAlignmentCenter && alignment != PenAlignmentInset)) return InvalidParameter;
  pen->alignment = alignment;
  return Ok;
}

GpStatus GdipGetPenMode(GpPen* pen, GpPenAlignment* alignment) {
  if (!pen || !alignment) return InvalidParameter;
  *alignment = pen->alignment;
  return Ok;
}

// Positions across the pen from 0 to 1, ascending, in pairs: each pair is a band painted.
GpStatus GdipSetPenCompoundArray(GpPen* pen, const REAL* positions, INT count) {
  // Bands need a start and an end, so 3 positions are refused, as is an empty array.
  if (!pen || !positions || count < 2 || count % 2 != 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i) {
    if (!(positions[i] >= 0 && positions[i] <= 1)) return InvalidParameter;
    // Equal neighbours pass: 0, 0.3, 0.3, 1 is accepted, while 0, 0.6, 0.4, 1 fails at the third
    // position.
    if (i > 0 && positions[i] < positions[i - 1]) return InvalidParameter;
  }
  pen->compound.assign(positions, positions + count);
  return Ok;
}

GpStatus GdipGetPenCompoundCount(GpPen* pen, INT* count) {
  if (!pen || !count) return InvalidParameter;
  *count = static_cast<INT>(pen->compound.size());
  return Ok;
}

GpStatus GdipSetPenCustomStartCap(GpPen* pen, GpCustomLineCap* cap) {
  if (!pen || !cap) return InvalidParameter;
  // The pen keeps its own copy, independent of the caller's cap object. startCap stays as it was,
  // merely overridden.
  pen->customStart = std::make_shared<GpCustomLineCap>(*cap);
  return Ok;
}

GpStatus GdipSetPenCustomEndCap(GpPen* pen, GpCustomLineCap* cap) {
  if (!pen || !cap) return InvalidParameter;
  pen->customEnd = std::make_shared<GpCustomLineCap>(*cap);
  return Ok;
}
