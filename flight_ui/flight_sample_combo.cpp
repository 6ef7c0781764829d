/*
 * Draws the samples of a flight style as small maps. DrawValues reads colours, widths, offset and
 * symbol code from the style string, and GetMapSample wraps them in two callbacks, one making the
 * layer and one setting the context's look, which DrawMapSample is given with the cell.
 */
#include "flight_ui/flight_sample_combo.h"

#include "flight_ui/flight_sample_layer.h"
#include "graphics/oro_context.h"
#include "map/layer_profile.h"
#include "map/map_bitmap.h"
#include "map/map_sample.h"
#include "map/string_ids.h"

namespace {

constexpr COLORREF kSampleFill = 0xFFFFFF;

}  // namespace

FFlightSymbolStyles::FFlightSymbolStyles() : FDWORDList(TRUE) {
  for (const DWORD code : {16u, 32u, 48u}) AddValue(code);
}

void FFlightSampleCombo::SetSampleValues(const CString& style, const CString&) {
  // The second string is dropped and an empty one handed to the base class.
  FVectorSampleCombo::SetSampleValues(style, CString());
}

FMapSample FFlightSampleCombo::GetMapSample(COLORREF pen, int penWidth, COLORREF second, int secondWidth, int third,
                                            int symbolCode) {
  FMapSample kind;
  kind.metresPerPixel = kMetresPerPixel;
  kind.site = "FliSmplCmbo:DrwSmpl:E001";
  kind.reportNameId = kIdsTrackSample;
  kind.makeLayer = [pen](ROroBitmap& bitmap, const FRect&) -> ROroLayer* {
    return new FFlightSampleLayer(bitmap.GetTransform(), pen);
  };
  // The values are captured by copy, because the callback is returned and outlives this method's
  // parameters.
  kind.pushLook = [=](ROroContext& context) {
    context.PushColours(pen, second, 0, kSampleFill);
    context.PushWidths(penWidth, secondWidth);
    // One value serves both directions: 3 shifts by (3, 3).
    context.PushOffset(FPoint(third, third), kOffsetFlags);
    context.PushSymbolId(symbolCode);
  };
  return kind;
}

void FFlightSampleCombo::DrawSample(CDC* dc, const FRect& sample, COLORREF pen, int penWidth, COLORREF second,
                                    int secondWidth, int third, int symbolCode) const {
  DrawMapSample(dc, sample, GetMapSample(pen, penWidth, second, secondWidth, third, symbolCode));
}

void FFlightSampleCombo::DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString&) const {
  // Entry 1 of the style is the pen and entry 0 the second line, so the order here is reversed.
  DrawSample(dc, sample, FLayerProfile::GetColour(style, 1), FLayerProfile::GetLineValue(style, 1),
             FLayerProfile::GetColour(style, 0), FLayerProfile::GetLineValue(style, 0),
             FLayerProfile::GetLineValue(style, 2), FLayerProfile::GetStyleCode(style));
}
