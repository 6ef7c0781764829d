/*
 * Finds a flight's altitude extremes and, on request, its take-off and landing in one walk over
 * the fixes. Analyse reads the options, sets the results that hold if nothing is found, then hands
 * each later fix to StepFix, which moves a small state machine. The two take-off tests look ahead
 * with copies of the cursor, so the walk keeps its place. Without a flight or a first fix the
 * summary stays as it was.
 */
#include <algorithm>
#include <cmath>

#include "analysis/flight_summary.h"
#include "analysis/option_seconds.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "flight/vario_averager.h"
#include "foundation/string_option.h"

struct FFlightSummary::Options {
  LONG speedPeriod;
  double speedThreshold;
  LONG climbPeriod;
  double climbInitial;
  double climbAverage;
};

void FFlightSummary::Analyse(BOOL detect) {
  if (!flight_) return;
  const Options options{TruncatedSeconds(FDecimalOption("IMPORT,SpeedPeriod,30").GetValue()),
                        FDecimalOption("IMPORT,SpeedThreshold,(10.29559,2.5738975)").GetValue(),
                        TruncatedSeconds(FDecimalOption("IMPORT,ClimbPeriod,20").GetValue()),
                        FDecimalOption("IMPORT,ClimbInitial,1.029559").GetValue(),
                        FDecimalOption("IMPORT,ClimbAverage,3.088677").GetValue()};
  FFixCursor cursor(flight_, 1);
  if (cursor.IsUnpositioned()) return;
  lowestAltitude_ = highestAltitude_ = cursor.GetAltitude(0);
  const LONG count = flight_->CountRecords();
  WalkState state = detect ? WalkState::kBeforeTakeOff : WalkState::kNoDetection;
  // With detection both ends start at the last fix, the form IsTakeOffMissing recognises if no
  // take-off follows.
  takeOffFix_ = detect ? count : 1;
  landingFix_ = count;
  while (cursor.Next()) StepFix(cursor, state, options);
}

void FFlightSummary::StepFix(const FFixCursor& cursor, WalkState& state, const Options& options) {
  const double altitude = cursor.GetAltitude(0);
  if (altitude <= lowestAltitude_) lowestAltitude_ = altitude;
  if (altitude >= highestAltitude_) highestAltitude_ = altitude;
  if (state == WalkState::kNoDetection) return;
  // The tests are separate ifs, so a slow fix can be take-off and landing candidate in one step. A
  // later fast fix moves the landing back to the last fix: slow at 8, fast at 9 and slow from 10
  // on ends with 10.
  if (state == WalkState::kBeforeTakeOff && (IsSpeedTakeOff(cursor, options) || IsClimbTakeOff(cursor, options))) {
    takeOffFix_ = cursor.GetRecordNumber();
    state = WalkState::kFlying;
  }
  if (state == WalkState::kFlying && cursor.GetSpeed() < options.speedThreshold) {
    landingFix_ = cursor.GetRecordNumber();
    state = WalkState::kLanded;
  }
  if (state == WalkState::kLanded && cursor.GetSpeed() >= options.speedThreshold) {
    landingFix_ = flight_->CountRecords();
    state = WalkState::kFlying;
  }
}

BOOL FFlightSummary::IsSpeedTakeOff(const FFixCursor& cursor, const Options& options) {
  FFixCursor a(cursor);
  FFixCursor b(cursor);
  if (!b.Next()) return 0;
  for (;;) {
    // From the two cursors themselves: a range of the pair would place new cursors by record
    // number, a walk over the blocks for every fix.
    const FGeoPoint from = a.GetGeoPoint();
    const FGeoPoint to = b.GetGeoPoint();
    const int seconds = b.SecondsSince(a);
    // Equal times or an undefined position count as speed 0, which avoids dividing by zero and
    // fails the test.
    const double speed = seconds == 0 || from.IsUndefined() || to.IsUndefined() ? 0 : from.DistanceTo(to) / seconds;
    if (speed <= options.speedThreshold) return 0;
    a.Next();
    if (!b.Next()) return 0;
    // Checked after the step, so the pair that reaches the period is not itself tested for speed.
    // With fixes every 10 s and a period of 30 s, two fast pairs are enough.
    if (b.SecondsSince(cursor) >= options.speedPeriod) return 1;
  }
}

BOOL FFlightSummary::IsClimbTakeOff(const FFixCursor& cursor, const Options& options) {
  FFixCursor next(cursor);
  if (!next.Next()) return 0;
  if (std::fabs(next.ClimbRateSince(cursor)) <= options.climbInitial) return 0;
  // At least 1, because the period is a divisor below.
  const LONG period = options.climbPeriod < 1 ? 1 : options.climbPeriod;
  FVarioAverager averager(period, cursor.GetAltitude(0));
  FFixCursor previous(cursor);
  while (!averager.Add(next.GetAltitude(0), next.SecondsSince(previous))) {
    previous = next;
    if (!next.Next()) return 0;
  }
  // A difference of 80 m over 20 s is 4, above the default 3.088677. Sinking counts the same as
  // climbing.
  return std::fabs(averager.GetDifference(TRUE) / period) > options.climbAverage;
}
