// The report of a list of record formats, written by the format lists and the dictionary.
#include "foundation/record_format.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "messages/labelled_text.h"
#include "messages/plural.h"
#include "messages/run_log.h"
#include "messages/str_build.h"

void WriteFormatsReport(const FPointerList& formats, UINT titleId, int width, const CString* name) {
  FRunLog* runLog = GetRunLog();
  // Without a run log the title is not even loaded.
  if (!runLog) return;
  const CString title = StrLoad(titleId);
  FStringList heading;
  heading.Append(title);
  heading.Append("\n");
  if (name) heading.Append(StrLabelledFromId(kIdsNameWord, *name, true));
  heading.Append(StrLabelledNumber(StrPluralFromId(kIdsRecordFormatWord), static_cast<int>(formats.GetCount()), true));
  // What the block gives back, not the width asked for, is handed to the formats and the closing
  // heading.
  const int used = runLog->WriteReportBlock(&heading, width);
  // A null element writes no line, though the count in the heading includes it.
  for (POSITION at = formats.GetHeadPosition(); at;)
    if (FObject* format = FPointerList::ElementAt(formats.GetNext(at))) format->Trace(used, 0);
  runLog->WriteReportHeading(StrFormatId1(kIdsEndOfReport, title), used);
}
