// The flight layer's part in the thermals: their boxes inspected and forgotten, and the map
// taken to a thermal. Here, beside the thermal features, as the flight folder stands below them.
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_feature.h"
#include "analysis/thermal_result.h"
#include "flight_ui/active_flight_document.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "flight_ui/flight_feature.h"
#include "flight_ui/flight_layer.h"
#include "map/oro_window.h"
#include "messages/private_messages.h"
#include "platform/mfc/wnd.h"

namespace {

// Whether the flight's thermal analyses hold the result.
BOOL AnalysesHold(const CFlight* flight, const FThermalResult* result) {
  const FThermalAnalysesList* analyses = flight ? flight->GetThermalAnalysesList() : nullptr;
  for (int i = 0; analyses && i < static_cast<int>(analyses->GetCount()); ++i) {
    const auto* analysis = static_cast<const FThermalAnalysis*>(analyses->GetAtOrNull(i));
    for (int r = 0; analysis && r < analysis->GetResultCount(); ++r)
      if (analysis->GetResult(r) == result) return TRUE;
  }
  return FALSE;
}

}  // namespace

void FFlightLayer::InspectThermal(ROroContext* context, ROroFeature* feature) {
  // Likewise a box posted before a rebuild: only one the flight features still hold is read.
  auto* box = dynamic_cast<FThermalFeature*>(GetFeatures().FindInTrees(feature, TRUE));
  if (!box) return;
  SelectFeature(context, box, TRUE);
  if (CWnd* open = GetLayerWindow(kLayerThermals)) {
    Post(open, WM_INSPECT_FEATURE, 0, box);
  } else if (box->GetResult() && box->GetResult()->IsInspectable()) {
    if (FFlightDocument* document = GetFlightDocument()) document->InspectThermal(const_cast<FThermalResult*>(box->GetResult()));
  }
}

void FFlightLayer::ForgetThermalBoxes() {
  std::vector<ROroFeature*> boxes;
  ForEachFeature(GetSelection(), [&](ROroFeature* feature) {
    if (dynamic_cast<FThermalFeature*>(feature)) boxes.push_back(feature);
  });
  for (ROroFeature* box : boxes) ToggleSelection(box);
  // Only boxes are ever highlighted on this layer.
  SetHighlight(nullptr);
}

BOOL FFlightLayer::GoToThermal(const FThermalResult* result) {
  ROroWindow* window = GetWindow();
  if (!result || !window) return FALSE;
  CFlight* flight = nullptr;
  ForEachFlightFeature([&](FFlightFeature* feature) {
    if (!flight && AnalysesHold(feature->GetFlight(), result)) flight = feature->GetFlight();
  });
  const FGridPoint position = result->GetPosition();
  if (!flight || position.IsUndefined()) return FALSE;
  const FFixCursor start(flight, static_cast<LONG>(result->GetRange().GetLow()));
  if (IsReplayActivity() && !start.IsUnpositioned())
    GetFlightDocument()->SetReplayTime(start.GetTime());
  window->ZoomPoint(FDecPoint(position), 2, 0);
  return TRUE;
}

BOOL FFlightLayer::CentreOnObject(const FObject* object) {
  return GoToThermal(dynamic_cast<const FThermalResult*>(object));
}
