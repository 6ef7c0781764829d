// A thermal result's figures by column: gain and rate, the climb's wind from the track
// analysis' estimates, and the distance and speed of a launch or glide, on the task or off it.
#include "analysis/thermal_analysis.h"
#include "analysis/thermal_result.h"
#include "analysis/track_analysis.h"
#include "analysis/wind_average.h"
#include "analysis/wind_estimate.h"
#include "analysis/wind_estimate_list.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/decimal.h"
#include "geo/heading.h"
#include "geo/vector.h"
#include "tasks/task.h"
#include "tasks_ui/active_task.h"

namespace {

constexpr char kResultValuePicture[] = "99999999990.0999999999999999";
constexpr char kResultHeadingPicture[] = "990";

FDecimal* ResultValue(double value) { return new FDecimal(value, 0, CString(), kResultValuePicture); }
FDecimal* ResultUndefined() { return new FDecimal(0, kValueUndefined, CString(), kResultValuePicture); }
FDecimal* ResultEmpty() { return new FDecimal(0, -1, CString(), kResultValuePicture); }

// A figure never worked out is undefined, none is empty.
FDecimal* ResultMeasure(double value) {
  if (value < 0) return ResultUndefined();
  return value == 0 ? ResultEmpty() : ResultValue(value);
}

}  // namespace

FThermalResult::FThermalResult(CFlight* flight, const FIndexRange& range, FThermalResultKind kind)
    : flight_(flight), range_(range), kind_(kind) {
  // MakeValue reads a negative coreSeconds_ as undefined and 0 as empty, so a climb without wind
  // shows empty wind cells. CalculateWind adds to both sums and needs them to start at 0.
  if (kind_ == kResultClimb) coreGain_ = coreSeconds_ = 0;
}

FThermalResult::FThermalResult(const FThermalAnalysis* analysis, const FIndexRange& range, FThermalResultKind kind)
    : FThermalResult(analysis ? analysis->GetFlight() : nullptr, range, kind) {
  analysis_ = analysis;
  // The delegated constructor has already set the range, the flight and the zeroed sums that
  // CalculateWind builds on. Only a climb in an analysis whose flags equal 1 gets a wind.
  if (kind_ == kResultClimb && analysis_ && analysis_->GetFlags() == 1) CalculateWind();
}

int FThermalResult::GetTaskLeg() const { return FFlightRange(range_.GetLow(), range_.GetHigh(), flight_).GetLegIndex(); }

FVector FThermalResult::GetWindVector() const { return FVector(windSpeed_, windAngle_); }

// Averages the second-pass wind estimates that overlap the climb, each weighted by the seconds it
// shares with it. The same pass sums the altitude gain and seconds of those shared parts into the
// core figures. Without a track analysis the figures stay as the constructor left them.
void FThermalResult::CalculateWind() {
  const FTrackAnalysis* track = flight_ ? flight_->GetTrackAnalysis() : nullptr;
  if (!track) return;
  const FWindEstimateList& estimates = track->GetPass2Estimates();
  FWindAverage average;
  // Walked by position: an estimate list is a linked list, each index a walk from its head.
  for (POSITION pos = estimates.GetHeadPosition(); pos;) {
    const auto* estimate = static_cast<const FWindEstimate*>(FPointerList::ElementAt(estimates.GetNext(pos)));
    if (!estimate) continue;
    const FIndexRange rows = estimate->GetFixRange();
    if (rows.IsEmpty() || rows.GetHigh() < range_.GetLow()) continue;
    // Ending the walk here relies on the list being in fix order: once an estimate starts past the
    // climb's end, the later ones do too.
    if (rows.GetLow() > range_.GetHigh()) break;
    const FIndexRange overlap = rows.Intersect(range_);
    const FFlightRange part(overlap.GetLow(), overlap.GetHigh(), flight_);
    const int seconds = part.GetSeconds();
    // A one-fix touch has no seconds; the weight would fall back to the whole estimate's.
    if (overlap.IsEmpty() || seconds <= 0) continue;
    // The weight is asked for the shared seconds only, so an estimate that reaches beyond the
    // climb counts for the part inside it.
    const double weight = estimate->GetWeight(seconds);
    if (weight <= 0) continue;
    average.AddVector(*estimate, weight);
    coreGain_ += part.GetAltitudeGain();
    coreSeconds_ += seconds;
  }
  windSpeed_ = average.GetMagnitude();
  windAngle_ = average.GetAngleValue();
}

