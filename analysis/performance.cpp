/*
 * Finds a flight's best attempt at a task and keeps it as the result. Analyse first reduces the
 * positions to those set by hand, then cuts the flying range into pieces, builds attempts over
 * each piece, takes over the positions and figures of the best one and places the map labels. The
 * steps depend on this order: the split flag and the hand-set points must be in place before the
 * range is cut, and the labels are computed from the final positions.
 */
#include "analysis/performance.h"

#include <algorithm>

#include "analysis/engine_noise.h"
#include "analysis/flight_summary.h"
#include "analysis/string_ids.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/dword_option.h"
#include "foundation/index_range.h"
#include "foundation/reporting.h"
#include "foundation/ularge_list.h"
#include "messages/work_progress.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"

std::vector<LONG> FPerformance::GetAchievingFixes() const {
  std::vector<LONG> fixes;
  for (int i = 0; i < GetPositionCount(); ++i) fixes.push_back(static_cast<LONG>(GetAchievedFix(i)));
  return fixes;
}

// Points without a fix are skipped but the others keep their index as code. Fixes 100, 250, 0 with
// a cut-off at 400 give (0, 100), (1, 250), (64, 400); a cut-off at 250 adds no closing event.
FULargeList FPerformance::GetEventList(BOOL closing) const {
  FULargeList events;
  DWORD last = 0;
  for (int i = 0; i < GetPositionCount(); ++i) {
    const DWORD fix = GetAchievedFix(i);
    if (fix == 0) continue;
    events.AddNew(static_cast<DWORD>(i), fix);
    last = fix;
  }
  const FFlightSummary* summary = closing ? GetSummary() : nullptr;
  const DWORD cutOff = summary ? static_cast<DWORD>(summary->GetAdjustableFix()) : 0;
  if (cutOff > last) events.AddNew(kPerformanceClosingEvent, cutOff);
  return events;
}

void FPerformance::SetAchievingFixes(const std::vector<LONG>& fixes) {
  positions_.clear();
  for (LONG fix : fixes) {
    // A fix of 0 still gets a position, left unset, so that indexes keep matching the task points.
    positions_.push_back(std::make_unique<CAnalysisPosition>(this));
    if (fix > 0) positions_.back()->Set(static_cast<DWORD>(fix));
  }
  LocateLabels();
}

FGridPoint FPerformance::GetPositionGridPoint(const FTask* task, int index) const {
  const CAnalysisPosition* position = GetPosition(index);
  // Index 0 is refused because a label belongs to the leg that ends at a point, and no leg ends at
  // the start.
  if (!task || index < 1 || index > task->GetPointCount() - 1 || !position) return FGridPoint();
  return position->GetGridPoint();
}

void FPerformance::LocateLabels() {
  // Everything is cleared first, so the early return and the points past the loop's end keep no
  // old label.
  gridPoint_ = FGridPoint();
  for (auto& position : positions_)
    if (position) position->SetGridPoint(FGridPoint());
  if (!IsAchieved(0)) return;
  for (int i = 1; i < GetPositionCount() && !IsExcluded(i); ++i) {
    CAnalysisPosition* position = GetPosition(i);
    if (!position) break;
    // Each leg runs from the previous point's fix to this one's: points at 100 and 300 put the
    // second label at the mean of fixes 100 to 300.
    const FFlightRange leg(GetPosition(i - 1)->GetAchievingFix(), position->GetAchievingFix(), flight_);
    position->SetGridPoint(leg.GetMeanGridPoint());
  }
  const int last = GetLastAchievedIndex();
  gridPoint_ = FFlightRange(GetAchievedFix(0), GetAchievedFix(last), flight_).GetMeanGridPoint();
}

