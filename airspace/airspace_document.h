#pragma once
// FAirspaceDocument: what the airspace, its readers and writers and the NOTAMs ask of the
// program's document: the current chart's airspace and the chart manager that keeps the chart's
// profile and settings. The program's document serves it; they find it as the application's
// active document.
class FAirspace;
class FChartManager;
class FFlightChartManager;

class FAirspaceDocument {
 public:
  virtual ~FAirspaceDocument() = default;
  // Null without the chart manager or the chart's airspace.
  virtual FAirspace* GetChartAirspace() const = 0;
  // Null before the chart manager is made.
  virtual FFlightChartManager* GetChartManager() const = 0;
};

// The application's active document as the airspace sees it; none without one.
FAirspaceDocument* GetAirspaceDocument();
// Its chart manager; null without the document or the manager.
FChartManager* CurrentChartManager();
