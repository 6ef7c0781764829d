#pragma once
// The per-fix loops of the track analysis: progress every 50 rows, the error guard, the
// stop asked for by whoever watches the run, and the three-cursor walk over the flying range.
#include "analysis/string_ids.h"
#include "analysis/track_analysis.h"
#include "flight/fix_cursor.h"
#include "flight/flight_range.h"
#include "messages/report_sink.h"
#include "messages/run_log.h"
#include "messages/work_progress.h"

inline constexpr LONG kProgressRows = 50;

// The run's sink and progress, held while Analyse (or Load, for its reports) runs.
class FTrackRunScope {
 public:
  FTrackRunScope(FTrackRun& held, const FTrackRun& run) : held_(held) { held_ = run; }
  ~FTrackRunScope() { held_ = FTrackRun(); }
  FTrackRunScope(const FTrackRunScope&) = delete;
  FTrackRunScope& operator=(const FTrackRunScope&) = delete;

 private:
  FTrackRun& held_;
};

// Progress, the error guard and the stop of the per-fix loops. Every loop runs in a run (the
// analysis, or a load's reports), whose sink hears the guard.
class RowLoop {
 public:
  // The run's log is looked up once: a loop runs once per fix.
  RowLoop(const FTrackRun& run, bool guarded) : run_(run), runLog_(guarded ? GetRunLog() : nullptr) {
    if (runLog_) runLog_->ResetErrorCount();
  }
  ~RowLoop() {
    if (run_.progress) run_.progress->Step(rows_ % kProgressRows);
  }
  // After each row: false once 20 errors were reported since the loop began, or once the run
  // was asked to stop (looked at with each progress step).
  bool Next() {
    if (++rows_ % kProgressRows == 0 && run_.progress) {
      run_.progress->Step(kProgressRows);
      if (run_.progress->Cancelled()) return false;
    }
    if (!runLog_ || !runLog_->TooManyErrors()) return true;
    if (run_.reports) run_.reports->Warn(kIdsErrorThresholdReached, {}, kLogTextAlone);
    return false;
  }

 private:
  FTrackRun run_;
  FRunLog* runLog_;
  LONG rows_ = 0;
};

// The three-cursor walk: step(row, previous, current, next) for every row whose fix has a next
// fix no further than one past the range; the current cursor ends on the first row not done.
template <typename Step>
inline void WalkRows(const FTrackRun& run, const FFlightRange& range, bool guarded, FFixCursor& current,
                     FFixCursor& previous, Step step) {
  RowLoop loop(run, guarded);
  FFixCursor next(current);
  for (LONG row = 0; next.NextBefore(range.GetHigh() + 1); ++row) {
    step(row, previous, current, next);
    previous = current;
    current = next;
    if (!loop.Next()) return;
  }
}
