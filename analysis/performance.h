#pragma once
// FPerformance: a flight's performance on a task: for each task point the record number of the
// fix that achieved it (0: not achieved), and where it was last written.
#include <vector>

#include "foundation/object.h"

class CFlight;

class FPerformance : public FObject {
 public:
  explicit FPerformance(CFlight* flight) : flight_(flight) {}

  CFlight* GetFlight() const { return flight_; }
  const std::vector<LONG>& GetAchievingFixes() const { return achievingFixes_; }
  void SetAchievingFixes(std::vector<LONG> fixes) { achievingFixes_ = std::move(fixes); }
  LONG GetFilePosition() const { return filePosition_; }
  void ResetFilePosition() { filePosition_ = -1; }

 private:
  CFlight* flight_;
  std::vector<LONG> achievingFixes_;
  LONG filePosition_ = -1;
};
