/*
 * Loads the flight charts from the definitions, keeps one of them current and picks the one that
 * suits a flight. Load fills the chart list and then selects the saved chart or the default one.
 * Both Load and SelectChartForFlight change charts through Select, which also saves the choice,
 * reloads the airspace and waypoints and tells the views. SetContents must therefore come before
 * Load if the first selection is to load those contents.
 */
#include "charts/flight_chart_manager.h"

#include <algorithm>
#include <new>

#include "charts/chart_display.h"
#include "geo/charted_flight.h"
#include "charts/flight_chart.h"
#include "charts/string_ids.h"
#include "foundation/csv_list.h"
#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/mfc/document.h"
#include "platform/sys/paths.h"
#include "ui/path_prompts.h"

namespace {

FStringOption SelectionOption() { return FStringOption("CHART", "Selection", CString()); }

void WriteLog(const CString& text) {
  if (FApplication* app = GetApplication()) app->WriteLog(text, 0, FALSE);
}

// The part of the flight's rectangle that lies on the chart's, in square degrees over the
// flight's; 0 when either has no area.
double ShareOf(const FGeoRect& flight, const FGeoRect& chart) {
  // The first corner is the north-west one and the second the south-east. A flight over longitudes
  // 10 to 12 and latitudes 46 to 47 has area 2; a chart over 11 to 15 and 40 to 50 overlaps it by
  // 1 * 1, a share of 0.5.
  if (chart.IsUndefined()) return 0;
  const double flightArea = flight.GetWidth() * flight.GetHeight();
  const double width = std::min(flight.GetSecondCorner().GetLongitude(), chart.GetSecondCorner().GetLongitude()) -
                       std::max(flight.GetFirstCorner().GetLongitude(), chart.GetFirstCorner().GetLongitude());
  const double height = std::min(flight.GetFirstCorner().GetLatitude(), chart.GetFirstCorner().GetLatitude()) -
                        std::max(flight.GetSecondCorner().GetLatitude(), chart.GetSecondCorner().GetLatitude());
  // Each side is clamped before multiplying, because two negative sides, of rectangles apart in
  // both directions, would give a positive area.
  const double overlap = std::max(width, 0.0) * std::max(height, 0.0);
  return flightArea > 0 && overlap > 0 ? overlap / flightArea : 0;
}

}  // namespace

FFlightChartManager::FFlightChartManager(const CString& definitionsPath)
    : FChartManager(definitionsPath, PathCombine(platform::GetProgramFolder(), "Charts"), CString()) {}

FFlightChartManager::~FFlightChartManager() = default;

BOOL FFlightChartManager::Load() {
  if (!ReadDefinitions("FliChrtMgr:Load:E001")) return FALSE;
  FStringList names;
  chartProfile_->GetSectionNames(names);
  for (int i = 0; i < static_cast<int>(names.GetCount()); ++i) {
    const CString name = names.GetAt(i);
    std::unique_ptr<FFlightChart> chart(new (std::nothrow) FFlightChart(this, name));
    if (!chart) {
      ReportMemory("FliChrtMgr:Load:E002", name);
      return FALSE;
    }
    // A section whose definition is invalid is left out of the list, and loading goes on with the
    // next.
    if (chart->SetDefinition(chartProfile_->GetString(name, "Definition", CString()),
                             chartProfile_->GetString(name, "Select", CString())))
      chartList_.Append(std::move(chart));
  }
  const CString defaultName = StrLoad(kIdsDefaultChart);
  // The default chart is made only when the definitions hold none of that name, so a section can
  // replace it.
  if (!chartList_.FindChart(defaultName, TRUE)) {
    std::unique_ptr<FFlightChart> chart(new (std::nothrow) FFlightChart(this, defaultName));
    if (!chart) {
      ReportMemory("FliChrtMgr:Load:E003", defaultName);
      return FALSE;
    }
    if (chart->MakeDefaultDefinition()) chartList_.Append(std::move(chart));
  }
  BOOL result = Select(SelectionOption().GetValue(), TRUE);
  // An empty saved name makes Select return TRUE without selecting, and a saved chart may be gone;
  // so the test is on the current chart, not on the result.
  if (!chartList_.GetCurrent()) result = Select(defaultName, TRUE);
  WriteLog(StrLoad(kIdsChartsLoaded));
  return result;
}

