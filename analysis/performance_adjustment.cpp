// The adjust dialog's edits of a performance: task points set by hand and the cut-off fix.
#include "analysis/flight_summary.h"
#include "analysis/performance.h"
#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"

// The base initialiser copies the attempt part; the members declared in FPerformance must be
// copied by hand below, so a new one needs its line here.
FPerformance::FPerformance(const FPerformance* source) : CTaskAttempt(source ? static_cast<const CTaskAttempt&>(*source) : CTaskAttempt(nullptr)) {
  if (!source) {
    ReportLogic("Perf:Cstr2:E001", CString());
    return;
  }
  storedCount_ = source->storedCount_;
  link_ = source->link_;
  filePosition_ = source->filePosition_;
  flags_ = source->flags_;
  gridPoint_ = source->gridPoint_;
}

// Takes a fix if the points stay in flying order. With points at 100, 250 and 400, index 1 may
// move to 300, but 450 is refused because point 2 lies before it.
int FPerformance::SetAdjustment(const FTask* task, int index, DWORD fix) {
  if (!GetSummary()) {
    ReportLogic("PerfAns:SetAdj:E001A", DescribeFlight());
    return 0;
  }
  const int n = task ? task->GetPointCount() : GetPositionCount();
  if (index < 0) {
    ReportLogic("PerfAns:SetAdj:E002A", FormatByPicture(index, "9999999990"));
    return 0;
  }
  if (index > n) {
    ReportLogic("PerfAns:SetAdj:E002B", FormatByPicture(index, "9999999990"));
    return 0;
  }
  if (fix == 0) return 0;
  if (index == n) {
    SetCutOff(fix);
    return 1;
  }
  // Every earlier point must already be achieved, at this fix or before; equal fixes pass.
  for (int i = 0; i < index; ++i)
    if (!IsAchieved(i) || GetAchievedFix(i) > fix) return 0;
  for (int i = index + 1; i < GetPositionCount(); ++i)
    if (IsAchieved(i) && GetAchievedFix(i) < fix) return 0;
  const LONG cutOff = GetSummary()->GetAdjustableFix();
  if (cutOff > 0 && static_cast<DWORD>(cutOff) < fix) return 0;
  CAnalysisPosition* position = GetPosition(index);
  if (!position) return 0;
  position->SetByHand(fix);
  // Applied again so that the changed point and those after it are judged against the cut-off.
  if (cutOff > 0) SetCutOff(static_cast<DWORD>(cutOff));
  return 1;
}

void CTaskAttempt::SetCutOff(DWORD fix) {
  FFlightSummary* summary = GetSummary();
  if (fix == 0 || !summary) return;
  summary->SetAdjustableFix(static_cast<LONG>(fix));
  // Restoring first brings back points dropped by an earlier cut-off when the new one lies later.
  for (auto& position : positions_)
    if (position) position->RestoreSaved();
  int first = 0;
  while (first < GetPositionCount() && IsFullyAchieved(first) && GetAchievedFix(first) < fix) ++first;
  // Points at 100, 250 and 400 with a cut-off at 300 lose the last one, which is saved before it
  // is cleared. A point exactly at the cut-off goes too.
  for (int i = first; i < GetPositionCount(); ++i)
    if (CAnalysisPosition* position = GetPosition(i)) position->SaveAndSet(0, 0);
}

// Hand-set points after the last achieved one do not count; a cut-off alone is enough.
BOOL CTaskAttempt::IsAdjusted() const {
  for (int i = 0; i <= GetLastAchievedIndex(); ++i)
    if (IsSetByHand(i)) return TRUE;
  const FFlightSummary* summary = GetSummary();
  return summary && summary->GetAdjustableFix() > 0;
}
