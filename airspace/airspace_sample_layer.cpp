/*
 * Paints a sample zone with plain filled rectangles, scaled to the rectangle it is given. Each
 * drawing call first reads the look from the context, then paints from the back forwards: fill,
 * outer line, border, waypoint. A colour of -1 leaves its part out. The look stays in the layer
 * for GetLook.
 */
#include "airspace/airspace_sample_layer.h"

#include <algorithm>

#include "airspace/airspace.h"
#include "map/oro_context.h"
#include "platform/gdi/cdc.h"

// The transform is borrowed: the layer keeps the pointer and doesn't delete it.
FAirspaceSampleLayer::FAirspaceSampleLayer(const ROroTransform* transform)
    : ROroLayer(nullptr, FAirspace::kLayerNameId, 0), transform_(transform) {}

int FAirspaceSampleLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  if (!context) return 0;
  // Read before the device context is tested, so GetLook is up to date even when nothing can be
  // drawn.
  look_ = FSampleLook::Read(*context);
  CDC* dc = context->GetDC();
  if (!dc || !transform_) return 0;
  // The zone's border runs through the middle of the sample; the outer line lies outside it.
  const LONG w = pixels.right - pixels.left;
  const LONG h = pixels.bottom - pixels.top;
  // A quarter is left free on each side: 80 by 40 pixels at the origin give a zone from (20, 10)
  // to (60, 30).
  const FRect zone(pixels.left + w / 4, pixels.top + h / 4, pixels.right - w / 4, pixels.bottom - h / 4);
  if (look_.style == 1 && look_.fill != static_cast<COLORREF>(-1)) dc->FillSolidRect(&zone, look_.fill);
  const LONG outer = std::max<LONG>(look_.secondWidth, 0);
  // The border is at least one pixel wide, while an outer width of zero or less means no outer
  // line.
  const LONG inner = std::max<LONG>(look_.width, 1);
  if (outer > 0 && look_.second != static_cast<COLORREF>(-1)) {
    // With outer 3 that zone gets a band from (17, 7) to (63, 33). The top and bottom strips take
    // the corners, the side strips only the zone's height.
    const FRect band(zone.left - outer, zone.top - outer, zone.right + outer, zone.bottom + outer);
    dc->FillSolidRect(band.left, band.top, band.right - band.left, outer, look_.second);
    dc->FillSolidRect(band.left, zone.bottom, band.right - band.left, outer, look_.second);
    dc->FillSolidRect(band.left, zone.top, outer, zone.bottom - zone.top, look_.second);
    dc->FillSolidRect(zone.right, zone.top, outer, zone.bottom - zone.top, look_.second);
  }
  if (look_.pen != static_cast<COLORREF>(-1)) {
    dc->FillSolidRect(zone.left, zone.top, zone.right - zone.left, inner, look_.pen);
    dc->FillSolidRect(zone.left, zone.bottom - inner, zone.right - zone.left, inner, look_.pen);
    dc->FillSolidRect(zone.left, zone.top, inner, zone.bottom - zone.top, look_.pen);
    dc->FillSolidRect(zone.right - inner, zone.top, inner, zone.bottom - zone.top, look_.pen);
  }
  // A waypoint inside the zone when the filter shows them.
  if (look_.Shows("waypoints") && look_.text != static_cast<COLORREF>(-1)) {
    const FPoint centre((zone.left + zone.right) / 2, (zone.top + zone.bottom) / 2);
    dc->FillSolidRect(centre.x - 2, centre.y - 2, 5, 5, look_.text);
  }
  return 1;
}
