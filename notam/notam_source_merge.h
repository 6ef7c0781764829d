#pragma once
// MergeNotamSource: a NOTAM bulletin file made the chart's NOTAMs. After the bulletin merge the
// pilot's marks are brought up to date (the status and archive files), the filter runs, the
// views are told and the summary is shown.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FAirspace;
class FDate;
class FDefinitionMap;
class FReportSink;
class FStringMap;
class FWorkProgress;

// An empty path asks for the file. The bulletin's reading reports to the sink and progress.
// 1 when a bulletin was merged, 0 otherwise.
int MergeNotamSource(FAirspace* airspace, const CString& path, FReportSink& sink, FWorkProgress& progress);

// The status and archive maps brought up to date for a bulletin of that date whose NOTAMs have
// the names given: the old-bulletin flag, N dropped from viewed lines of a later bulletin, lines
// for names new to the status map, and every status line copied into the archive map. Lines of
// generated names (UNK0001 ...) go first: they name a different NOTAM in every bulletin.
void UpdateNotamMarks(FAirspace& airspace, const FDate& bulletinDate, const FStringMap& names);

// "UNK" and four digits: the name a NOTAM gets when its bulletin gives it none.
BOOL IsGeneratedNotamName(const CString& name);