void FPerformance::Analyse(const FTask* task, int reset, int split, FWorkProgress& progress) {
  // Done even when the checks below end the analysis, so old automatic points do not survive.
  PrepareSkeleton(task, reset);
  if (!task || task->GetPointCount() < 2 || !flight_ || !GetSummary()) return;
  // Sets or clears the split bit and leaves the other flags alone. GetPieces reads it, so it must
  // precede the search.
  flags_ = static_cast<WORD>(split ? flags_ | kPerformanceSplitAtEngineRuns : flags_ & ~kPerformanceSplitAtEngineRuns);
  const FFlightRange range = GetSummary()->GetAnalysisRange();
  progress.Begin(kIdsAnalysingPerformance, range.IsEmpty() ? 0 : static_cast<LPARAM>(range.GetHigh() - range.GetLow() + 1));
  const std::unique_ptr<CTaskAttempt> best = FindBestAttempt(task, progress);
  UpdateResult(best.get());
  flight_->SetModified(kModifiedPerformance);
  LocateLabels();
  progress.End();
  if (FFlagOption("REPORTS,Analysis,0,performance").IsSet()) WriteReport(task);
}

void FPerformance::PrepareSkeleton(const FTask* task, int reset) {
  if (reset) {
    positions_.clear();
    if (FFlightSummary* summary = GetSummary()) summary->SetAdjustableFix(0);
  }
  const int n = task ? task->GetPointCount() : 0;
  // Grows the list but never shortens it.
  if (GetPositionCount() < n) positions_.resize(static_cast<size_t>(n));
  for (auto& position : positions_) {
    if (!position) position = std::make_unique<CAnalysisPosition>(this);
    if (position->GetFlags() & kPositionByHand)
      position->SetByHand(position->GetAchievingFix());
    else
      position->Clear();
  }
}

// Needs a summary, which FindBestAttempt checks first. Take-off 100, landing 900, cut-off 700 and
// an engine run 300 to 400 give 100 to 300, marked as ending at an engine run, and 400 to 700,
// marked as ending at the cut-off.
std::vector<std::pair<FIndexRange, DWORD>> FPerformance::GetPieces() const {
  const FFlightSummary* summary = GetSummary();
  FIndexRange range(static_cast<DWORD>(summary->GetTakeOffFix()), static_cast<DWORD>(summary->GetLandingFix()));
  const DWORD cutOff = summary->GetAdjustableFix() > 0 ? static_cast<DWORD>(summary->GetAdjustableFix()) : 0;
  if (cutOff) range.LowerHigh(cutOff);
  if (range.IsEmpty()) return {};
  std::vector<FIndexRange> pieces{range};
  const FEngineNoise* noise = flight_->GetEngineNoise();
  if (IsSplitAtEngineRuns() && noise) {
    const DWORD handSet = GetLatestHandSetFix();
    for (FIndexRange run : noise->GetRuns()) {
      // Engine running before the latest hand-set fix does not cut, so the hand-set points stay
      // together in one piece. With that fix at 350, a run 300 to 400 cuts from 350.
      run.RaiseLow(handSet);
      if (run.IsEmpty() || run.GetLow() == run.GetHigh()) continue;
      // Both boundary fixes stay with the pieces.
      std::vector<FIndexRange> left;
      for (const FIndexRange& piece : pieces) {
        // A piece wholly before or after the run passes one of these two tests and comes through
        // uncut; a piece around the run passes both and becomes two.
        if (run.GetLow() >= piece.GetLow()) left.emplace_back(piece.GetLow(), std::min(piece.GetHigh(), run.GetLow()));
        if (piece.GetHigh() >= run.GetHigh()) left.emplace_back(std::max(piece.GetLow(), run.GetHigh()), piece.GetHigh());
      }
      pieces = std::move(left);
    }
  }
  std::vector<std::pair<FIndexRange, DWORD>> marked;
  for (const FIndexRange& piece : pieces) {
    // The cut-off is tested first, since a piece that ends there may also end before the landing
    // and would get the engine run mark.
    const DWORD mark = cutOff && piece.GetHigh() == cutOff ? kPositionEndsAtCutOff
                       : piece.GetHigh() < static_cast<DWORD>(summary->GetLandingFix()) ? kPositionEndsAtEngineRun
                                                                                         : 0;
    marked.emplace_back(piece, mark);
  }
  return marked;
}

