#pragma once
// FRecordSummaryDialog: the recorder-header page of the Flight Summary: pilots, glider and
// competition, editable; OK rewrites the flight's header with them.
#include <memory>

#include "ui/tabbed_dialog.h"

class FFieldEdit;

class FRecordSummaryDialog : public FTabModeless {
 public:
  static constexpr UINT kTemplateId = 1255;

  // "RecSmryDlg:Cstr:E001" when the window cannot be made.
  explicit FRecordSummaryDialog(CWnd* owner);
  ~FRecordSummaryDialog() override;

  BOOL OnInitDialog() override;
  void Fill();

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Apply();

  std::unique_ptr<FFieldEdit> edits_[7];
};
