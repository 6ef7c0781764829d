#pragma once
// An update hint (messages/update_hints.h) posted to the main window, which passes it to the
// views once the change is complete, from code that knows no window: it goes to the run's log
// (FRunLog::SignalHint), which the program's application object posts as WM_POST_UPDATE_HINT.
// Nothing happens without a log that posts hints or while the application has no main window.
#include "platform/core/types.h"

void PostMainWindowHint(LPARAM hint, LPARAM object = 0);
