#pragma once
// FFlightSummary: a flight's take-off and landing fixes (its flying range), altitude extremes,
// the cut-off fix the task-performance adjustment moves (with a saved copy), the grid bounds
// and the link to the stored task performance. The take-off and landing detection fills it; it
// is stored as one 72-byte block of the flight file.
#include "foundation/entity.h"
#include "platform/core/types.h"

class CFlight;
class FBuffer;
class FDecRect;
class FFieldList;
class FFile;
class FFixCursor;
class FFlightRange;

class FFlightSummary : public FEntity {
 public:
  static constexpr LONG kIdentifier = 230;
  static constexpr int kBlockLength = 72;
  static constexpr WORD kBlockType = 6;

  explicit FFlightSummary(CFlight* flight);
  FFlightSummary(const FFlightSummary&) = delete;
  FFlightSummary& operator=(const FFlightSummary&) = delete;
  ~FFlightSummary() override = default;

  CFlight* GetFlight() const { return flight_; }
  // One walk over the fixes: the altitude extremes and, with detect, the take-off (the first
  // fix from which the flight keeps fast or climbs or sinks steeply) and the landing (the
  // first fix of the final run of slow fixes after it). Without detect the flying range is the
  // whole flight. The "IMPORT" take-off options are read on each call.
  void Analyse(BOOL detect);
  // Take-off fix to landing fix, with the flight; the whole record when no take-off was found.
  FFlightRange GetFlyingRange() const;
  // A detection that found no take-off leaves take-off and landing at the last of several fixes
  // (as the flight file keeps it); no detected take-off is ever there.
  BOOL IsTakeOffMissing() const;
  // The flying range with both ends held to the cut-off fix when one is set.
  FFlightRange GetAnalysisRange() const;
  void SetFlyingRange(LONG takeOffFix, LONG landingFix);
  LONG GetTakeOffFix() const { return takeOffFix_; }
  LONG GetLandingFix() const { return landingFix_; }
  double GetLowestAltitude() const { return lowestAltitude_; }
  double GetHighestAltitude() const { return highestAltitude_; }
  void SetAltitudes(double lowest, double highest);
  // The cut-off fix: where the task performance ends, set by hand; 0 for none.
  LONG GetAdjustableFix() const { return cutOffFix_; }
  void SetAdjustableFix(LONG index) { cutOffFix_ = index; }
  LONG GetSavedAdjustableFix() const { return savedCutOffFix_; }
  void SaveAdjustableFix() { savedCutOffFix_ = cutOffFix_; }
  void RestoreAdjustableFix() { cutOffFix_ = savedCutOffFix_; }
  void ClearSavedAdjustableFix() { savedCutOffFix_ = 0; }

  // Where the flight's task performance is stored; -1 for nowhere.
  LONG GetPerformanceBlockPosition() const { return performanceBlockPosition_; }
  // So that a write to a new file appends the performance afresh.
  void ForgetPerformanceBlock() { performanceBlockPosition_ = -1; }

  // The rectangle's edges are kept for projection 0 (the national grid) only, else all four
  // bounds are 0.
  void SetBounds(const FDecRect& rect, WORD projectionId);
  double GetBoundsEast() const { return boundsEast_; }
  double GetBoundsWest() const { return boundsWest_; }
  double GetBoundsNorth() const { return boundsNorth_; }
  double GetBoundsSouth() const { return boundsSouth_; }

  // The block at the position the slot holds, appended when that is -1 and the slot then set.
  // A slot position of -1 writes nothing. Nonzero on success, 0 on a failure (shown by the file).
  BOOL WriteBlock(FFile* file, LONG slotPosition, LONG performanceBlockPosition);
  // The block at the position into the fields; 0 for position -1 or a failed read.
  BOOL ReadBlock(FFile* file, LONG blockPosition);
  // The stored image of the first thirteen fields, and back.
  void StoreBlock(BYTE* bytes) const;
  void LoadBlock(const BYTE* bytes);

  int GetBufferLength(FBuffer* buffer, const FFieldList* format) override;

  // The low and high points after the launch and the two fixes of the greatest height gain,
  // searched from the thermal analysis' launch end and latest big climb when there is one.
  // Kept in memory only; 0 until found.
  void AnalyseHeights();
  LONG GetLowPointFix() const { return lowPointFix_; }
  LONG GetHighPointFix() const { return highPointFix_; }
  LONG GetGainLowFix() const { return gainLowFix_; }
  LONG GetGainHighFix() const { return gainHighFix_; }

 private:
  enum class WalkState { kNoDetection, kBeforeTakeOff, kFlying, kLanded };
  struct Options;
  void StepFix(const FFixCursor& cursor, WalkState& state, const Options& options);
  static BOOL IsSpeedTakeOff(const FFixCursor& cursor, const Options& options);
  static BOOL IsClimbTakeOff(const FFixCursor& cursor, const Options& options);
  int MeasureFormat(FBuffer* buffer, const FFieldList* format, int depth);

  CFlight* flight_;
  WORD blockType_ = kBlockType;
  WORD blockSecond_ = 0;
  LONG performanceBlockPosition_ = -1;
  double boundsEast_ = 0;
  double boundsWest_ = 0;
  double boundsNorth_ = 0;
  double boundsSouth_ = 0;
  double lowestAltitude_ = 0;
  double highestAltitude_ = 0;
  LONG cutOffFix_ = 0;
  LONG reserved_ = 0;
  LONG takeOffFix_ = 1;
  LONG landingFix_ = 1;
  LONG savedCutOffFix_ = 0;
  LONG lowPointFix_ = 0;
  LONG highPointFix_ = 0;
  LONG gainLowFix_ = 0;
  LONG gainHighFix_ = 0;
};
