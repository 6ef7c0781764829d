#pragma once
// FLbkMergeCompleteDialog: the outcome of a logbook merge, its source file and seven counts, with
// the log one click away.
#include "foundation/dword_list.h"
#include "ui/dialog.h"

class FLbkMergeCompleteDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 1098;
  static constexpr int kFileId = 1157;
  static constexpr int kViewLogId = 10226;
  static constexpr int kCounts = 7;
  // In the merge's order: type summaries inserted, updated, skipped; entries inserted; flights
  // linked; errors; warnings.
  static constexpr int kCountIds[kCounts] = {1160, 1161, 1369, 1158, 1159, 1045, 1046};

  // A list shorter than seven shows 0 for the missing counts.
  FLbkMergeCompleteDialog(const CString& sourcePath, const FDWORDList& counts, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

 private:
  CString sourcePath_;
  FDWORDList counts_;
};
