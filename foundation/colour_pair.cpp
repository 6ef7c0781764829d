/*
 * Writes both halves of a pair as one line of text: colours go to the run log's report if there is
 * a run log, an id and its value to the trace. Dump hands its argument back unchanged.
 */
#include "foundation/colour_pair.h"

#include "foundation/colour.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"

void FColourPair::Trace(int, INT_PTR) {
  if (FRunLog* runLog = GetRunLog()) {
    runLog->WriteReportLine(StrJoin(StrDescribeColour(FColour(low_, 255)), StrDescribeColour(FColour(high_, 255))));
  }
}

CString FIntegerItem::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrTraceHex(low_), StrTraceInt(GetHighInt())));
  return detail;
}
