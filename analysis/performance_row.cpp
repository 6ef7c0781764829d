/*
 * Answers a table's requests for one performance position by looking that position up afresh on
 * each call, from the performance and index given at construction. Values, times and texts are
 * then left to the position, with the current task passed along for values and texts. A null
 * performance or an empty slot yields null, a default time or a fallback text instead.
 */
#include "analysis/performance_row.h"

#include <memory>

#include "analysis/analysis_position.h"
#include "analysis/performance.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/time_of_day.h"
#include "platform/gdi/cdc.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"

FPerformanceRow::FPerformanceRow(const FPerformance* performance, int index)
    : FEntity(CString(), nullptr), performance_(performance), index_(index) {}

const CAnalysisPosition* FPerformanceRow::GetPosition() const {
  return performance_ ? performance_->GetPosition(index_) : nullptr;
}

FDecimal* FPerformanceRow::GetDecimal(int columnCode) const {
  const CAnalysisPosition* position = GetPosition();
  // release() gives up ownership, so the value is no longer freed here; an empty slot gives null.
  return position ? position->MakeValue(static_cast<UINT>(columnCode), GetCurrentTask()).release() : nullptr;
}

FTime FPerformanceRow::GetTime(int columnCode) const {
  const CAnalysisPosition* position = GetPosition();
  return position ? position->GetTime(static_cast<UINT>(columnCode)) : FTime();
}

CString FPerformanceRow::GetString(int columnCode) const {
  const FTask* task = GetCurrentTask();
  if (const CAnalysisPosition* position = GetPosition()) return position->GetDetailText(static_cast<UINT>(columnCode), task);
  // An empty slot still names its point.
  return columnCode == static_cast<int>(kPositionLabelColumn) && task ? task->GetPointLabel(index_) : CString();
}

void FPerformanceRow::Draw(CDC* dc, const RECT& rect, int flag) {
  (void)flag;
  if (!dc) return;
  const CString text = FormatByPicture(index_, "9999999990");
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  // Centres the text vertically: a 20-pixel row with its top at 100 and 16-pixel text gives y =
  // 102.
  const int y = rect.top + ((rect.bottom - rect.top) - tm.tmHeight) / 2;
  dc->ExtTextOut(rect.left + 2, y, ETO_CLIPPED | ETO_OPAQUE, &rect, text.GetString(), static_cast<UINT>(text.GetLength()),
                 nullptr);
}
