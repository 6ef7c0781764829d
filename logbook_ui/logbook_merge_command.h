#pragma once
// Logbook > File > Merge as the command runs it on the open logbook: the merge with the
// program's boxes and status-bar progress, the table report when the options ask for it, then
// the counts in the merge-completed dialog.
#include "platform/core/cstring.h"

class FLogbook;

void MergeIntoLogbook(FLogbook* logbook, const CString& sourcePath);
