#pragma once
// FChartAirspace: the current chart's airspace as a part the chart manager holds: read from the
// chart's "AirspaceLayer" file at each selection (its unsaved changes offered for saving
// first), and the airspace commands (import, select, revert). Null while the chart has no
// airspace file, or its file failed to load. The flights' document that makes it is handed in:
// an airspace read is prepared for its current flight.
#include <memory>

#include "charts/chart_contents.h"

class FAirspace;
class CFlight;
class FChartManager;
class FFlightDocument;
class FFlightChartManager;
class FReportSink;
class FWorkProgress;

class FChartAirspace : public FChartContents {
 public:
  // Flights may be null: the airspace is then prepared for no flight.
  FChartAirspace(FChartManager& manager, const FFlightDocument* flights);
  ~FChartAirspace() override;

  void QuerySaveChanges() override;
  int Load() override { return LoadAirspace(); }
  // The airspace of the chart's "AirspaceLayer" file in place of the one held (whose unsaved
  // changes are logged as discarded), kept only when the reload succeeded with a file; the
  // reload's result.
  int LoadAirspace();
  // The chart menu's commands.
  void ImportAirspace(FReportSink& sink, FWorkProgress& progress);
  void SelectAirspaceFile();
  void RevertAirspace();

  FAirspace* GetChartAirspace() const { return airspace_.get(); }
  // The manager's part and its airspace; null without either.
  static FChartAirspace* Of(const FFlightChartManager* manager);
  static FAirspace* AirspaceOf(const FFlightChartManager* manager);

 private:
  CFlight* CurrentFlight() const;

  FChartManager& manager_;
  const FFlightDocument* flights_;
  std::unique_ptr<FAirspace> airspace_;
};
