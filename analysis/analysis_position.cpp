/*
 * Keeps the state of one task point: reading and writing its stored entry, saving and restoring
 * it, and turning it into texts. The constructor and StoreEntry use the same layout, so a change
 * to one needs the same change in the other. The achievement text draws on the owner for the leg's
 * distance and fixes.
 */
#include "analysis/analysis_position.h"

#include <algorithm>

#include "analysis/task_attempt.h"
#include "flight/flight_range.h"
#include "foundation/decimal.h"
#include "foundation/rounded_division.h"

CAnalysisPosition::CAnalysisPosition(const BYTE* entry, CTaskAttempt* owner) : owner_(owner) {
  std::copy(entry, entry + kFixRecordLength, fixRecord_.begin());
  achievingFix_ = static_cast<DWORD>(FixRecordLong(entry, kFixRecordLength));
  reserved_ = FixRecordLong(entry, kFixRecordLength + 4);
  flags_ = static_cast<DWORD>(FixRecordLong(entry, kFixRecordLength + 8));
}

void CAnalysisPosition::StoreEntry(BYTE* entry) const {
  std::copy(fixRecord_.begin(), fixRecord_.end(), entry);
  PutFixRecordLong(entry, kFixRecordLength, static_cast<LONG>(achievingFix_));
  PutFixRecordLong(entry, kFixRecordLength + 4, reserved_);
  PutFixRecordLong(entry, kFixRecordLength + 8, static_cast<LONG>(flags_));
}

void CAnalysisPosition::SaveAndSet(DWORD fix, DWORD flags) {
  // The copy has to be taken before the fields change. It leaves out the saved states, so the
  // stack does not nest.
  saved_.push_back(std::make_unique<CAnalysisPosition>(*this, owner_));
  achievingFix_ = fix;
  // Only 0x01 survives from the old flags: 0x03 with new flags 0x08 gives 0x09.
  flags_ = flags | (flags_ & kPositionKept);
}

void CAnalysisPosition::RestoreSaved() {
  if (saved_.empty()) return;
  // Moved out before pop_back, which would otherwise destroy the state still to be read.
  const std::unique_ptr<CAnalysisPosition> newest = std::move(saved_.back());
  saved_.pop_back();
  fixRecord_ = newest->fixRecord_;
  achievingFix_ = newest->achievingFix_;
  reserved_ = newest->reserved_;
  flags_ = newest->flags_;
  gridPoint_ = newest->gridPoint_;
}

const char* CAnalysisPosition::GetMark() const {
  if (achievingFix_ == 0) return "";
  // Tested before the engine run, so "a" wins when both apply.
  if (flags_ & (kPositionByHand | kPositionEndsAtCutOff)) return "a";
  return flags_ & kPositionEndsAtEngineRun ? "e" : "";
}

CString CAnalysisPosition::GetAchievementText(const FTask* task) const {
  const int index = owner_ ? owner_->IndexOf(this) : -1;
  // Index 0 is the start, which has no leg leading to it; -1 means no owner or not in its list.
  if (index <= 0 || flags_ & kPositionExcluded) return CString();
  const double achievement = owner_->GetLegAchievement(index, task);
  if (flags_ & kPositionPartial) return "(" + TaskDistanceText(achievement) + ")";
  const FFlightRange leg = owner_->GetLegRange(index);
  // 30000 m over 1200 seconds gives 25 m/s; an empty leg range is passed on as 0 seconds.
  return AverageSpeedText(SafeDivide(achievement, leg.IsEmpty() ? 0 : leg.GetSeconds(), 0));
}

CString TaskDistanceText(double metres) {
  FDecimal distance(metres, 0, CString(), kDecimalPicture);
  return distance.GetStringInUnits("TaskDistance", "99990.0", TRUE);
}

CString AverageSpeedText(double metresPerSecond) {
  FDecimal speed(metresPerSecond, 0, CString(), kDecimalPicture);
  return speed.GetStringInUnits("AverageSpeed", "990.0", TRUE);
}
