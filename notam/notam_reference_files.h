#pragma once
// The NOTAM files of the current chart, all in its reference-data folder ("Refdata"): the
// download script, the status and archive files, the archive folder of downloaded bulletins and
// the aerodrome aliases, with the chart settings that remember the last script.
#include "platform/core/cstring.h"

// The chart's "Refdata" folder; empty without a current chart.
CString GetNotamRefdataFolder();
CString GetNotamStatusPath();
CString GetNotamArchivePath();
CString GetNotamAliasesPath();
// The chart's "notam download script.txt", or, when it is missing or the option
// "TEST,NOTAMS,0,download" is set, the script the user picks (started from and stored under
// the chart's "NOTAMScript"); empty when the prompt is cancelled.
CString GetNotamScriptPath();
// The chart has its download script.
BOOL UpdateNotamDownloadCommand();
// The archive folder is made (with the folders above it) and the name with the file type's
// extension joined to it; the path is given even when the folder could not be made.
CString MakeNotamArchiveFilePath(const CString& name, int fileTypeId);
