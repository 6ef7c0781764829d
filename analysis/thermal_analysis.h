#pragma once
// FThermalAnalysis: a flight's flying range cut into launch, engine, glide and climb results,
// found once, in the constructor, and kept until it is deleted. A climb is recognised by the
// track's turn rate (criterion 0) or by the climb rate (criterion 1); the periods and
// thresholds come from the "THERMAL ANALYSIS" options.
#include <memory>
#include <vector>

#include "analysis/thermal_result.h"
#include "foundation/object.h"

class CFlight;
class FFixCursor;
class FFlightResultSummary;
class FLegResultSummary;
class FPerformance;
class FReportSink;
class FTask;
class FTaskResultSummary;
class FVector;
class FWorkProgress;

class FThermalAnalysis : public FObject {
 public:
  // The options' faults are reported, the search's steps shown, into what the caller hands in;
  // a stop asked for by the progress leaves no results. With a task of two points or more
  // (the document's current task, handed in) and a performance, the legs are summarised too.
  FThermalAnalysis(CFlight* flight, const FTask* task, FReportSink& reports, FWorkProgress& progress);
  // Tells the active document's views (hint 34) before the results go.
  ~FThermalAnalysis() override;
  FThermalAnalysis(const FThermalAnalysis&) = delete;
  FThermalAnalysis& operator=(const FThermalAnalysis&) = delete;

  CFlight* GetFlight() const { return flight_; }
  int GetCriterion() const { return criterion_; }
  DWORD GetFlags() const { return flags_; }
  int GetResultCount() const { return static_cast<int>(results_.size()); }
  const FThermalResult* GetResult(int i) const;
  // The climbs added up over the flying range; null for an empty range.
  const FFlightResultSummary* GetFlightSummary() const { return flightSummary_.get(); }
  // Over the task from the start to the last point achieved, and per leg (with the stretches
  // before the start and after the last point); none without a performance on a task.
  const FTaskResultSummary* GetTaskSummary() const { return taskSummary_.get(); }
  int GetLegSummaryCount() const { return static_cast<int>(legSummaries_.size()); }
  const FLegResultSummary* GetLegSummary(int i) const;
  // The flight's climbs carry at least 90 s of wind estimates (and the flags ask for wind).
  BOOL HasWind() const;
  // The flight summary's wind; (0, 0) without HasWind.
  FVector GetWind() const;
  // The thermal analysis report, appended to the report file under the progress.
  void WriteReport(FWorkProgress& progress) const;
  // The ground covered between the climbs in metres: the straight distances of the launch and
  // of every glide added up, as the list's distance column shows them off a task.
  double GetDistanceFlown() const;
  // The first result when it is the launch; null otherwise.
  const FThermalResult* GetLaunchResult() const;
  // The latest result whose altitude gain exceeds the metres; null when none.
  const FThermalResult* FindLastGainAbove(double metres) const;
  // The first result whose fixes hold the fix, ends included; null when none.
  const FThermalResult* FindResultAtFix(DWORD fixIndex) const;
  // That result's range, or (0, 0).
  FIndexRange GetResultRangeAtFix(DWORD fixIndex) const;
  FPerformance* GetPerformance() const;

  // Results for the range, one per piece between task-point fixes.
  void ConstructResult(const FIndexRange& range, int kind);

  // The transition tests at the cursor's fix; the cursor is never moved.
  int LaunchEnds(const FFixCursor& at) const;
  BOOL ClimbStarts(const FFixCursor& at) const;
  BOOL ClimbEnds(const FFixCursor& at) const;
  BOOL ClimbStartsByTurnRate(const FFixCursor& at) const;
  BOOL ClimbEndsByTurnRate(const FFixCursor& at) const;
  BOOL ClimbStartsByClimbRate(const FFixCursor& at) const;
  BOOL ClimbEndsByClimbRate(const FFixCursor& at) const;

 private:
  struct Test;
  void FindResults(FWorkProgress& progress);
  void BuildTaskSummaries(const FTask& task);
  // The turn or climb average from two consecutive fixes on, as a test describes it.
  BOOL Scan(const FFixCursor& first, const Test& test) const;
  double TurnAngleAt(const FFixCursor& at) const;

  CFlight* flight_;
  std::vector<std::unique_ptr<FThermalResult>> results_;
  std::vector<std::unique_ptr<FLegResultSummary>> legSummaries_;
  std::unique_ptr<FTaskResultSummary> taskSummary_;
  std::unique_ptr<FFlightResultSummary> flightSummary_;
  int criterion_ = 0;
  DWORD flags_ = 0;
  LONG p3_ = 0, p4_ = 0, p1_ = 0, p2_ = 0;
  double t1_ = 0, t2_ = 0, t3_ = 0, t4_ = 0, t5_ = 0, t6_ = 0;
  double v1_ = 0, v2_ = 0, v3_ = 0, v4_ = 0, v5_ = 0, v6_ = 0;
  DWORD last_ = 0;  // the flying range's last fix
};
