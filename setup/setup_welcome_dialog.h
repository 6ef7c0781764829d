#pragma once
// FSetupWelcomeDialog: the first page. It names the product, lists what the setup installs and
// shows the terms; Next ends it with IDOK, Cancel with IDCANCEL.
#include "ui/dialog.h"

class FSetupWelcomeDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 159;
  static constexpr int kCaptionId = 10264;
  static constexpr int kContentsId = 163;
  static constexpr int kTermsId = 162;

  // Its help topic is its template's.
  explicit FSetupWelcomeDialog(CWnd* parent = nullptr) : FDialog(kTemplateId, parent) { m_nIDHelp = kTemplateId; }

  BOOL OnInitDialog() override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

 private:
  // The contents list shrinks to its lines (never grows) and the items below it move up.
  void FitContents();
};
