/*
 * Each sender hands one step code to Signal, which fetches the run's log anew on every call and
 * drops the request when there is none, so callers need no check of their own.
 */
#include "foundation/main_window_progress.h"

#include "messages/run_log.h"

namespace {

void Signal(FProgressStep step, UINT captionId, LPARAM value) {
  if (FRunLog* runLog = GetRunLog()) runLog->SignalProgress(step, captionId, value);
}

}  // namespace

void SendProgressBegin(UINT captionId, LPARAM steps) { Signal(FProgressStep::kBegin, captionId, steps); }

void SendProgressStep(LPARAM steps) { Signal(FProgressStep::kStep, 0, steps); }

void SendProgressSet(LPARAM position) { Signal(FProgressStep::kSet, 0, position); }

void SendProgressEnd() { Signal(FProgressStep::kEnd, 0, 0); }

void PostProgressEnd() { Signal(FProgressStep::kPostedEnd, 0, 0); }
