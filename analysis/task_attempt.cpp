/*
 * Answers questions about an attempt's positions and works out its distance, time and speed.
 * Nearly every query goes through GetPosition, which gives null for a bad index or an empty slot,
 * so the callers fall back to 0, FALSE or doing nothing. The leading run of achieved positions,
 * found by GetLastAchievedIndex, decides which legs and fixes count. CalculateAchievement stores
 * the distance and the elapsed time, and the speed, text and at-fix queries read them back, so
 * their answers are only as current as its last run.
 */
#include "analysis/task_attempt.h"

#include <algorithm>

#include "analysis/flight_summary.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"

// The flight and the source are shared with the original by pointer; only the positions are
// duplicated.
CTaskAttempt::CTaskAttempt(const CTaskAttempt& other)
    : FObject(),
      flight_(other.flight_),
      source_(other.source_),
      achievedDistance_(other.achievedDistance_),
      elapsedTime_(other.elapsedTime_) {
  // Empty slots are copied as empty, because a position's index is also its task point's index.
  // Each new position is given this attempt as its owner, not the original's.
  for (const auto& position : other.positions_)
    positions_.push_back(position ? std::make_unique<CAnalysisPosition>(*position, this) : nullptr);
}

CTaskAttempt::~CTaskAttempt() = default;

FFlightSummary* CTaskAttempt::GetSummary() const { return flight_ ? flight_->GetSummary() : nullptr; }

CString CTaskAttempt::DescribeFlight() const { return flight_ ? flight_->Describe() : CString(); }

// The index is tested while still signed: cast first, -1 would become a huge size_t.
CAnalysisPosition* CTaskAttempt::GetPosition(int index) const {
  return index >= 0 && index < GetPositionCount() ? positions_[static_cast<size_t>(index)].get() : nullptr;
}

int CTaskAttempt::IndexOf(const CAnalysisPosition* position) const {
  // Compares addresses, not contents. The null test keeps a null argument from matching an empty
  // slot.
  for (int i = 0; i < GetPositionCount(); ++i)
    if (position && positions_[static_cast<size_t>(i)].get() == position) return i;
  return -1;
}

DWORD CTaskAttempt::GetPositionFlags(int index) const {
  const CAnalysisPosition* position = GetPosition(index);
  return position ? position->GetFlags() : 0;
}

DWORD CTaskAttempt::GetAchievedFix(int index) const {
  const CAnalysisPosition* position = GetPosition(index);
  return position ? position->GetAchievedFix() : 0;
}

BOOL CTaskAttempt::IsAchieved(int index) const {
  const CAnalysisPosition* position = GetPosition(index);
  return position && position->IsAchieved();
}

BOOL CTaskAttempt::IsFullyAchieved(int index) const {
  const CAnalysisPosition* position = GetPosition(index);
  return position && position->IsFullyAchieved();
}

void CTaskAttempt::SetPosition(int index, DWORD fix) {
  if (CAnalysisPosition* position = GetPosition(index)) position->Set(fix);
}

void CTaskAttempt::SetPartialPosition(int index, DWORD fix, DWORD mark) {
  if (CAnalysisPosition* position = GetPosition(index)) position->SetPartial(fix, mark);
}

void CTaskAttempt::ExcludePosition(int index) {
  if (CAnalysisPosition* position = GetPosition(index)) position->Exclude();
}

int CTaskAttempt::GetLastAchievedIndex() const {
  // Stops at the first gap: with points 0, 1 and 3 achieved the answer is 1. The loop ends by
  // itself, as the index past the last position is not achieved.
  int last = -1;
  while (IsAchieved(last + 1)) ++last;
  return last;
}

int CTaskAttempt::GetFirstOpenIndex() const {
  // An empty slot counts as open. With no positions the loop finds nothing open and gives -1 too,
  // so IsComplete is then true.
  for (int i = 0; i < GetPositionCount(); ++i)
    if (!IsFullyAchieved(i)) return i;
  return -1;
}

DWORD CTaskAttempt::GetSearchStartFix() const {
  const int last = GetLastAchievedIndex();
  return last >= 0 ? GetAchievedFix(last) : 1;
}

