#pragma once
// FLayerImportCompletedDialog: the summary that ends every airspace import or merge: the file,
// the lines read, the zones inserted and replaced, and the errors, warnings and information,
// with "&View Log...". It shows a copy of the run's status of its own.
#include "foundation/import_status.h"
#include "ui/dialog.h"

class FLayerImportCompletedDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1087;
  static constexpr int kViewLog = 10226;
  static constexpr int kFile = 10280;
  static constexpr int kLinesRead = 1154;

  // mergeFlag: 0 for an import, anything else for a merge (the caption's word).
  FLayerImportCompletedDialog(const FImportStatus& status, int mergeFlag, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // The log file in the text browser, over this dialog.
  void OnViewLog();

  const FImportStatus& GetStatus() const { return status_; }

 private:
  FImportStatus status_;
  int mergeFlag_;
};
