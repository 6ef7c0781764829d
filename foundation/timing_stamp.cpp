/*
 * Reads the system clock once, enters that reading in the run log and formats the same reading as
 * text, so both agree. Without a run log the text is still made and both intervals stay 0.
 */
#include "foundation/timing_stamp.h"

#include "messages/run_log.h"
#include "messages/str_build.h"
#include "platform/core/clock.h"

FTimingStamp MakeTimingStamp(const CString& marks, char separator) {
  SYSTEMTIME now;
  GetSystemTime(&now);
  FTimingStamp stamp;
  if (FRunLog* runLog = GetRunLog()) {
    runLog->RecordTimingStamp(now);
    stamp.MsSincePrevious = runLog->GetMsSincePreviousStamp();
    stamp.MsSinceBase = runLog->GetMsSinceMark();
    // Moved only after MsSinceBase is read, so this stamp still reports its distance from the old
    // base.
    if (marks.Find('B') >= 0) runLog->SetMarkToPreviousStamp();
  }
  CString part;
  part.Format("%d", now.wHour);
  stamp.Text = part;
  part.Format("%02d", now.wMinute);
  StrAppendSeparated(stamp.Text, part, separator);
  part.Format("%02d", now.wSecond);
  StrAppendSeparated(stamp.Text, part, separator);
  part.Format("%03d", now.wMilliseconds);
  StrAppendSeparated(stamp.Text, part, separator);
  return stamp;
}