// Gives -1 when the figure does not apply and 0 when the analysis has no wind; ResultMeasure turns
// these into undefined and empty. Otherwise it is the length of the task distance gained along the
// leg plus the wind scaled by the glide's seconds. A gain of 3000 with a wind of 5 at right angles
// over 800 seconds gives sides of 3000 and 4000, so 5000.
double FThermalResult::GetMeasure() const {
  if (kind_ != kResultGlide || !IsOnTask() || !analysis_ || analysis_->GetFlags() != 1) return -1;
  if (!analysis_->HasWind()) return 0;
  const FFlightRange range(range_.GetLow(), range_.GetHigh(), flight_);
  const FTask* task = GetCurrentTask();
  const FVector ground(range.GetTaskDistanceGained(task), task ? task->GetLegDirection(GetTaskLeg()) : 0);
  const FVector drift = analysis_->GetWind().Scaled(range.GetSeconds());
  return ground.Plus(drift).GetMagnitude();
}

double FThermalResult::GetMeasurePerTime() const {
  const double measure = GetMeasure();
  // A measure of 0 gives -1 here as well, so without wind the air distance cell is empty while the
  // air speed cell is undefined.
  if (!(measure > 0)) return -1;
  const int seconds = FFlightRange(range_.GetLow(), range_.GetHigh(), flight_).GetSeconds();
  return seconds > 0 ? measure / seconds : -1;
}

// Returns a new object on every path, which the caller must delete. A glide answers its distance
// and speed columns in the first switch; its other columns fall through to the second, shared by
// all kinds.
FDecimal* FThermalResult::MakeValue(int code) const {
  const FFlightRange range(range_.GetLow(), range_.GetHigh(), flight_);
  if (kind_ == kResultGlide) {
    switch (code) {
      case kResultColumnDistance:
        return ResultValue(IsOnTask() ? range.GetTaskDistanceGained(GetCurrentTask()) : range.GetStraightDistance());
      case kResultColumnSpeed:
        return IsOnTask() ? ResultValue(range.GetTaskSpeed(GetCurrentTask())) : ResultUndefined();
      case kResultColumnAirDistance:
        return ResultMeasure(GetMeasure());
      case kResultColumnAirSpeed:
        return ResultMeasure(GetMeasurePerTime());
      default:
        break;
    }
  }
  switch (code) {
    case kResultColumnGain:
      return ResultValue(range.GetAltitudeGain());
    case kResultColumnClimbRate: {
      const int seconds = range.GetSeconds();
      // A gain of 180 over 60 seconds gives 3; a one-fix range has no seconds and gives 0 instead
      // of a division by zero.
      return ResultValue(seconds > 0 ? range.GetAltitudeGain() / seconds : 0);
    }
    case kResultColumnWindSpeed:
      if (coreSeconds_ < 0) return ResultUndefined();
      return coreSeconds_ == 0 ? ResultEmpty() : ResultValue(windSpeed_);
    case kResultColumnWindDirection:
      if (coreSeconds_ < 0) return new FHeading(0, kValueUndefined, CString(), kResultHeadingPicture);
      // State -1 marks the heading empty, matching the wind speed cell, when no estimate added any
      // seconds to the climb.
      return new FHeading(windAngle_, coreSeconds_ == 0 ? -1 : 0, CString(), kResultHeadingPicture);
    case kResultColumnDistance:
      if (kind_ == kResultLaunch) return ResultValue(range.GetStraightDistance());
      // Glides have returned above, so this serves the kinds other than launch and glide; a stored
      // value of -1 or less means there is none.
      return distance_ <= -1 ? ResultUndefined() : ResultValue(distance_);
    case kResultColumnSpeed:
      return speed_ <= -1 ? ResultUndefined() : ResultValue(speed_);
    default:
      return ResultUndefined();
  }
}
