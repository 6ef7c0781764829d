/*
 * Builds map features for the thermals of a flight's analysis and answers drawing, hit testing and
 * lookup for them. The children are built on construction and again when an analysis is shown, and
 * are dropped when the thermals go. Shading and hit testing both pass through IsVisible first, so
 * hidden thermals can be neither shaded nor picked.
 */
#include "analysis/thermals_track_feature.h"

#include "analysis/thermal_analysis.h"
#include "analysis/thermal_feature.h"
#include "analysis/thermal_result.h"
#include "flight/flight.h"
#include "flight_ui/flight_feature.h"
#include "foundation/range_list.h"
#include "graphics/oro_context.h"
#include "map/oro_layer.h"
#include "map/string_ids.h"
#include "messages/update_hints.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"

namespace {

constexpr int kMapToolProcess = 1;

}  // namespace

ROroFeature* MakeThermalsTrackFeature(ROroLayer* layer, FFlightFeature* flightFeature) {
  return new FThermalsTrackFeature(layer, flightFeature);
}

FThermalsTrackFeature::FThermalsTrackFeature(ROroLayer* layer, FFlightFeature* flightFeature)
    : FTrackFeature(layer, flightFeature) {
  // The base constructor has to run first: the build reads the layer and the flight feature it was
  // given.
  BuildThermalFeatures();
}

void FThermalsTrackFeature::BuildThermalFeatures() {
  // Clearing comes before the checks, so a flight that has lost its analysis ends with no
  // children, not with old ones.
  children_.RemoveAll();
  FFlightFeature* flightFeature = GetFlightFeature();
  CFlight* flight = GetFlight();
  if (!flightFeature || !flight || !flight->GetThermalAnalysesList()) return;
  const auto* analysis = dynamic_cast<const FThermalAnalysis*>(flight->GetThermalAnalysesList()->GetHeadOrNull());
  if (!analysis) return;
  FIndexRangeList track;
  flightFeature->CollectRanges(track);
  for (int i = 0; i < analysis->GetResultCount(); ++i) {
    const FThermalResult* result = analysis->GetResult(i);
    if (!result || !result->IsInspectable() || result->GetIndexRange().IsEmpty()) continue;
    const FIndexRange& range = result->GetIndexRange();
    BOOL onTrack = FALSE;
    // Two ranges overlap when each starts no later than the other ends: track 10-20 takes in a
    // result at 20-30 but not one at 21-30. The loop stops at the first match, so a result gets
    // one feature however many track ranges it touches.
    for (int k = 0; k < track.GetCount() && !onTrack; ++k)
      onTrack = track.GetPairAt(k)->GetLow() <= range.GetHigh() && range.GetLow() <= track.GetPairAt(k)->GetHigh();
    if (onTrack) children_.Append(new FThermalFeature(layer_, flightFeature, result));
  }
}

BOOL FThermalsTrackFeature::IsVisible(ROroContext* context) const {
  if (!context || !layer_ || layer_->IsHidden(kIdsThermalsLayer)) return FALSE;
  const FShellDocument* document = GetShellDocument();
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  // With no shell document or process manager there is no tool to ask about, and the check is
  // passed over.
  if (processes && processes->GetProcessKind() == kMapToolProcess) return FALSE;
  return context->GetPixelSizeClass() != 0;
}

int FThermalsTrackFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  return IsVisible(context) ? ROroFeature::DrawShading(context, pixels) : 0;
}

ROroFeature* FThermalsTrackFeature::FindFeatureOfResult(const FThermalResult* result) {
  ROroFeature* found = nullptr;
  ForEachFeature(children_, [&](ROroFeature* child) {
    const auto* thermal = dynamic_cast<FThermalFeature*>(child);
    // The walk visits the remaining children after a match, so the test on found keeps the first
    // one. Results are matched by pointer, not by content.
    if (!found && thermal && thermal->GetResult() == result) found = child;
  });
  return found;
}

FThermalFeature* FThermalsTrackFeature::HitTest(ROroContext* context, LONG& best, const FPoint& pixel) {
  FThermalFeature* hit = nullptr;
  if (!IsVisible(context)) return hit;
  ForEachFeature(children_, [&](ROroFeature* child) {
    auto* thermal = dynamic_cast<FThermalFeature*>(child);
    if (!thermal || !thermal->IsVisible(context)) return;
    const LONG distance = thermal->HitDistance(pixel);
    // A negative distance is a miss and a negative best means nothing found yet. With best at 5, a
    // child at 5 leaves the earlier hit in place and one at 4 replaces it.
    if (distance >= 0 && (best < 0 || distance < best)) {
      best = distance;
      hit = thermal;
    }
  });
  return hit;
}

ROroFeature* FThermalsTrackFeature::FeatureAt(ROroContext* context, const FPoint& pixel) {
  // Starting at -1 lets a hit at any distance count; a caller of HitTest can pass its own best to
  // compare with other features.
  LONG best = -1;
  return HitTest(context, best, pixel);
}

void FThermalsTrackFeature::OnThermalsChanged(ROroContext* context, LPARAM hint) {
  if (hint != kHintAnalysisShown) return;
  BuildThermalFeatures();
  // The children have just been created, so they are scaled to the current view here; without a
  // context that step is left out.
  if (context) ScaleFeature(context, context->GetGridRect());
}

void FThermalsTrackFeature::OnThermalsHint(LPARAM hint) {
  // The children refer to results of the analysis, so they are removed along with it.
  if (hint == kHintThermalsGone) children_.RemoveAll();
}
