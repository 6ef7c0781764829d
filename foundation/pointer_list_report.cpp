// The list's report and trace: each element reports or traces itself, and a list of more than
// kListProgressThreshold elements shows the progress in the main frame's status bar.
#include "foundation/pointer_list.h"

#include "foundation/main_window_progress.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "messages/labelled_text.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/title_case.h"

// The step is sent before the null test, so the steps add up to GetCount even when the list stores
// nulls. Beginning and ending the progress is left to the caller.
int FPointerList::ReportAll(FStringList* lines, BOOL progress) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    FObject* element = ElementAt(GetNext(pos));
    if (progress) SendProgressStep(1);
    if (element) element->Report(lines);
  }
  return 0;
}

// Only the head element is asked for the heading, once for the whole list; a null head means no
// heading.
int FPointerList::TraceAll(int width, BOOL progress, BOOL heading, INT_PTR value) {
  if (heading && !IsEmpty()) {
    if (FObject* head = GetHeadOrNull()) head->TraceHeading(value);
  }
  for (POSITION pos = GetHeadPosition(); pos;) {
    FObject* element = ElementAt(GetNext(pos));
    if (progress) SendProgressStep(1);
    if (element) element->Trace(width, value);
  }
  return 0;
}

void FPointerList::WriteReport(UINT captionId, int width, const FStringList* extraLines) {
  FRunLog* runLog = GetRunLog();
  const CString title = captionId ? StrLoad(captionId)
                                  : StrJoin(StrTitleCaseKeepingText(GetDisplayName(), kStrLabelKeepWords),
                                            StrTitleCaseKeepingText(StrLoad(kIdsReportWord), kStrLabelKeepWords));
  FStringList heading;
  heading.Append(title);
  heading.Append("\n");
  if (extraLines) heading.AddAll(*extraLines);
  heading.Append("\n");
  const int count = static_cast<int>(GetCount());
  heading.Append(StrLabelledNumberFromId(kIdsCountWord, count, true));
  // The width returned for the heading block is passed on to the traces and the closing heading.
  // Without a run log it is 0, and the elements are still traced.
  const int used = runLog ? runLog->WriteReportBlock(&heading, width) : 0;

  // The limit itself shows no progress: 100 elements send nothing, while 101 send a begin with
  // 101, then 101 steps, then an end.
  const BOOL progress = count > kListProgressThreshold;
  if (progress) SendProgressBegin(captionId, count);
  TraceAll(used, progress, TRUE, 0);
  if (progress) SendProgressEnd();
  if (runLog) runLog->WriteReportHeading(StrFormatId1(kIdsEndOfReport, title), used);
}
