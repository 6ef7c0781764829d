/*
 * Passes the library's error reports to the run log and drops them quietly when there is none, so
 * callers need no check of their own. The log is fetched anew on each call.
 */
#include "foundation/reporting.h"

#include "foundation/block_buffer.h"
#include "foundation/file.h"
#include "foundation/string_list.h"
#include "messages/object_describers.h"
#include "messages/run_log.h"
#include "messages/str_build.h"

void ReportLogic(const CString& site, const CString& detail) {
  if (FRunLog* runLog = GetRunLog()) runLog->ReportLogicError(site, detail);
}

void ReportMemory(const CString& site, const CString& detail) {
  if (FRunLog* runLog = GetRunLog()) runLog->ReportMemoryError(site, detail);
}

void ReportSystem(const CString& site, const CString& detail) {
  if (FRunLog* runLog = GetRunLog()) runLog->ReportSystemError(site, detail);
}

void ReportDefinition(const CString& site, const CString& detail) {
  if (FRunLog* runLog = GetRunLog()) runLog->ReportDefinitionError(site, detail);
}

void ReportCorrupt(const CString& site, const CString& detail, FFile* file) {
  if (FRunLog* runLog = GetRunLog()) runLog->ReportCorruptData(site, detail, file);
}

// Without a buffer the report still goes out, with no file.
void ReportCorruptIn(const FBuffer* buffer, const CString& site, const CString& detail) {
  ReportCorrupt(site, detail, buffer ? buffer->GetFile() : nullptr);
}

CString DescribeBuffer(const FBuffer* buffer) { return buffer ? buffer->Describe() : StrDescribeNull(); }

// Words are not split, and the width is tested after appending, so a long word can carry a line
// past it. With width 10 a line goes out once it holds 9 characters.
void LogWords(const FStringList& words, int width) {
  FRunLog* runLog = GetRunLog();
  if (!runLog) return;
  CString line;
  for (POSITION pos = words.GetHeadPosition(); pos;) {
    StrAppendWord(line, words.GetNext(pos));
    if (line.GetLength() + 1 >= width) {
      runLog->WriteLog(line, 2, 0);
      line.Empty();
    }
  }
  // Writes the last, unfilled line.
  if (!line.IsEmpty()) runLog->WriteLog(line, 2, 0);
}
