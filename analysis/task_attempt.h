#pragma once
// CTaskAttempt: one attempt of a flight at the document's current task, started at one start:
// one position per task point (index 0 the start, the last the finish), the distance achieved
// and, once complete, the time from the start's fix to the finish's fix. An attempt is built
// over a range of fixes from the positions of its source performance (points set by hand stay)
// by walking the fixes against the task points' zones.
#include <memory>
#include <utility>
#include <vector>

#include "analysis/analysis_position.h"
#include "foundation/object.h"
#include "foundation/time_of_day.h"

class CFlight;
class FFlightRange;
class FFlightSummary;
class FIndexRange;
class FPerformance;
class FTask;
class FWorkProgress;

class CTaskAttempt : public FObject {
 public:
  explicit CTaskAttempt(CFlight* flight) : flight_(flight) {}
  // Copies of the source's positions, then the walk over the range against the task; endMark
  // tells why the range ends (kPositionEndsAtCutOff, kPositionEndsAtEngineRun or 0). The walk
  // sets the progress to the fixes past the take-off.
  CTaskAttempt(FPerformance* source, const FTask* task, const FIndexRange& range, DWORD endMark,
               FWorkProgress& progress);
  // Deep copies of the positions, owned by the copy.
  CTaskAttempt(const CTaskAttempt& other);
  CTaskAttempt& operator=(const CTaskAttempt&) = delete;
  ~CTaskAttempt() override;

  CFlight* GetFlight() const { return flight_; }
  FFlightSummary* GetSummary() const;
  int GetPositionCount() const { return static_cast<int>(positions_.size()); }
  // Null for an index outside or an empty slot.
  CAnalysisPosition* GetPosition(int index) const;
  // The slot holding the position; -1 for none.
  int IndexOf(const CAnalysisPosition* position) const;
  // The queries per index answer 0 without a position.
  DWORD GetPositionFlags(int index) const;
  DWORD GetAchievedFix(int index) const;
  BOOL IsAchieved(int index) const;
  BOOL IsFullyAchieved(int index) const;
  BOOL IsSetByHand(int index) const { return (GetPositionFlags(index) & kPositionByHand) != 0; }
  BOOL IsPartial(int index) const { return (GetPositionFlags(index) & kPositionPartial) != 0; }
  BOOL IsExcluded(int index) const { return (GetPositionFlags(index) & kPositionExcluded) != 0; }
  void SetPosition(int index, DWORD fix);
  void SetPartialPosition(int index, DWORD fix, DWORD mark);
  void ExcludePosition(int index);
  // The position at the index, leaving its slot empty, owned by the new owner.
  std::unique_ptr<CAnalysisPosition> TakePosition(int index, CTaskAttempt* owner);

  // Sets the flight's cut-off fix: every position first takes back its saved state, then those
  // from the first not fully achieved before the fix are cleared, their states saved.
  void SetCutOff(DWORD fix);
  // A position of the leading achieved run set by hand, or a cut-off.
  BOOL IsAdjusted() const;

  // The end of the leading run of achieved positions; -1 when the start is not achieved.
  int GetLastAchievedIndex() const;
  // The first position not fully achieved; -1 when all are.
  int GetFirstOpenIndex() const;
  BOOL IsComplete() const { return GetFirstOpenIndex() == -1; }
  // The fix of the last position of the leading achieved run; 1 without one.
  DWORD GetSearchStartFix() const;
  // The start not set by hand and point 1 not achieved: a departure still moves the start.
  BOOL IsStartOpen() const;
  // The latest fix set by hand, the cut-off among them; 0 without one.
  DWORD GetLatestHandSetFix() const;

  double GetAchievedDistance() const { return achievedDistance_; }
  const FTime& GetElapsedTime() const { return elapsedTime_; }
  // Metres per second of a complete attempt; -1 otherwise and for no time.
  double GetSpeed() const;
  // Metres of leg index: the whole leg, or as far as the partial end got; 0 when excluded.
  double GetLegAchievement(int index, const FTask* task) const;
  // The fixes of a leg within the flying range: 0 the take-off to the start (the whole range
  // while the start has no fix), 1 to the last achieved index from point i-1's fix to point
  // i's, -1 the last achieved point's fix to the landing; empty otherwise, when inverted by
  // the clamping, or without a summary.
  FFlightRange GetLegRange(int index) const;
  // Seconds from position i-1's time to position i's.
  int GetLegDuration(int index) const;
  // The leg's achievement over its duration; -1 for a partial position or no time.
  double GetLegSpeed(int index, const FTask* task) const;
  // Empty without an achieved start; the speed of a complete attempt, else "(" the achieved
  // distance ")".
  CString GetResultText() const;
  // Metres of the task flown by the fix: whole legs up to it and the progress along the leg it
  // lies in; 0 before the start or without the task's points, the achieved distance from the
  // last achieved point on.
  double GetDistanceAtFix(DWORD fix, const FTask* task) const;
  // GetDistanceAtFix over the seconds since the start; from the last achieved point on GetSpeed
  // of a complete attempt, 0 of one that ended short.
  double GetSpeedAtFix(DWORD fix, const FTask* task) const;
  // The achieved distance, and the elapsed time of a complete attempt, from the positions.
  void CalculateAchievement(const FTask* task);
  // Whether the positions' fixes ascend within the range (a failure at the last one aside)
  // and a cut-off lies in the range after them.
  BOOL CheckOrder(const FIndexRange& range) const;

 protected:
  CString DescribeFlight() const;

  CFlight* flight_;
  FPerformance* source_ = nullptr;
  std::vector<std::unique_ptr<CAnalysisPosition>> positions_;  // slots may be empty
  double achievedDistance_ = 0;
  FTime elapsedTime_;

 private:
  void ConstructResults(const FTask* task, const FIndexRange& range, DWORD endMark, FWorkProgress& progress);
  // The walk; starts gathers every fix the start was given, in order.
  void WalkFixes(const FIndexRange& range, const FTask& task, std::vector<DWORD>& starts, FWorkProgress& progress);
  // The fix of the range from the fix after on that came closest to the open point along its
  // leg: an outlanding scores the best progress it made, not where it landed. The range's last
  // fix when no fix made progress, or for the start or no fix after.
  DWORD FindBestProgressFix(const FIndexRange& range, const FTask& task, int open, DWORD after) const;
  // Whether a departure at the fix still moves the start: IsStartOpen, or point 1 set by hand
  // at a later fix.
  BOOL IsStartOpenAt(DWORD fix) const;
  BOOL HasFix(DWORD fix) const;
  // The start's fix and the last achieved point's fix; 0s without an achieved start.
  std::pair<DWORD, DWORD> GetTaskFixes() const;
};
