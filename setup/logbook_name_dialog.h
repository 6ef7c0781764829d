#pragma once
// FLogbookNameDialog: the page that names the pilot's first logbook. OK takes a name of at
// least one character whose logbook does not exist yet in the installation's flight folder.
#include "ui/dialog.h"

class FLogbookNameDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 104;
  static constexpr int kNameId = 107;

  FLogbookNameDialog(const CString& proposed, const CString& dataFolder, CWnd* parent = nullptr);

  // Runs the page: the accepted name; empty after Cancel.
  CString GetName();

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString proposed_;
  CString dataFolder_;
  CString name_;
};
