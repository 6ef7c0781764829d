/*
 * Turns a stored task style into a drawn combo item. DrawValues reads the colours and widths from
 * the style, DrawSample adds the sample's height, and GetMapSample packs the scale, a layer
 * factory and the look into one FMapSample for DrawMapSample to use.
 */
#include "tasks_ui/task_sample_combo.h"

#include "foundation/colour.h"
#include "foundation/string_option.h"
#include "graphics/oro_context.h"
#include "map/layer_profile.h"
#include "map/map_bitmap.h"
#include "map/map_sample.h"
#include "map/string_ids.h"
#include "tasks_ui/task_sample_layer.h"

namespace {

constexpr BYTE kZoneBrightness = 224;

}  // namespace

// The zone's diameter is spread over the height: a radius of 5000 and 20 pixels give 2 * 5000 / 20
// = 500 metres per pixel. A height of 0 gets a fixed scale, which avoids the division.
double FTaskSampleCombo::GetMetresPerPixel(LONG sampleHeight) {
  if (sampleHeight == 0) return 1000000.0;
  return 2.0 * FDecimalOption("TASK,TurnPointRadius,5000.0").GetValue() / static_cast<double>(sampleHeight);
}

FMapSample FTaskSampleCombo::GetMapSample(LONG sampleHeight, COLORREF colourA, int widthA, COLORREF colourB, int widthB,
                                          const CString& filter) {
  FMapSample kind;
  kind.metresPerPixel = GetMetresPerPixel(sampleHeight);
  kind.site = "TskStylCmbo:DrwSmpl:E001";
  kind.reportNameId = kIdsTaskSample;
  const double metresPerPixel = kind.metresPerPixel;
  kind.makeLayer = [metresPerPixel](ROroBitmap&, const FRect& pixels) -> ROroLayer* {
    return new FTaskSampleLayer(pixels, metresPerPixel);
  };
  // The captures are copies, the filter string included, because the FMapSample is returned and
  // used after these parameters are gone.
  kind.pushLook = [=](ROroContext& context) {
    context.PushColours(colourA, colourB, colourA, FColour(colourA, 255).VaryBrightness(kZoneBrightness));
    context.PushWidths(widthA, widthB);
    context.PushLabelFields(filter);
  };
  return kind;
}

void FTaskSampleCombo::DrawSample(CDC* dc, const FRect& sample, COLORREF colourA, int widthA, COLORREF colourB,
                                  int widthB, const CString& filter) const {
  DrawMapSample(dc, sample, GetMapSample(sample.bottom - sample.top, colourA, widthA, colourB, widthB, filter));
}

void FTaskSampleCombo::DrawValues(CDC* dc, const FRect& sample, const CString& style, const CString& filter) const {
  // Element 1 of the style goes in as colour and width A, element 0 as B.
  DrawSample(dc, sample, FLayerProfile::GetColour(style, 1), FLayerProfile::GetLineValue(style, 1),
             FLayerProfile::GetColour(style, 0), FLayerProfile::GetLineValue(style, 0), filter);
}
