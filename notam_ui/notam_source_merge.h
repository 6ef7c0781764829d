#pragma once
// MergeNotamSource: a NOTAM bulletin file made the chart's NOTAMs. After the bulletin merge the
// pilot's marks are brought up to date (the status and archive files), the filter runs, the
// views are told and the summary is shown.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FAirspace;
class FReportSink;
class FWorkProgress;

// An empty path asks for the file. The bulletin's reading reports to the sink and progress.
// 1 when a bulletin was merged, 0 otherwise.
int MergeNotamSource(FAirspace* airspace, const CString& path, FReportSink& sink, FWorkProgress& progress);
