/*
 * Draws a combo item as a small map of sample waypoints: DrawValues reads two colours from the
 * style, and GetMapSample packs them with the scale, layer factory and look into the FMapSample
 * that DrawMapSample receives.
 */
#include "waypoints_ui/waypoint_sample_combo.h"

#include "foundation/colour.h"
#include "graphics/oro_context.h"
#include "map/layer_profile.h"
#include "map/map_bitmap.h"
#include "map/map_sample.h"
#include "map/string_ids.h"
#include "waypoints_ui/waypoint_layer.h"

namespace {

constexpr BYTE kFillBrightness = 240;

}  // namespace

FMapSample FWptSampleCombo::GetMapSample(COLORREF pen, COLORREF second, const CString& filter) {
  FMapSample kind;
  kind.metresPerPixel = kMetresPerPixel;
  kind.site = "WptSmplCmbo:DrwSmpl:E001";
  kind.reportNameId = kIdsWaypointSample;
  kind.makeLayer = [](ROroBitmap& bitmap, const FRect&) -> ROroLayer* {
    // The layer places its waypoints across the pixels of the bitmap's transform.
    ROroContext placing(nullptr, bitmap.GetTransform());
    // The context is a local that dies on return, so the layer may use the pointer only while its
    // constructor runs.
    return new FWaypointSampleLayer(&placing);
  };
  // Captured by value, since the lambda leaves in the returned sample and outlives this call's
  // arguments.
  kind.pushLook = [=](ROroContext& context) {
    context.PushColours(pen, second, pen, FColour(pen, 255).VaryBrightness(kFillBrightness));
    context.PushLabelFields(filter);
  };
  return kind;
}

void FWptSampleCombo::DrawSample(CDC* dc, const FRect& sample, COLORREF pen, COLORREF second,
                                 const CString& filter) const {
  DrawMapSample(dc, sample, GetMapSample(pen, second, filter));
}

void FWptSampleCombo::DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const {
  DrawSample(dc, sample, FLayerProfile::GetColour(style, 1), FLayerProfile::GetColour(style, 0), filter);
}
