// How an attempt finds its task points: the walk of its fixes against the zones.
#include <algorithm>
#include <vector>

#include "analysis/flight_summary.h"
#include "analysis/performance.h"
#include "analysis/task_attempt.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/index_range.h"
#include "foundation/reporting.h"
#include "messages/work_progress.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks_ui/active_task.h"

CTaskAttempt::CTaskAttempt(FPerformance* source, const FTask* task, const FIndexRange& range, DWORD endMark,
                           FWorkProgress& progress)
    : flight_(source ? source->GetFlight() : nullptr), source_(source) {
  ConstructResults(task, range, endMark, progress);
}

void CTaskAttempt::ConstructResults(const FTask* task, const FIndexRange& range, DWORD endMark,
                                    FWorkProgress& progress) {
  const char* failure = !task || task->GetPointCount() < 2 ? "TskAtmpt:CstRslts:E001A"
                        : !source_                          ? "TskAtmpt:CstRslts:E001B"
                        : !flight_                          ? "TskAtmpt:CstRslts:E001C"
                        : !GetSummary()                     ? "TskAtmpt:CstRslts:E001D"
                        : range.IsEmpty()                   ? "TskAtmpt:CstRslts:E001E"
                                                            : nullptr;
  if (failure) {
    ReportLogic(failure, DescribeFlight());
    return;
  }
  const int n = task->GetPointCount();
  positions_.clear();
  for (int i = 0; i < n; ++i) {
    const CAnalysisPosition* from = source_->GetPosition(i);
    positions_.push_back(from ? std::make_unique<CAnalysisPosition>(*from, this)
                              : std::make_unique<CAnalysisPosition>(this));
  }
  if (!CheckOrder(range)) return;
  const FFlightSummary* summary = GetSummary();
  std::vector<DWORD> starts;
  if (IsStartOpenAt(range.GetLow()) && range.GetLow() == static_cast<DWORD>(summary->GetTakeOffFix())) {
    SetPosition(0, range.GetLow());
    starts.push_back(range.GetLow());
  }
  if (!task->GetZone(0)) {
    ReportLogic("TskAtmpt:CstRslts:E002", DescribeFlight());
    return;
  }
  if (range.GetLow() > flight_->GetFixRange().GetHigh()) {
    ReportLogic("TskAtmpt:CstRslts:E003", DescribeFlight());
    return;
  }
  WalkFixes(range, *task, starts, progress);
  if (!IsComplete()) {
    const int open = GetFirstOpenIndex();
    // Point 1 never reached: of the starts the flight made, the last before its best progress
    // towards point 1 counts, not a departure on the way home that achieved nothing.
    const DWORD from = open == 1 && !starts.empty() ? starts.front() : GetAchievedFix(open - 1);
    const DWORD best = FindBestProgressFix(range, *task, open, from);
    if (open == 1 && !starts.empty()) {
      DWORD start = starts.front();
      for (const DWORD candidate : starts)
        if (candidate <= best) start = candidate;
      SetPosition(0, start);
    }
    SetPartialPosition(open, best, endMark);
    for (int i = open + 1; i < n; ++i) ExcludePosition(i);
  }
  CalculateAchievement(task);
}

void CTaskAttempt::WalkFixes(const FIndexRange& range, const FTask& task, std::vector<DWORD>& starts,
                             FWorkProgress& progress) {
  const FTaskControl* start = task.GetZone(0);
  const DWORD takeOff = static_cast<DWORD>(GetSummary()->GetTakeOffFix());
  const DWORD last = std::min(range.GetHigh(), flight_->GetFixRange().GetHigh());
  // One cursor stepped along: a cursor placed afresh on each fix walks its block up to it.
  FFixCursor cursor(flight_, static_cast<LONG>(range.GetLow()));
  FGridPoint previous = cursor.GetGridPoint();
  for (DWORD c = range.GetLow() + 1; c <= last; ++c) {
    if (!cursor.Next() || static_cast<DWORD>(cursor.GetRecordNumber()) != c)
      cursor = FFixCursor(flight_, static_cast<LONG>(c));
    const FGridPoint current = cursor.GetGridPoint();
    if (c >= takeOff && (c - takeOff) % 5 == 0) progress.Set(static_cast<LPARAM>(c - takeOff));
    // The last departure from the start zone before point 1 counts.
    if (IsStartOpenAt(c) && start->IsLeaving(previous, current)) {
      SetPosition(0, c - 1);
      starts.push_back(c - 1);
    }
    // One segment may achieve several points in turn.
    if (c >= GetSearchStartFix()) {
      for (int open = GetFirstOpenIndex(); open >= 0; open = GetFirstOpenIndex()) {
        const FTaskControl* zone = task.GetZone(open);
        if (!zone || !zone->IsAchieved(previous, current)) break;
        SetPosition(open, c);
        if (open == 0) starts.push_back(c);
      }
    }
    previous = current;
  }
}

DWORD CTaskAttempt::FindBestProgressFix(const FIndexRange& range, const FTask& task, int open, DWORD after) const {
  const DWORD last = std::min(range.GetHigh(), flight_->GetFixRange().GetHigh());
  const DWORD from = open >= 1 && after != 0 ? std::max(range.GetLow(), after) : 0;
  // Without a leg to measure along, or with no progress made, the attempt ends where its range does.
  if (from == 0 || from > last) return range.GetHigh();
  DWORD best = range.GetHigh();
  double most = 0;
  FFixCursor cursor(flight_, static_cast<LONG>(from));
  for (DWORD c = from; c <= last; ++c) {
    if (c > from && (!cursor.Next() || static_cast<DWORD>(cursor.GetRecordNumber()) != c))
      cursor = FFixCursor(flight_, static_cast<LONG>(c));
    const double progress = task.GetLegProgress(open, cursor.GetGeoPoint());
    if (progress > most) {
      most = progress;
      best = c;
    }
  }
  return best;
}

BOOL CTaskAttempt::IsStartOpenAt(DWORD fix) const {
  // A point 1 set by hand must not close the start before the flight gets there: the start
  // would never be found and the whole task lost.
  return IsStartOpen() || (!IsSetByHand(0) && IsSetByHand(1) && fix <= GetAchievedFix(1));
}

BOOL CTaskAttempt::CheckOrder(const FIndexRange& range) const {
  DWORD accepted = 0;
  int failedAt = -1;
  for (int i = 0; i < GetPositionCount(); ++i) {
    const CAnalysisPosition* position = GetPosition(i);
    const DWORD fix = position ? position->GetAchievingFix() : 0;
    if (fix == 0) continue;
    if (fix < accepted || fix < range.GetLow() || fix > range.GetHigh()) {
      failedAt = i;
      break;
    }
    accepted = fix;
  }
  if (failedAt >= 0 && failedAt < GetPositionCount() - 1) return FALSE;
  const FFlightSummary* summary = GetSummary();
  const DWORD cutOff = summary && summary->GetAdjustableFix() > 0 ? static_cast<DWORD>(summary->GetAdjustableFix()) : 0;
  if (cutOff && (cutOff < range.GetLow() || cutOff > range.GetHigh() || cutOff < accepted)) return FALSE;
  return TRUE;
}
