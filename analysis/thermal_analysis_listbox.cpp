/*
 * Fills a list box with thermal results and keeps in each row's item data a pointer that drawing
 * and selection turn back into the object. Fill sets the depth and calls Refill, which empties the
 * box, adds the flight summary and lets the task summary, or without a task the flight summary,
 * load the rest. ShowResult replaces the rows with a single one. Double clicks reach the parent as
 * a posted message.
 */
#include "analysis/thermal_analysis_listbox.h"

#include "analysis/result_summary.h"
#include "analysis/thermal_analysis.h"
#include "messages/private_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/win/control_messages.h"
#include "platform/win/owner_draw.h"
#include "platform/win/window_messages.h"

FThermalAnalysisListbox::FThermalAnalysisListbox(const FThermalAnalysis* analysis)
    : FDataTableListbox(kHighestLevel, 0, 0), analysis_(analysis) {}

void FThermalAnalysisListbox::Refill() {
  if (!m_hWnd) return;
  SendMessage(LB_RESETCONTENT);
  const FFlightResultSummary* summary = analysis_ ? analysis_->GetFlightSummary() : nullptr;
  if (!summary) return;
  auto* row = const_cast<FFlightResultSummary*>(summary);
  // AddResult also returns TRUE for a row it leaves out, so this stops only when the list box
  // refuses one.
  if (!AddResult(row)) return;
  // With a task, its legs each head their own results.
  if (const FTaskResultSummary* task = analysis_->GetTaskSummary()) {
    if (AddResult(const_cast<FTaskResultSummary*>(task))) task->LoadListbox(this, level_);
    return;
  }
  summary->LoadListbox(this, level_);
}

BOOL FThermalAnalysisListbox::Fill(int level) {
  level_ = level;
  Refill();
  return TRUE;
}

void FThermalAnalysisListbox::ShowResult(FThermalResult* result) {
  if (!m_hWnd) return;
  SendMessage(LB_RESETCONTENT);
  if (!result) return;
  // Taking the result's own level keeps AddResult from leaving the row out; a later Refill works
  // at this level too.
  level_ = result->GetListLevel();
  AddResult(result);
}

BOOL FThermalAnalysisListbox::AddResult(FThermalResult* result) {
  if (!result || result->GetListLevel() > level_) return TRUE;
  // Stored as an FObject pointer because GetResultAt and DrawItem cast the item data back to
  // exactly that type.
  return AddItem(result->GetListText(), reinterpret_cast<DWORD_PTR>(static_cast<FObject*>(result)));
}

FThermalResult* FThermalAnalysisListbox::GetResultAt(int row) const {
  if (!m_hWnd || row < 0) return nullptr;
  const LRESULT data = const_cast<FThermalAnalysisListbox*>(this)->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(row));
  if (data == LB_ERR) return nullptr;
  return dynamic_cast<FThermalResult*>(reinterpret_cast<FObject*>(data));
}

FThermalResult* FThermalAnalysisListbox::GetSelectedResult() const { return m_hWnd ? GetResultAt(GetCurSel()) : nullptr; }

void FThermalAnalysisListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  // An item ID of -1 comes from an empty list box, which has no row to draw.
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  FThermalAnalysisItem row(item->rcItem, reinterpret_cast<FObject*>(item->itemData), GetParentTable());
  row.Draw(CDC::FromHandle(item->hDC), (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0,
           (item->itemState & ODS_SELECTED) != 0, (item->itemAction & ODA_FOCUS) != 0);
}

LRESULT FThermalAnalysisListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDBLCLK) doubleClicked_ = TRUE;
  const LRESULT result = FDataTableListbox::WindowProc(message, wParam, lParam);
  // A double click arrives as down, up, double click, up, so the flag lets only the second
  // button-up through.
  if (message == WM_LBUTTONUP && doubleClicked_) {
    doubleClicked_ = FALSE;
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_LIST_DOUBLE_CLICK, 0, 0);
  }
  return result;
}

void FThermalAnalysisItem::DrawSymbol(CDC* dc, BOOL selected) {
  auto* result = dynamic_cast<FThermalResult*>(rowObject_);
  if (!result || !dc) return;
  constexpr LONG kInset = 3;
  constexpr LONG kSide = 33;
  // A row at left 0, top 40 gets a square from 3,43 to 36,76.
  const FRect square(rect_.left + kInset, rect_.top + kInset, rect_.left + kInset + kSide, rect_.top + kInset + kSide);
  result->DrawSymbol(dc, square, selected, 6);
}
