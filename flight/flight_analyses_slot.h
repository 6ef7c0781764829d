#pragma once
// FFlightAnalysesSlot: what a flight asks of the analyses computed for it (its summary, task
// performances, thermal and track analyses and engine noise), which are held
// beside it by FFlightAnalyses in analysis/: the flight reads the take-off, landing and
// altitudes, hands on the engine noise recorded with its fixes, and has the analyses' blocks
// written and read with its file. The analyses' own types are only named here.
#include <memory>

#include "geo/altitude_range.h"
#include "geo/grid_rect.h"
#include "platform/core/types.h"

class CFlight;
class FDWORDList;
class FEngineNoise;
class FFlightFile;
class FFlightRange;
class FFlightSummary;
class FPerformance;
class FPerformanceList;
class FReportSink;
class FTask;
class FThermalAnalysesList;
class FTrackAnalysis;
class FVector;
class FWorkProgress;

class FFlightAnalysesSlot {
 public:
  virtual ~FFlightAnalysesSlot() = default;

  // The parts; null when a part could not be made or is not there.
  virtual FFlightSummary* GetSummary() const = 0;
  virtual FPerformanceList* GetPerformanceList() const = 0;
  virtual FThermalAnalysesList* GetThermalAnalysesList() const = 0;
  virtual FTrackAnalysis* GetTrackAnalysis() const = 0;
  virtual void SetTrackAnalysis(std::unique_ptr<FTrackAnalysis>&& analysis) = 0;
  virtual FEngineNoise* GetEngineNoise() const = 0;
  // The head of the performance list.
  virtual FPerformance* GetPerformance() const = 0;

  // The summary's facts; take-off and landing 0, the ranges empty without a summary.
  virtual LONG GetTakeOffFix() const = 0;
  virtual LONG GetLandingFix() const = 0;
  virtual FFlightRange GetFlyingRange() const = 0;
  virtual FAltitudeRange GetAltitudeRange() const = 0;
  virtual void SetBounds(const FGridRect& rect, WORD projectionId) = 0;
  // The task leg of the current performance that a range ending at the fix ends in: 0 without a
  // performance, -1 after its last achieving fix.
  virtual int GetLegOfFix(DWORD fix) const = 0;
  // The fixes of the current performance's events, the closing ones too; none without one.
  virtual FDWORDList GetEventFixes() const = 0;

  // Whether a track analysis holds turn rates; its values at an offset in the flying range
  // (none without one).
  virtual bool HasTurnRates() const = 0;
  virtual FVector* GetWindVector(int rangeOffset) const = 0;
  virtual double GetTurnRate(int rangeOffset) const = 0;
  virtual double GetCalculationValue(int rangeOffset, int byteOffset) const = 0;

  // The engine noise beside the fixes: one value more, or none at all.
  virtual void AppendEngineNoise(int noise) = 0;
  virtual void DropEngineNoise() = 0;

  // CFlight's analyses (flight.h tells what each does). The track and thermal analyses report
  // into what they are handed.
  virtual void AnalyseImport(int summaryFlag, FWorkProgress& progress) = 0;
  virtual void AnalysePerformance(const FTask* task, int argument, FWorkProgress& progress) = 0;
  virtual void CopyPerformance(int copy) = 0;
  virtual void ConfirmPerformance() = 0;
  virtual void ConfirmTaskAnalysis(const FTask* task, int argument, FReportSink& reports, FWorkProgress& progress) = 0;
  virtual int DoTrackAnalysis(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor,
                              FReportSink& reports, FWorkProgress& progress) = 0;
  virtual int RunTrackAnalysis(FReportSink& reports, FWorkProgress& progress) = 0;
  virtual int CalibrateTrackAnalysis(FReportSink& reports, FWorkProgress& progress) = 0;
  virtual int AnalyseThermals(const FTask* task, FReportSink& reports, FWorkProgress& progress) = 0;
  virtual void AnalyseHeights() = 0;
  // Whether the current performance was read from the flight file.
  virtual bool HasStoredPerformance() const = 0;

  // The flight file. The summary block (with the performance's) goes where the file's summary
  // link points, before the task; the track analysis and engine noise blocks after it.
  virtual BOOL WriteSummaryBlocks(FFlightFile& file) = 0;
  virtual BOOL WriteTrailingBlocks(FFlightFile& file) = 0;
  // Every block the summary, the performance against the task, the engine noise and the track
  // analysis keep; 0 on a failure. The reports the options ask for go into the report file under
  // the progress.
  virtual BOOL ReadBlocks(FFlightFile& file, const FTask* task, FReportSink& reports, FWorkProgress& progress) = 0;
  // The stored analyses dropped and the flying range found anew (the fixes they describe are gone).
  virtual void DropStoredAnalyses() = 0;
  // Every analysis block as written nowhere yet.
  virtual void ForgetFilePositions() = 0;
};

// The analyses of a new flight, made where they are defined (analysis/flight_analyses.cpp).
std::unique_ptr<FFlightAnalysesSlot> MakeFlightAnalyses(CFlight& flight);
