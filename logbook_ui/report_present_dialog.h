#pragma once
// FReportPresentDialog (template 192 "Logbook Statistics"): a statistics report shown in a
// scrolling text-document window, with Print, New (ends with 10295: another selection) and
// Cancel. It owns the query result and the report built from it; the dialog shrinks to a report
// smaller than its window, never below the width that item 270 reaches.
#include <memory>

#include "ui/button.h"
#include "ui/dialog.h"

class FLogbookQueryResult;
class FLogbookReport;
class FTextDocumentWindow;

class FReportPresentDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 192;
  enum : int { kReportAreaId = 269, kNarrowestId = 270, kPrintId = 9268, kNewId = 10295 };

  // Takes the result over and builds its report.
  explicit FReportPresentDialog(std::unique_ptr<FLogbookQueryResult> result, CWnd* parent = nullptr);
  // Deletes the result, the report and the report window, in that order.
  ~FReportPresentDialog() override;

  BOOL OnInitDialog() override;
  // The report window over item 269; a memory error ("RptPresDlg:CrtRptWnd:E001") when it
  // cannot be made.
  void CreateReportWindow();
  // Without a report window the dialog keeps its template size.
  void FitToReport();
  void OnNew();
  // Prints a report built afresh from the result.
  void OnPrint();

  FLogbookReport* GetReport() const { return report_.get(); }
  FTextDocumentWindow* GetReportWindow() const { return window_.get(); }

 private:
  std::unique_ptr<FLogbookQueryResult> result_;
  std::unique_ptr<FLogbookReport> report_;
  std::unique_ptr<FTextDocumentWindow> window_;
  FButton print_;
  FButton new_;
  FButton cancel_;
};