BOOL CTaskAttempt::IsStartOpen() const { return !IsSetByHand(0) && !IsAchieved(1); }

DWORD CTaskAttempt::GetLatestHandSetFix() const {
  DWORD latest = 0;
  // IsSetByHand is false without a position, so the slot can be dereferenced after it.
  for (int i = 0; i < GetPositionCount(); ++i)
    if (IsSetByHand(i) && positions_[static_cast<size_t>(i)]->GetAchievingFix() > latest)
      latest = positions_[static_cast<size_t>(i)]->GetAchievingFix();
  const FFlightSummary* summary = GetSummary();
  // Tested above 0 before the cast, since a negative value would turn into a very large DWORD and
  // win the comparison.
  if (summary && summary->GetAdjustableFix() > 0 && static_cast<DWORD>(summary->GetAdjustableFix()) > latest)
    latest = static_cast<DWORD>(summary->GetAdjustableFix());
  return latest;
}

double CTaskAttempt::GetSpeed() const {
  if (!IsComplete()) return -1;
  return SafeDivide(achievedDistance_, elapsedTime_.IsDefined() ? elapsedTime_.GetSeconds() : 0, -1);
}

double CTaskAttempt::GetLegAchievement(int index, const FTask* task) const {
  const CAnalysisPosition* position = GetPosition(index);
  // Excluded is tested before partial, so a position carrying both flags scores 0. Whether the
  // point was achieved is not tested here; CalculateAchievement asks only for legs up to the last
  // achieved one.
  if (!task || !position || position->GetFlags() & kPositionExcluded) return 0;
  if (!(position->GetFlags() & kPositionPartial)) return task->GetLegLength(index);
  const FFixCursor at(flight_, static_cast<LONG>(position->GetAchievedFix()));
  const double progress = task->GetLegProgress(index, at.GetGeoPoint());
  return progress > 0 ? progress : 0;
}

FFlightRange CTaskAttempt::GetLegRange(int index) const {
  const FFlightSummary* summary = GetSummary();
  if (!summary) return FFlightRange();
  const LONG takeOff = summary->GetTakeOffFix();
  const LONG landing = summary->GetLandingFix();
  const int last = GetLastAchievedIndex();
  LONG low = 0;
  LONG high = 0;
  if (index == 0) {
    low = takeOff;
    high = GetAchievedFix(0) != 0 ? static_cast<LONG>(GetAchievedFix(0)) : landing;
  } else if (index >= 1 && index <= last) {
    low = static_cast<LONG>(GetAchievedFix(index - 1));
    high = static_cast<LONG>(GetAchievedFix(index));
  } else if (index == -1 && last >= 0) {
    low = static_cast<LONG>(GetAchievedFix(last));
    high = landing;
  } else {
    return FFlightRange();
  }
  // Clamping can invert a leg: fixes 950 to 1000 with the landing at 900 become 950 to 900, which
  // the next test turns into an empty range. That test also catches a low end of 0, which is no
  // fix, before the casts to DWORD.
  low = std::max(low, takeOff);
  high = std::min(high, landing);
  if (low <= 0 || high < low) return FFlightRange();
  return FFlightRange(static_cast<DWORD>(low), static_cast<DWORD>(high), flight_);
}

int CTaskAttempt::GetLegDuration(int index) const {
  const FFixCursor from(flight_, static_cast<LONG>(GetAchievedFix(index - 1)));
  const FFixCursor to(flight_, static_cast<LONG>(GetAchievedFix(index)));
  return to.SecondsSince(from);
}

double CTaskAttempt::GetLegSpeed(int index, const FTask* task) const {
  if (IsPartial(index)) return -1;
  return SafeDivide(GetLegAchievement(index, task), GetLegDuration(index), -1);
}

CString CTaskAttempt::GetResultText() const {
  // The start is tested before IsComplete, so an attempt without positions gives an empty text and
  // not a speed.
  if (!IsAchieved(0)) return CString();
  if (IsComplete()) return AverageSpeedText(GetSpeed());
  return "(" + TaskDistanceText(achievedDistance_) + ")";
}

