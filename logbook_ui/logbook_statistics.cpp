/*
 * Takes the user's choices from the selection dialog, builds a query result from them and gives
 * that result to the report dialog, going round again while the report closes with New.
 */
#include "logbook_ui/logbook_statistics.h"

#include <memory>
#include <new>

#include "foundation/reporting.h"
#include "logbook/logbook_query_result.h"
#include "logbook_ui/report_present_dialog.h"
#include "logbook_ui/statistics_selection_dialog.h"
#include "platform/win/command_ids.h"
#include "ui/status_bar_progress.h"

void RunLogbookStatistics(FLogbook* logbook, CWnd* parent) {
  if (!logbook) return;
  for (;;) {
    FStatisticsSelectionDialog selection(parent, logbook);
    if (selection.DoModal() != IDOK) return;
    std::unique_ptr<FObjectList> filters = selection.BuildFilters();
    std::unique_ptr<FLogbookQueryResult> result(new (std::nothrow) FLogbookQueryResult(
        selection.GetSplitFields(), selection.GetGroupField(), selection.GetValueFields(), *filters,
        selection.GetReportName(), logbook, StatusBarProgress()));
    // The nothrow form of new gives null when the allocation fails, so running out of memory ends
    // in a report and a return.
    if (!result) {
      ReportMemory("ZkvApp:nLbkStats:E001", CString());
      return;
    }
    if (FReportPresentDialog(std::move(result), parent).DoModal() != FReportPresentDialog::kNewId) return;
  }
}
