#pragma once
// The chart's NOTAMs > Download and Reload: the download script runs in its progress dialog, the
// page it received is kept in the chart's "notam archive" folder and merged as the bulletin.
// A download that fails leaves the NOTAMs held, the pilot's marks and "NOTAMDownload" as they
// were.
#include "platform/core/cstring.h"
#include "platform/core/time_value.h"

class FAirspace;

void DownloadNotams(FAirspace* airspace);
// The merge of a bulletin file the pilot picks.
void ReloadNotams(FAirspace* airspace);

// "<last word of the result name> (YYYY-MM-DD HH-MM)". The word comes from the downloaded page,
// so it keeps only ASCII letters, digits, "-" and "_" (any other byte becomes "_"), at most 64
// bytes, and is "bulletin" when empty: the file stays inside the archive folder.
CString MakeNotamArchiveName(const CString& resultName, const CTime& when);