BOOL CTaskAttempt::HasFix(DWORD fix) const {
  return flight_ && fix >= 1 && static_cast<LONG>(fix) <= FFixCursor(flight_).GetCount();
}

std::pair<DWORD, DWORD> CTaskAttempt::GetTaskFixes() const {
  const int last = GetLastAchievedIndex();
  if (last < 0) return {0, 0};
  return {GetAchievedFix(0), GetAchievedFix(last)};
}

double CTaskAttempt::GetDistanceAtFix(DWORD fix, const FTask* task) const {
  if (!task || task->GetPointCount() < 2 || GetPositionCount() < task->GetPointCount() || !HasFix(fix)) return 0;
  const auto [start, last] = GetTaskFixes();
  if (start == 0 || last == 0 || fix < start) return 0;
  if (fix >= last) return achievedDistance_;
  double distance = 0;
  for (int i = 1; i < task->GetPointCount(); ++i) {
    // The first point achieved after the fix ends the leg the fix lies in. With points at fixes
    // 100, 200 and 300, fix 250 adds leg 1 whole and then the progress along leg 2; fix 200
    // already counts leg 1 as flown.
    if (GetAchievedFix(i) > fix) {
      const FFixCursor at(flight_, static_cast<LONG>(fix));
      // Progress below 0 is cut off, so flying away from the next point does not eat into the legs
      // already completed.
      return distance + std::max(0.0, task->GetLegProgress(i, at.GetGeoPoint()));
    }
    distance += task->GetLegLength(i);
  }
  return distance;
}

double CTaskAttempt::GetSpeedAtFix(DWORD fix, const FTask* task) const {
  if (!HasFix(fix)) return 0;
  const auto [start, last] = GetTaskFixes();
  // The start's own fix is left out here, unlike in GetDistanceAtFix, because no time has passed
  // yet.
  if (start == 0 || last == 0 || fix <= start) return 0;
  // An attempt that ended short has no speed to show (rather than GetSpeed's -1).
  if (fix >= last) return IsComplete() ? GetSpeed() : 0;
  const FFixCursor from(flight_, static_cast<LONG>(start));
  const FFixCursor at(flight_, static_cast<LONG>(fix));
  return SafeDivide(GetDistanceAtFix(fix, task), at.SecondsSince(from), 1000000);
}

void CTaskAttempt::CalculateAchievement(const FTask* task) {
  // Cleared first, so each early return below leaves a distance of 0.
  achievedDistance_ = 0;
  if (!task) {
    ReportLogic("TskAtmpt:CalcAchv:E001A", DescribeFlight());
    return;
  }
  if (task->GetPointCount() < 2) return;
  // Positions and task points are paired by index; with different counts the legs would be
  // credited to the wrong points.
  if (GetPositionCount() != task->GetPointCount()) {
    ReportLogic("TskAtmpt:CalcAchv:E001B", DescribeFlight());
    return;
  }
  if (IsComplete()) {
    achievedDistance_ = task->GetDistance();
    const FFixCursor start(flight_, static_cast<LONG>(GetAchievedFix(0)));
    const FFixCursor finish(flight_, static_cast<LONG>(GetAchievedFix(GetPositionCount() - 1)));
    elapsedTime_ = FTime::FromSeconds(finish.SecondsSince(start));
    return;
  }
  // Leg i ends at point i, so the sum starts at 1. With legs of 50000 m and 40000 m and a partial
  // end 30000 m along the second, the distance is 80000 m.
  for (int i = 1; i <= GetLastAchievedIndex(); ++i) achievedDistance_ += GetLegAchievement(i, task);
}

std::unique_ptr<CAnalysisPosition> CTaskAttempt::TakePosition(int index, CTaskAttempt* owner) {
  if (!GetPosition(index)) return nullptr;
  // The move leaves a null in the slot and the vector keeps its length, so the other indexes stay
  // valid and taking the same index again gives null.
  std::unique_ptr<CAnalysisPosition> position = std::move(positions_[static_cast<size_t>(index)]);
  position->SetOwner(owner);
  return position;
}
