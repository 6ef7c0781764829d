#pragma once
// FFlightSummary: a flight's take-off and landing fixes (its flying range), altitude extremes,
// the fix index the task-performance adjustment moves (with a saved copy) and the grid extent.
// The take-off and landing detection fills it.
#include "geo/grid_rect.h"
#include "platform/core/types.h"

class CFlight;
class FFixCursor;
class FFlightRange;

class FFlightSummary {
 public:
  explicit FFlightSummary(CFlight* flight) : flight_(flight) {}

  CFlight* GetFlight() const { return flight_; }
  // One walk over the fixes: the altitude extremes and, with detect, the take-off (the first
  // fix from which the flight keeps fast or climbs or sinks steeply) and the landing (the
  // first fix of the final run of slow fixes after it). Without detect the flying range is the
  // whole flight. The "IMPORT" take-off options are read on each call.
  void Analyse(BOOL detect);
  // Take-off fix to landing fix, with the flight.
  FFlightRange GetFlyingRange() const;
  void SetFlyingRange(LONG takeOffFix, LONG landingFix);
  LONG GetTakeOffFix() const { return takeOffFix_; }
  LONG GetLandingFix() const { return landingFix_; }
  double GetLowestAltitude() const { return lowestAltitude_; }
  double GetHighestAltitude() const { return highestAltitude_; }
  void SetAltitudes(double lowest, double highest);
  LONG GetAdjustableFix() const { return adjustableFix_; }
  void SetAdjustableFix(LONG index) { adjustableFix_ = index; }
  LONG GetSavedAdjustableFix() const { return savedAdjustableFix_; }
  void SaveAdjustableFix() { savedAdjustableFix_ = adjustableFix_; }
  void RestoreAdjustableFix() { adjustableFix_ = savedAdjustableFix_; }
  void ClearSavedAdjustableFix() { savedAdjustableFix_ = 0; }
  LONG GetFilePosition() const { return filePosition_; }
  void SetFilePosition(LONG position) { filePosition_ = position; }
  // The rectangle's edges are kept for projection 0 (the national grid) only.
  void SetGridExtent(const FGridRect& rect, WORD projectionId);
  const FGridRect& GetGridExtent() const { return gridExtent_; }

 private:
  enum class WalkState { kNoDetection, kBeforeTakeOff, kFlying, kLanded };
  struct Options;
  void StepFix(const FFixCursor& cursor, WalkState& state, const Options& options);
  static BOOL IsSpeedTakeOff(const FFixCursor& cursor, const Options& options);
  static BOOL IsClimbTakeOff(const FFixCursor& cursor, const Options& options);

  CFlight* flight_;
  LONG takeOffFix_ = 0;
  LONG landingFix_ = 0;
  double lowestAltitude_ = 0;
  double highestAltitude_ = 0;
  LONG adjustableFix_ = 0;
  LONG savedAdjustableFix_ = 0;
  LONG filePosition_ = -1;
  FGridRect gridExtent_;
};
