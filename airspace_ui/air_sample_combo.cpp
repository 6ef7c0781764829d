/*
 * Draws a combo item as a small map sample of the airspace layer. DrawValues takes the colours,
 * line values and style code out of the profile string, DrawSample passes them on, and
 * GetMapSample packs them with the scale and the layer maker into the FMapSample that
 * DrawMapSample works from.
 */
#include "airspace_ui/air_sample_combo.h"

#include "airspace_ui/airspace_sample_layer.h"
#include "graphics/oro_context.h"
#include "map/layer_profile.h"
#include "map/map_bitmap.h"
#include "map/map_sample.h"
#include "map/string_ids.h"

namespace {

constexpr COLORREF kAirspaceFill = 0xF0CAA6;

}  // namespace

FMapSample FAirSampleCombo::GetMapSample(COLORREF second, int lineSecond, COLORREF first, int lineFirst, int shading,
                                         const CString& filter) {
  FMapSample kind;
  kind.metresPerPixel = kMetresPerPixel;
  kind.site = "AirSmplCmbo:DrwSmpl:E001";
  kind.reportNameId = kIdsAirspaceSample;
  kind.makeLayer = [](ROroBitmap& bitmap, const FRect&) -> ROroLayer* {
    return new FAirspaceSampleLayer(bitmap.GetTransform());
  };
  // Captured by value, because the function leaves with the returned sample and references to the
  // parameters would dangle by then.
  kind.pushLook = [=](ROroContext& context) {
    context.PushColours(second, first, second, kAirspaceFill);
    context.PushWidths(lineSecond, lineFirst);
    context.PushStyleFlags(static_cast<DWORD>(shading));
    context.PushLabelFields(filter);
  };
  return kind;
}

void FAirSampleCombo::DrawSample(CDC* dc, const FRect& sample, COLORREF second, int lineSecond, COLORREF first,
                                 int lineFirst, int shading, const CString& filter) const {
  DrawMapSample(dc, sample, GetMapSample(second, lineSecond, first, lineFirst, shading, filter));
}

void FAirSampleCombo::DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const {
  // Element 1 fills the second colour and width, element 0 the first; the order must match
  // DrawSample's parameters.
  DrawSample(dc, sample, FLayerProfile::GetColour(style, 1), FLayerProfile::GetLineValue(style, 1),
             FLayerProfile::GetColour(style, 0), FLayerProfile::GetLineValue(style, 0), FLayerProfile::GetStyleCode(style),
             filter);
}
