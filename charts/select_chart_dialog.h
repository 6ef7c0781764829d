#pragma once
// FSelectChartDialog: "Select Chart", a drop-down list of the chart manager's charts in list
// order with "Default" last, the current chart selected.
#include "platform/mfc/controls.h"
#include "ui/dialog.h"

class FChartManager;

// The drop-down list made over the dialog's placeholder.
class FSelectChartCombo : public CComboBox {};

class FSelectChartDialog : public FDialog {
 public:
  static constexpr UINT kComboId = 10145;

  // The manager is the document's; none leaves the list empty.
  explicit FSelectChartDialog(const FChartManager* manager);
  ~FSelectChartDialog() override;

  // The chosen name on OK, empty on Cancel.
  CString ChooseChart();

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  const FChartManager* manager_;
  FSelectChartCombo combo_;
  CString chosen_;
};
