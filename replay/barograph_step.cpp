/*
 * Gathers the values of successive fixes into fixed time steps and turns each step's range into
 * pixel heights. Start opens the first step, and AddSample takes the time since the previous fix
 * and reports when the step is over. The caller must read the result before NextStep, which can
 * overwrite it, and repeats NextStep while it returns true.
 */
#include "replay/barograph_step.h"

#include "analysis/engine_noise.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "foundation/rounded_division.h"

namespace {
// One second short of twelve hours; AddSample refuses a longer gap before it touches Countdown.
constexpr LONG kLongestGap = 43199;
}  // namespace

FBarographStep::FBarographStep(double base, double switchLevel, double scale)
    : FDelayTimer(kSeconds), base_(base), switch_(switchLevel), scale_(scale) {}

void FBarographStep::IncludeFix(DWORD fix) {
  if (fix != 0) fixes_.Include(fix);
}

void FBarographStep::Start(LONG seconds, double value, DWORD fix) {
  maximum_ = minimum_ = value;
  IncludeFix(fix);
  // A fix 10 s into its column leaves 20 s of the 30.
  Countdown = Period - seconds;
}

BOOL FBarographStep::AddSample(LONG seconds, double value, DWORD fix) {
  if (seconds > kLongestGap) return FALSE;
  Countdown -= seconds;
  // The ending value must not widen this step's range, so it is set aside for NextStep.
  if (Countdown <= 0) {
    nextValue_ = value;
    nextFix_ = fix;
    return TRUE;
  }
  if (value > maximum_) maximum_ = value;
  if (value < minimum_) minimum_ = value;
  IncludeFix(fix);
  return FALSE;
}

BOOL FBarographStep::NextStep() {
  // The overrun carries over: a gap of 95 s taken from 30 leaves -65, then -35 and -5, both still
  // ended, and then 25, which opens the next step.
  Countdown += Period;
  if (Countdown <= 0) return TRUE;
  maximum_ = minimum_ = nextValue_;
  fixes_ = FIndexRange(nextFix_, nextFix_);
  nextValue_ = 0;
  nextFix_ = 0;
  return FALSE;
}

double FBarographStep::GetPlotValue() const { return switch_ > maximum_ ? minimum_ : maximum_; }

LONG FBarographStep::ToPixels(double value) const {
  const double pixels = SafeDivide(value - base_, scale_, 1000000.0);
  // The cast cuts towards zero, so the half takes the value's sign: 37.5 gives 38 and -2.5 gives
  // -3.
  return static_cast<LONG>(pixels >= 0 ? pixels + 0.5 : pixels - 0.5);
}

void FBarographStep::GetSpanLine(const FPoint& base, FPoint& low, FPoint& high) const {
  low = FPoint(base.x, base.y - GetMinPixels());
  // The extra pixel gives the line a length even when minimum and maximum round to the same
  // height.
  high = FPoint(base.x, base.y - GetMaxPixels() - 1);
}

void FBarographStep::StartAtFix(const FFixCursor& fix, const FTime& columnTime) {
  Start(fix.GetTime().SecondsAfter(columnTime), fix.GetAltitude(0), static_cast<DWORD>(fix.GetRecordNumber()));
}

BOOL FBarographStep::AddFix(const FFixCursor& leading, const FFixCursor& trailing) {
  return AddSample(leading.SecondsSince(trailing), leading.GetAltitude(0), static_cast<DWORD>(leading.GetRecordNumber()));
}

namespace {
// The fix's noise, or nothing without an engine-noise analysis.
const FEngineNoise* NoiseOf(const FFixCursor& fix) {
  const CFlight* flight = fix.GetFlight();
  return flight ? flight->GetEngineNoise() : nullptr;
}
double NoiseAt(const FEngineNoise& noise, const FFixCursor& fix) {
  return static_cast<double>(noise.GetNoiseAt(static_cast<DWORD>(fix.GetRecordNumber())));
}
}  // namespace

void FEngineStep::StartAtFix(const FFixCursor& fix, const FTime& columnTime) {
  const FEngineNoise* noise = NoiseOf(fix);
  if (!noise) return;
  Start(fix.GetTime().SecondsAfter(columnTime), NoiseAt(*noise, fix), static_cast<DWORD>(fix.GetRecordNumber()));
}

BOOL FEngineStep::AddFix(const FFixCursor& leading, const FFixCursor& trailing) {
  const FEngineNoise* noise = NoiseOf(leading);
  // Without noise data no step ends, so the caller gets no column to store.
  if (!noise) return FALSE;
  return AddSample(leading.SecondsSince(trailing), NoiseAt(*noise, leading), static_cast<DWORD>(leading.GetRecordNumber()));
}
