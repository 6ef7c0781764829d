/*
 * Runs one merge of a source file into the given logbook, then writes the table report if wanted
 * and shows the counts, which outlive the merge object that filled them.
 */
#include "logbook_ui/logbook_merge_command.h"

#include "foundation/dword_list.h"
#include "foundation/dword_option.h"
#include "logbook/logbook.h"
#include "logbook_ui/active_logbook_document.h"
#include "logbook/logbook_merge.h"
#include "logbook_ui/merge_complete_dialog.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

void MergeIntoLogbook(FLogbook* logbook, const CString& sourcePath) {
  FDWORDList counts;
  {
    FLogbookMerge merge(logbook, sourcePath, GetLogbookDocument(), BoxReportSink(), StatusBarProgress());
    merge.DoMerge(counts);
  }
  // Both options must be set, and a null logbook skips the report.
  if (logbook && FFlagOption("REPORTS,Table,0,logbook").IsSet() && FFlagOption("REPORTS,Table,0,merge").IsSet())
    logbook->WriteTableReport();
  FLbkMergeCompleteDialog(sourcePath, counts).DoModal();
}
