#pragma once
// The application's log held open: between HoldLogOpen and its ReleaseLog (they nest) every
// writer's lines go to one opening of the log and are kept in memory, written when released,
// when an error is reported or when much is kept. A merge that logs a line per record opens
// the log once. FHeldLog holds it for a scope, an exception's unwinding included.
void HoldLogOpen();
void ReleaseLog();
// What is kept written now.
void FlushHeldLog();

class FHeldLog {
 public:
  FHeldLog() { HoldLogOpen(); }
  ~FHeldLog() { ReleaseLog(); }
  FHeldLog(const FHeldLog&) = delete;
  FHeldLog& operator=(const FHeldLog&) = delete;
};
