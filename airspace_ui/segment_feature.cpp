/*
 * Draws one segment in one of two ways. Draw turns away hidden or out-of-view segments, then
 * either replays the entity's own drawing commands, when there is no chart airspace, or hands over
 * to DrawSegment unless the filter suppresses it. DrawSegment sets its look by pushing on to the
 * context, and each successful push needs its pop, in reverse order, or the look would leak into
 * later drawing.
 */
#include "airspace_ui/segment_feature.h"

#include "airspace/airspace.h"
#include "airspace/airspace_segment.h"
#include "airspace/cross_section.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"
#include "geo/dec_polyline.h"
#include "graphics/oro_context.h"

namespace {

constexpr int kThinFromStep = 5;
constexpr int kDotted = 2;

}  // namespace

// Compares whole trimmed entries, so "waypoint" does not match "waypoints". Without a context the
// answer is FALSE.
BOOL FilterHolds(const ROroContext* context, const char* word) {
  if (!context) return FALSE;
  FStringList words;
  words.SplitNested(context->GetLabelFields(), TRUE, TRUE);
  for (POSITION pos = words.GetHeadPosition(); pos;) {
    CString entry = words.GetNext(pos);
    entry.Trim();
    if (entry == word) return TRUE;
  }
  return FALSE;
}

FSegmentFeature::FSegmentFeature(ROroLayer* layer, FDrawingEntity* segment) : FDrawingFeature(layer, segment) {}

void FSegmentFeature::Draw(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context || !GetEntity() || !IsInView(context) || IsHidden()) return;
  if (!FAirspace::GetChartAirspace()) {
    DrawCommands(context, &GetEntity()->GetCommands(), 1);
    return;
  }
  if (FilterHolds(context, "waypoints")) return;
  DrawSegment(context);
}

void FSegmentFeature::DrawSegment(ROroContext* context) {
  // Repeats the checks because this method can be called directly; the filter is tested only in
  // Draw.
  if (!context || !IsInView(context) || !FAirspace::GetChartAirspace()) return;
  // Widths are 2 over 6 below step 5, and 1 over 5 from there on.
  const LONG width = context->GetScaleStep(0) < kThinFromStep ? 2 : 1;
  context->PushColours(RGB(255, 255, 255), RGB(96, 96, 228), RGB(0, 0, 0), RGB(255, 255, 255));
  context->PushWidths(width, width + 4);
  context->PushAlphas(255, 108);
  context->PushStyles(1, 0);
  DrawLines(context, nullptr);
  context->PopStyles();
  context->PopAlphas();
  context->PopWidths();
  context->PopColours();
  auto* segment = dynamic_cast<FAirspaceSegment*>(GetEntity());
  if (!segment) return;
  // A failed push returns without a pop, as nothing was pushed.
  if (!context->PushPens(RGB(255, 0, 255), RGB(128, 0, 128), RGB(0, 0, 0), kDotted, kDotted, 1)) return;
  for (POSITION pos = segment->GetCrossSections().GetHeadPosition(); pos;) {
    const auto* section = dynamic_cast<const FCrossSection*>(FPointerList::ElementAt(segment->GetCrossSections().GetNext(pos)));
    if (!section) continue;
    context->DrawPolyline(FDecPolyline(section->GetLeftEnd(), section->GetCentre(), section->GetRightEnd()), 1, 1);
  }
  context->PopPens();
}
