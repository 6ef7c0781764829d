#pragma once
// "Units Selection": the units in which heights, climb rates and speeds are shown. Save
// stores each list's choice under "UNITS" and tells every view (hint 50).
#include "ui/option_controls.h"
#include "ui/dialog.h"

class FUnitsSelectDlg : public FDialog {
 public:
  static constexpr UINT kTemplate = 1032;
  static constexpr int kLists[] = {10080, 10081, 10082, 10086};  // height, vario, indicated, average
  static constexpr LPARAM kUnitsChangedHint = 50;

  explicit FUnitsSelectDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSave();

 private:
  FOptionsListWnd lists_[4];
};
