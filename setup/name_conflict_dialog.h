#pragma once
// FNameConflictDialog: asked when a file about to be copied would overwrite one of the user's.
// OK renames the existing file (and its companion, when it has one) to a new title, so the copy
// can take the old name; Cancel lets the copy overwrite it. A pair of renames is done whole or
// not at all.
#include "ui/dialog.h"

class FNameConflictDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 106;
  static constexpr int kTitleId = 112;
  static constexpr int kQuestionId = 111;

  // companion: the extension of a file that goes with the existing one (a waypoint file's task
  // store), empty when none.
  FNameConflictDialog(CWnd* parent, int fileTypeId, const CString& existing, const CString& companion);

  // The file kind as the question names it: the type's description in lower case but for the
  // file kinds written in capitals; "unknown" without a file-type table.
  static CString GetKindText(int fileTypeId);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int fileTypeId_;
  CString existing_;
  CString companion_;
};
