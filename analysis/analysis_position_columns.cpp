// A position's columns in the Task Performance table and its line of the report.
#include <vector>

#include "analysis/analysis_position.h"
#include "analysis/task_attempt.h"
#include "flight/fix_cursor.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "foundation/time_of_day.h"
#include "messages/col_str.h"
#include "messages/message.h"
#include "tasks/task.h"

// Both a missing owner and a position absent from the owner's list end up as -2, so callers can
// test for a real index with one comparison.
int CAnalysisPosition::GetIndex() const {
  const int index = owner_ ? owner_->IndexOf(this) : -1;
  return index >= 0 ? index : -2;
}

FTime CAnalysisPosition::GetFixTime() const {
  CFlight* flight = owner_ ? owner_->GetFlight() : nullptr;
  // An excluded position has no time even if it still holds a fix, because IsAchieved looks at the
  // flag as well as the number.
  if (!flight || !IsAchieved()) return FTime();
  return FFixCursor(flight, static_cast<LONG>(achievingFix_)).GetTime();
}

CString CAnalysisPosition::GetDetailText(UINT column, const FTask* task) const {
  if (column == kPositionLabelColumn) return task ? task->GetPointLabel(GetIndex()) : CString();
  if (column == kPositionAchievementColumn) return GetAchievementText(task);
  return CString();
}

std::unique_ptr<FDecimal> CAnalysisPosition::MakeValue(UINT column, const FTask* task) const {
  if (!owner_ || !owner_->GetFlight()) return nullptr;
  if (column == kPositionLegColumn) {
    const int index = GetIndex();
    // Covers the start, which has no leg before it, and the -2 of a position outside the owner's
    // list.
    if (!task || index <= 0) return nullptr;
    return std::make_unique<FDecimal>(task->GetLegLength(index), 0, CString(), kDecimalPicture);
  }
  if (column == kPositionFixColumn) {
    if (flags_ & kPositionExcluded) return nullptr;
    // Without a fix the value is 0 and the mark empty, not null. A fix 1520 that ended at an
    // engine run gives the value 1520 with the text "e".
    return std::make_unique<FDecimal>(static_cast<double>(GetAchievedFix()), 0, CString(GetMark()), "9999999990");
  }
  return nullptr;
}

FTime CAnalysisPosition::GetTime(UINT column) const {
  return column == kPositionTimeColumn ? GetFixTime() : FTime();
}

// Takes its cells from the same methods as the table columns, so both show the same figures,
// though the report formats numbers with its own pictures.
void CAnalysisPosition::Report(FStringList* lines, const FTask* task) const {
  if (!lines) return;
  const int index = GetIndex();
  CString length;
  if (const std::unique_ptr<FDecimal> leg = MakeValue(kPositionLegColumn, task))
    length = leg->GetStringInUnits("TaskDistance", "2222220.0", FALSE);
  const FTime time = GetTime(kPositionTimeColumn);
  // The mark stands alone only when there is no fix value, that is, for an excluded position or
  // without a flight. Otherwise the line is replaced as a whole, since the value's text already
  // carries the mark.
  CString fix = GetMark();
  if (const std::unique_ptr<FDecimal> achieved = MakeValue(kPositionFixColumn, task))
    fix = FormatByPicture(achieved->GetValue(), "222222") + achieved->GetText();
  // The widths 5, 9, 13, 8, 7 and 15 make 57 characters in all. An undefined time still fills its
  // cell, with blanks, so the later columns stay in line.
  const std::vector<CString> cells = {ColStrFit(FormatByPicture(index, "2222"), 5, kColStrLeft),
                                      ColStrFit(GetDetailText(kPositionLabelColumn, task), 9, kColStrLeft),
                                      ColStrFit(length, 13, kColStrLeft),
                                      ColStrFit(time.IsDefined() ? time.GetString("24:00:00") : CString(), 8, kColStrLeft),
                                      ColStrFit(fix, 7, kColStrLeft),
                                      ColStrFit(GetDetailText(kPositionAchievementColumn, task), 15, kColStrRight)};
  lines->AddTail(FMessage::WithArgumentList(kIdsThirtyCells, cells, 0).GetText());
}
