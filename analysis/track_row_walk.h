#pragma once
// The per-fix loops of the track analysis: progress every 50 rows, the error guard, and the
// three-cursor walk over the flying range.
#include "analysis/string_ids.h"
#include "flight/fix_cursor.h"
#include "flight/flight_range.h"
#include "foundation/main_window_progress.h"
#include "foundation/message_boxes.h"
#include "messages/application.h"

inline constexpr LONG kProgressRows = 50;

// Progress and the error guard of the per-fix loops.
class RowLoop {
 public:
  // The application is looked up once: a loop runs once per fix.
  explicit RowLoop(bool guarded) : application_(guarded ? GetApplication() : nullptr) {
    if (application_) application_->ResetErrorCount();
  }
  ~RowLoop() { SendProgressStep(rows_ % kProgressRows); }
  // After each row: false once 20 errors were reported since the loop began.
  bool Next() {
    if (++rows_ % kProgressRows == 0) SendProgressStep(kProgressRows);
    if (!application_ || !application_->TooManyErrors()) return true;
    ShowStringMessage(kIdsErrorThresholdReached, 0);
    return false;
  }

 private:
  FApplication* application_;
  LONG rows_ = 0;
};

// The three-cursor walk: step(row, previous, current, next) for every row whose fix has a next
// fix no further than one past the range; the current cursor ends on the first row not done.
template <typename Step>
inline void WalkRows(const FFlightRange& range, bool guarded, FFixCursor& current, FFixCursor& previous, Step step) {
  RowLoop loop(guarded);
  FFixCursor next(current);
  for (LONG row = 0; next.NextBefore(range.GetHigh() + 1); ++row) {
    step(row, previous, current, next);
    previous = current;
    current = next;
    if (!loop.Next()) return;
  }
}
