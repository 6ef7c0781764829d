#pragma once
// FNotamSummaryDialog: the summary that ends a NOTAM merge or a filter run: where the NOTAMs came
// from, the bulletin's heading and the counts, with "Open &Viewer" when any NOTAM is left to read.
#include "foundation/import_status.h"
#include "foundation/string_list.h"
#include "ui/dialog.h"

class FNotamSummaryDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1155;
  static constexpr int kSource = 10280;
  static constexpr int kHeading = 1228;
  static constexpr int kCounts = 1232;
  static constexpr int kViewLog = 10226;
  static constexpr int kOpenViewer = 1234;

  // The status is the caller's and outlives the dialog; the heading is the last bulletin's.
  FNotamSummaryDialog(const FImportStatus* status, const FStringList& heading, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // An open briefing closes with the summary.
  void OnCancel() override;

 private:
  const FImportStatus* status_;
  FStringList heading_;
};
