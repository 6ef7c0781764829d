#pragma once
// The logbook's windows and commands find the program's document here and hand it to the
// logbook's model.
#include "logbook/logbook_document.h"

// The application's active document as the logbook sees it; none without one.
FLogbookDocument* GetLogbookDocument();
