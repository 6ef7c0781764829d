#pragma once
// FFlightAnalyses: the analyses computed for one flight, held beside it: its summary, task
// performances (the head is the current one), thermal analyses, track analysis, engine noise
// and airspace transits. Made with the flight and freed with it; the flight reaches them only
// through FFlightAnalysesSlot, callers above through AnalysesOf.
#include <memory>

#include "flight/flight_analyses_slot.h"

class FContainer;

class FFlightAnalyses : public FFlightAnalysesSlot {
 public:
  // The parts that cannot be made are reported as the flight's (Fli:Cstr:E001 to E003).
  explicit FFlightAnalyses(CFlight& flight);
  FFlightAnalyses(const FFlightAnalyses&) = delete;
  FFlightAnalyses& operator=(const FFlightAnalyses&) = delete;
  ~FFlightAnalyses() override;

  FFlightSummary* GetSummary() const override { return summary_.get(); }
  FPerformanceList* GetPerformanceList() const override { return performances_.get(); }
  FThermalAnalysesList* GetThermalAnalysesList() const override { return thermalAnalyses_.get(); }
  FTrackAnalysis* GetTrackAnalysis() const override { return trackAnalysis_.get(); }
  void SetTrackAnalysis(std::unique_ptr<FTrackAnalysis>&& analysis) override;
  FEngineNoise* GetEngineNoise() const override { return engineNoise_.get(); }
  FPerformance* GetPerformance() const override;

  LONG GetTakeOffFix() const override;
  LONG GetLandingFix() const override;
  FFlightRange GetFlyingRange() const override;
  FAltitudeRange GetAltitudeRange() const override;
  void SetBounds(const FGridRect& rect, WORD projectionId) override;
  int GetLegOfFix(DWORD fix) const override;
  FDWORDList GetEventFixes() const override;

  bool HasTurnRates() const override;
  FVector* GetWindVector(int rangeOffset) const override;
  double GetTurnRate(int rangeOffset) const override;
  double GetCalculationValue(int rangeOffset, int byteOffset) const override;

  void AppendEngineNoise(int noise) override;
  void DropEngineNoise() override;

  void AnalyseImport(int summaryFlag, FWorkProgress& progress) override;
  void AnalysePerformance(const FTask* task, int argument, FWorkProgress& progress) override;
  void CopyPerformance(int copy) override;
  void ConfirmPerformance() override;
  void ConfirmTaskAnalysis(const FTask* task, int argument, FReportSink& reports, FWorkProgress& progress) override;
  int DoTrackAnalysis(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor,
                      FReportSink& reports, FWorkProgress& progress) override;
  int RunTrackAnalysis(FReportSink& reports, FWorkProgress& progress) override;
  int CalibrateTrackAnalysis(FReportSink& reports, FWorkProgress& progress) override;
  int AnalyseThermals(const FTask* task, FReportSink& reports, FWorkProgress& progress) override;
  void AnalyseHeights() override;
  bool HasStoredPerformance() const override;

  BOOL WriteSummaryBlocks(FFlightFile& file) override;
  BOOL WriteTrailingBlocks(FFlightFile& file) override;
  BOOL ReadBlocks(FFlightFile& file, const FTask* task, FReportSink& reports, FWorkProgress& progress) override;
  void DropStoredAnalyses() override;
  void ForgetFilePositions() override;

  // The airspace transits (airspace/flight_transits.h), kept as their container: this folder
  // stands below the airspace.
  FContainer* GetTransits() const { return transits_.get(); }
  void SetTransits(std::unique_ptr<FContainer> transits);
  std::unique_ptr<FContainer> TakeTransits();

 private:
  CFlight& flight_;
  // Deleted in this order.
  std::unique_ptr<FFlightSummary> summary_;
  std::unique_ptr<FPerformanceList> performances_;
  std::unique_ptr<FThermalAnalysesList> thermalAnalyses_;
  std::unique_ptr<FContainer> transits_;
  std::unique_ptr<FTrackAnalysis> trackAnalysis_;
  std::unique_ptr<FEngineNoise> engineNoise_;
};

// The analyses held beside the flight; null when they could not be made.
FFlightAnalyses* AnalysesOf(const CFlight& flight);
