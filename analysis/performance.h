#pragma once
// FPerformance: a flight's performance on a task: for each task point the record number of the
// fix that achieved it (0: not achieved), its flags and where it was last written.
#include <vector>

#include "foundation/object.h"

class CFlight;

// Flag of a performance: split the analysis at engine runs.
inline constexpr WORD kPerformanceSplitAtEngineRuns = 0x0004;

class FPerformance : public FObject {
 public:
  explicit FPerformance(CFlight* flight) : flight_(flight) {}
  // Everything of the other, its block position too: the adjustment edits the copy.
  FPerformance(const FPerformance& other) = default;
  FPerformance& operator=(const FPerformance&) = delete;

  CFlight* GetFlight() const { return flight_; }
  const std::vector<LONG>& GetAchievingFixes() const { return achievingFixes_; }
  void SetAchievingFixes(std::vector<LONG> fixes) { achievingFixes_ = std::move(fixes); }
  LONG GetFilePosition() const { return filePosition_; }
  void ResetFilePosition() { filePosition_ = -1; }
  WORD GetFlags() const { return flags_; }
  BOOL IsSplitAtEngineRuns() const { return (flags_ & kPerformanceSplitAtEngineRuns) != 0; }

  // Analyses the flight against the document's current task; reset drops hand-set positions,
  // split sets the engine-run flag. So far the flag only: the achievement search is the task
  // performance's own work.
  void Analyse(int reset, int split);

 private:
  CFlight* flight_;
  std::vector<LONG> achievingFixes_;
  LONG filePosition_ = -1;
  WORD flags_ = 0;
};
