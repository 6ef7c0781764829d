/*
 * Passes the hint to the run's log, if there is one.
 */
#include "messages/main_window_hint.h"

#include "messages/run_log.h"

void PostMainWindowHint(LPARAM hint, LPARAM object) {
  if (FRunLog* runLog = GetRunLog()) runLog->SignalHint(hint, object);
}