BOOL FFlightChartManager::Select(const CString& name, BOOL withContents) {
  if (name.IsEmpty()) return TRUE;
  // Choosing the current chart again does nothing: the contents are not reloaded and the views not
  // told.
  if (chartList_.GetCurrent() && chartList_.GetCurrentName() == name) return TRUE;
  // Has to run while the old chart is still current, before its airspace is replaced by
  // LoadAirspace.
  if (airspace_) airspace_->QuerySaveChanges();
  WriteLog(FMessage::WithArgument(kIdsSelectingChart, name).GetText());
  if (!FChartManager::Select(name, withContents) || !chartList_.GetCurrent()) {
    // The views are told on failure too, as the current chart may have changed.
    UpdateViews(kHintChartChanged);
    return FALSE;
  }
  // Saved only after success, so a failed choice does not replace the name that the next Load will
  // try.
  SelectionOption().SetValue(name);
  // Both loads run before their results are combined, so a failure of the airspace does not keep
  // the waypoints from loading.
  const int airspace = LoadAirspace();
  const int waypoints = LoadWaypoints();
  if (FChartDisplay* display = ActiveChartDisplay()) display->RefreshTitle();
  UpdateViews(kHintChartChanged);
  // Only the lowest bit counts: airspace 3 with waypoints 1 gives 1, airspace 2 gives 0.
  return (airspace & 1) & waypoints;
}

BOOL FFlightChartManager::SelectChartForFlight(FChartedFlight* flight) {
  if (!flight) return 0;
  const FGeoRect area = flight->GetBoundingGeoRect();
  if (area.IsUndefined()) {
    ReportCorrupt("FliChrtMgr:Sel2:E001", flight->Describe(), nullptr);
    return 0;
  }
  const FGeoPoint takeOff = flight->GetTakeOffPosition();
  const FChart* best = nullptr;
  double bestShare = 0;
  for (int i = 0; i < chartList_.GetCount(); ++i) {
    auto* chart = static_cast<FFlightChart*>(chartList_.GetAt(i));
    // The default chart is no candidate here; it is the fallback when no other chart fits.
    if (chart->IsDefault() || !chart->DoesProjectFlight(flight)) continue;
    const FGeoRect chartArea = chart->GetGeoRect();
    // A chart that holds the take-off in its selection and both corners of the flight ends the
    // search, so among several such charts the first in the list wins.
    if (chart->ContainsPoint(takeOff) && chartArea.Contains(area.GetFirstCorner()) &&
        chartArea.Contains(area.GetSecondCorner())) {
      best = chart;
      break;
    }
    // A flight without area has a share of 0 on every chart, so its centre decides instead.
    if (area.IsEmpty() && chartArea.Contains(area.GetCentre())) {
      best = chart;
      break;
    }
    const double share = ShareOf(area, chartArea);
    if (share > bestShare) {
      bestShare = share;
      // The best share is raised even below the least one, but the chart is taken only from the
      // least share upwards. With shares below, above and further above it, the last is chosen.
      if (share >= kLeastShare) best = chart;
    }
  }
  Select(best ? best->GetName() : StrLoad(kIdsDefaultChart), TRUE);
  // 1 means that the flight could be judged, not that Select succeeded.
  return 1;
}

// Contents that were not set count as loaded, so they do not make Select fail.
int FFlightChartManager::LoadWaypoints() { return waypoints_ ? waypoints_->Load() : 1; }

int FFlightChartManager::LoadAirspace() { return airspace_ ? airspace_->Load() : 1; }

void FFlightChartManager::SetContents(std::unique_ptr<FChartContents> airspace, std::unique_ptr<FChartContents> waypoints) {
  airspace_ = std::move(airspace);
  waypoints_ = std::move(waypoints);
}

FFlightChart* FFlightChartManager::GetCurrentFlightChart() const {
  // The cast is unchecked: it relies on the list holding only FFlightChart objects, the type Load
  // appends.
  return static_cast<FFlightChart*>(chartList_.GetCurrent());
}

void FFlightChartManager::UpdateViews(LPARAM hint) const {
  // Only a document that shows charts has views to tell.
  FApplication* app = GetApplication();
  CDocument* document = app ? app->GetActiveDocument() : nullptr;
  // The cast of a null document gives null, so a missing application or document ends here too.
  if (dynamic_cast<FChartDisplay*>(document)) document->UpdateAllViews(nullptr, hint, nullptr);
}
