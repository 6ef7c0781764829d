#pragma once
// FPerformance: how a flight flew the document's current task: the best of its attempts, with
// the flags and file position of its stored block. Points set by hand in it (and the cut-off
// fix of the flight summary) carry into every attempt of the next analysis.
#include <memory>
#include <vector>

#include "analysis/task_attempt.h"
#include "geo/grid_point.h"

class CFlight;
class FFile;
class FIndexRange;
class FTask;
class FULargeList;
class FWorkProgress;

// Event code of the closing event.
inline constexpr DWORD kPerformanceClosingEvent = 64;

// Flag of a performance: split the analysis at engine runs.
inline constexpr WORD kPerformanceSplitAtEngineRuns = 0x0004;

// The stored block: type 11, entry count, link -1, flags, then one entry per position.
inline constexpr WORD kPerformanceBlockType = 11;
inline constexpr int kPerformanceHeaderLength = 10;

class FPerformance : public CTaskAttempt {
 public:
  explicit FPerformance(CFlight* flight) : CTaskAttempt(flight) {}
  // Everything of the other, its block position too: the adjustment edits the copy.
  FPerformance(const FPerformance& other) = default;
  // A copy of the source; without one an empty performance, reported.
  explicit FPerformance(const FPerformance* source);
  FPerformance& operator=(const FPerformance&) = delete;

  // The achieved fix of each position (0 where none), in task point order.
  std::vector<LONG> GetAchievingFixes() const;
  // Pairs (event code, fix index): each achieved task point (code its index), then with
  // closing the cut-off fix (code 64) when it lies after the last point's fix.
  FULargeList GetEventList(BOOL closing) const;
  // Positions achieved at the fixes, cleared where a fix is 0; the labels follow them.
  void SetAchievingFixes(const std::vector<LONG>& fixes);
  LONG GetFilePosition() const { return filePosition_; }
  void ResetFilePosition() { filePosition_ = -1, link_ = -1; }
  // Writes the block in place while the positions fit the stored count, else at the end of the
  // file; the block position, -1 on failure.
  LONG WriteBlock(FFile* file);
  // Reads the block at the position and works out the figures against the task; 0 on failure.
  int CalculateResults(FFile* file, LONG position, const FTask* task);
  WORD GetStoredCount() const { return storedCount_; }

  // The adjust dialog's selection: index n (the task's point count) is the cut-off. 1 when taken.
  int SetAdjustment(const FTask* task, int index, DWORD fix);

  // The Flight Performance Report, into the report file.
  void WriteReport(const FTask* task) const;
  WORD GetFlags() const { return flags_; }
  BOOL IsSplitAtEngineRuns() const { return (flags_ & kPerformanceSplitAtEngineRuns) != 0; }

  // Where the map labels the whole task: the mean of the fixes from the start to the last point
  // of the leading achieved run; undefined until located.
  const FGridPoint& GetGridPoint() const { return gridPoint_; }
  // Position i's label point for 1 <= i <= the task's last point, else undefined.
  FGridPoint GetPositionGridPoint(const FTask* task, int index) const;
  // With the start achieved, each leg's label point (the mean of its fixes) up to the first
  // excluded point, then the task's. Labels of an earlier analysis never stay.
  void LocateLabels();

  // Analyses the flight against the task handed in (the document's current task): one attempt
  // per start, the fastest complete one (else the one that got furthest) becomes the result.
  // reset drops the points and cut-off set by hand; split cuts the flight at its engine runs.
  void Analyse(const FTask* task, int reset, int split, FWorkProgress& progress);
  // Only the points set by hand stay, the task's point count of positions at least; with reset
  // none, nor the cut-off.
  void PrepareSkeleton(const FTask* task, int reset);
  // The best attempt over the analysis range, or null.
  std::unique_ptr<CTaskAttempt> FindBestAttempt(const FTask* task, FWorkProgress& progress);
  // An attempt over the range, then one more from each point 1 reached for a later start.
  void BuildAttempts(std::vector<std::unique_ptr<CTaskAttempt>>& attempts, const FTask* task, const FIndexRange& range,
                     DWORD endMark, FWorkProgress& progress);
  // The attempt's positions and figures become this performance's; without an attempt the
  // performance achieves nothing.
  void UpdateResult(CTaskAttempt* attempt);

 private:
  // The analysis range less the engine runs (when split), each piece with its end mark.
  std::vector<std::pair<FIndexRange, DWORD>> GetPieces() const;

  WORD storedCount_ = 0;
  LONG link_ = -1;
  LONG filePosition_ = -1;
  WORD flags_ = 0;
  FGridPoint gridPoint_;
};
