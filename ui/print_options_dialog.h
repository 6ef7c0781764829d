#pragma once
// "Print Options": the page layout of the printed task and NOTAM briefing maps, and whether
// printed maps use the map layer settings of the moment of printing (dynamic) or a copy taken
// when this dialog is saved (fixed).
#include "ui/option_controls.h"
#include "ui/button.h"
#include "ui/dialog.h"

class FPrintOptionsDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1241;
  static constexpr int kTaskMap = 1313;
  static constexpr int kNotamMap = 1152;
  static constexpr int kAtPrintTime = 1361;
  static constexpr int kSetNow = 1360;

  explicit FPrintOptionsDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDefault();
  // Stays open, with "PrntOptDlg:nSave:E001", when neither or both layer-profile buttons are
  // ticked.
  void OnSave();

 private:
  // "PRINT", "PRINT LAYER STYLES" and "PRINT LAYER FILTERS" from the printable map layers.
  void CopyLayerSettings() const;

  FDwordOptionCombo taskMap_;
  FDwordOptionCombo notamMap_;
  FButton atPrintTime_;
  FButton setNow_;
};