std::unique_ptr<CTaskAttempt> FPerformance::FindBestAttempt(const FTask* task, FWorkProgress& progress) {
  if (!GetSummary()) return nullptr;
  std::vector<std::unique_ptr<CTaskAttempt>> attempts;
  for (const auto& [piece, mark] : GetPieces()) BuildAttempts(attempts, task, piece, mark, progress);
  double bestSpeed = 0;
  double bestDistance = 0;
  std::unique_ptr<CTaskAttempt>* result = nullptr;
  for (auto& attempt : attempts) {
    if (attempt->IsComplete()) {
      // On equal speed the later attempt wins.
      if (attempt->GetSpeed() >= bestSpeed) {
        bestSpeed = attempt->GetSpeed();
        result = &attempt;
      }
    } else if (bestSpeed <= 0 && attempt->GetAchievedDistance() >= bestDistance) {
      // Distance counts until a complete attempt with a speed above 0 turns up. Distance 120, then
      // a complete attempt at speed 80, then distance 200: the second one wins.
      bestDistance = attempt->GetAchievedDistance();
      result = &attempt;
    }
  }
  // result points into the local vector, so the attempt is moved out before the vector goes.
  return result ? std::move(*result) : nullptr;
}

void FPerformance::BuildAttempts(std::vector<std::unique_ptr<CTaskAttempt>>& attempts, const FTask* task,
                                 const FIndexRange& range, DWORD endMark, FWorkProgress& progress) {
  if (!GetSummary()) return;
  auto* first = new (std::nothrow) CTaskAttempt(this, task, range, endMark, progress);
  if (!first) {
    ReportMemory("Perf:BldAtmps:E001", DescribeFlight());
    return;
  }
  attempts.emplace_back(first);
  // A start set by hand leaves no later start to look for.
  if (IsSetByHand(0)) return;
  // Each further attempt looks for a new start from where the one before reached point 1.
  while (attempts.back()->IsFullyAchieved(1)) {
    const DWORD reached = attempts.back()->GetAchievedFix(1);
    FIndexRange next = range;
    // The end stays and the low end moves up: over 100 to 900 with point 1 reached at 250, the
    // next attempt searches 250 to 900.
    next.RaiseLow(reached);
    auto* attempt = new (std::nothrow) CTaskAttempt(this, task, next, endMark, progress);
    if (!attempt) {
      ReportMemory("Perf:BldAtmps:E002A", DescribeFlight());
      // The attempts built so far stay in the list and are still compared.
      return;
    }
    attempts.emplace_back(attempt);
    // The stored fix, not the achieved one: a point 1 set by hand keeps it when excluded.
    // No new start was found (as always with point 1 set by hand): the attempts so far are
    // all there is, which is no fault.
    const CAnalysisPosition* point1 = attempt->GetPosition(1);
    if (point1 && point1->GetAchievingFix() == reached) return;
  }
}

void FPerformance::UpdateResult(CTaskAttempt* attempt) {
  if (!attempt) {
    // No piece of the flight to search (a cut-off before the take-off, engine runs over the
    // whole flying range): nothing was achieved, which is a result and no fault.
    // Cleared positions beside the last run's figures would be a result nobody achieved.
    achievedDistance_ = 0;
    elapsedTime_ = FTime();
    return;
  }
  for (int i = 0; i < attempt->GetPositionCount(); ++i) {
    if (positions_.size() <= static_cast<size_t>(i)) positions_.resize(static_cast<size_t>(i) + 1);
    // The position moves out of the attempt and gets this performance as its owner. Positions
    // beyond the attempt's count stay as they were.
    positions_[static_cast<size_t>(i)] = attempt->TakePosition(i, this);
  }
  achievedDistance_ = attempt->GetAchievedDistance();
  elapsedTime_ = attempt->GetElapsedTime();
}
