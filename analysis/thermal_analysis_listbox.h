#pragma once
// FThermalAnalysisListbox: the rows of the thermal dialogs: the analysis' summaries and results
// down to a depth (0 summaries and engine runs, 1 with the launch and climbs, 2 with glides),
// or one result alone. Each row draws the result's symbol at its left and its figures in the
// dialog's columns. The button-up that follows a double click tells the dialog.
#include "ui/data_table_listbox.h"
#include "ui/listbox_item.h"

class FThermalAnalysis;
class FThermalResult;

class FThermalAnalysisListbox : public FDataTableListbox {
 public:
  static constexpr int kClimbLevel = 1;
  static constexpr int kHighestLevel = 2;

  explicit FThermalAnalysisListbox(const FThermalAnalysis* analysis);

  // The flight summary, then the rows it holds at the list's level.
  void Refill();
  BOOL Fill(int level) override;
  // The result alone, at its own level.
  void ShowResult(FThermalResult* result);
  // A row of the result's list text unless its level is above the list's; false when the list
  // box refuses the row.
  BOOL AddResult(FThermalResult* result);
  FThermalResult* GetSelectedResult() const;
  FThermalResult* GetResultAt(int row) const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  const FThermalAnalysis* analysis_;
  BOOL doubleClicked_ = FALSE;
};

class FThermalAnalysisItem : public FListboxItem {
 public:
  using FListboxItem::FListboxItem;
  // The result's symbol square in the row.
  void DrawSymbol(CDC* dc, BOOL selected) override;
};
