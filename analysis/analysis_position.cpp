#include "analysis/analysis_position.h"

#include "analysis/task_attempt.h"
#include "flight/flight_range.h"
#include "foundation/decimal.h"
#include "foundation/rounded_division.h"

const char* CAnalysisPosition::GetMark() const {
  if (achievingFix_ == 0) return "";
  if (flags_ & (kPositionByHand | kPositionEndsAtCutOff)) return "a";
  return flags_ & kPositionEndsAtEngineRun ? "e" : "";
}

CString CAnalysisPosition::GetAchievementText(const FTask* task) const {
  const int index = owner_ ? owner_->IndexOf(this) : -1;
  if (index <= 0 || flags_ & kPositionExcluded) return CString();
  const double achievement = owner_->GetLegAchievement(index, task);
  if (flags_ & kPositionPartial) return "(" + TaskDistanceText(achievement) + ")";
  const FFlightRange leg = owner_->GetLegRange(index);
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
