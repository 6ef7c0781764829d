#pragma once
// CCheckListBox: the framework's list box with a check box on every row. The list box must be
// owner-drawn with fixed rows and strings. Each row has a check state (0 clear, 1 checked, 2
// indeterminate) and an enable flag; a click on a row's box or Space on the current row steps
// its state unless the row is disabled, and tells the parent CLBN_CHKCHANGE (WM_COMMAND).
#include <vector>

#include "platform/mfc/controls.h"

constexpr WORD CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
 public:
  // BS_AUTOCHECKBOX (clear and checked) or BS_AUTO3STATE (through indeterminate as well).
  void SetCheckStyle(UINT style);
  UINT GetCheckStyle() const { return checkStyle_; }
  // Rows that do not exist are ignored (SetCheck, Enable) or read as 0 (GetCheck) and FALSE
  // (IsEnabled).
  void SetCheck(int index, int check);
  int GetCheck(int index) const;
  void Enable(int index, BOOL enabled = TRUE);
  BOOL IsEnabled(int index) const;
  // The width of the box area at the left of each row.
  static int GetCheckAreaWidth();

  // The row's text (on the highlight when selected, greyed when disabled); derived classes
  // draw the part right of the box.
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct RowState {
    int check = 0;
    bool enabled = true;
  };
  // The states, one per row (rows added before the object was attached get defaults).
  std::vector<RowState>& Rows() const;
  // The user's toggle of a row: refused on a disabled row.
  void Toggle(int index);
  void RedrawRow(int index);
  void DrawCheck(HDC dc, const RECT& row, int check, bool enabled) const;

  UINT checkStyle_ = 0x0003;  // BS_AUTOCHECKBOX
  mutable std::vector<RowState> rows_;
};
