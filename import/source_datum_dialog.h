#pragma once
// "Unsupported GPS Datum": asks which datum to take for a file recorded in a datum the system
// does not know. "Always use this datum" makes the choice the "IMPORT,DefaultDatum" option.
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "ui/combo_box.h"
#include "ui/dialog.h"

class FSourceDatumDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 211;
  static constexpr int kDatumName = 327;
  static constexpr int kDatumCombo = 330;
  static constexpr int kAlways = 1283;

  explicit FSourceDatumDialog(const CString& datumName, CWnd* parent = nullptr);

  // The chosen datum code; 0xFFFF after Cancel or when the datums cannot be shown.
  WORD Run();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  CString datumName_;
  WORD chosenCode_ = 0xFFFF;
  FComboBox datumCombo_;
  int always_ = 0;
};
