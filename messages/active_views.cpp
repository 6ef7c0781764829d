/*
 * Forwards hint and object unchanged to the run log, if any.
 */
#include "messages/active_views.h"

#include "messages/run_log.h"

void UpdateActiveViews(LPARAM hint, CObject* object) {
  if (FRunLog* log = GetRunLog()) log->HintActiveViews(hint, object);
}
