#pragma once
// CAnalysisPosition: one task point of an attempt or performance: the record number of the fix
// that achieved it (0: none), how it was achieved, and where the map labels the leg to it.
#include "geo/grid_point.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CTaskAttempt;
class FTask;

// Flags of a position. 0x01 is kept by every setter.
inline constexpr DWORD kPositionKept = 0x01;
inline constexpr DWORD kPositionAchieved = 0x02;
inline constexpr DWORD kPositionByHand = 0x04;
// The attempt ended on the leg to this point, at its last fix.
inline constexpr DWORD kPositionPartial = 0x08;
// The point lies beyond where the attempt ended.
inline constexpr DWORD kPositionExcluded = 0x10;
// Why a partial attempt ended: at the cut-off set by hand, where an engine run began.
inline constexpr DWORD kPositionEndsAtCutOff = 0x40;
inline constexpr DWORD kPositionEndsAtEngineRun = 0x80;

// The user's units texts of task achievements with the units' labels: distances as
// "TaskDistance" ("99990.0"), speeds as "AverageSpeed" ("990.0").
CString TaskDistanceText(double metres);
CString AverageSpeedText(double metresPerSecond);

class CAnalysisPosition {
 public:
  explicit CAnalysisPosition(CTaskAttempt* owner) : owner_(owner) {}
  // All but the owner.
  CAnalysisPosition(const CAnalysisPosition& other, CTaskAttempt* owner)
      : owner_(owner),
        achievingFix_(other.achievingFix_),
        reserved_(other.reserved_),
        flags_(other.flags_),
        gridPoint_(other.gridPoint_) {}
  CAnalysisPosition(const CAnalysisPosition&) = delete;
  CAnalysisPosition& operator=(const CAnalysisPosition&) = delete;

  void Set(DWORD fix) { SetFlags(fix, kPositionAchieved); }
  void SetByHand(DWORD fix) { SetFlags(fix, kPositionAchieved | kPositionByHand); }
  // mark: kPositionEndsAtCutOff, kPositionEndsAtEngineRun or 0.
  void SetPartial(DWORD fix, DWORD mark) { SetFlags(fix, kPositionPartial | mark); }
  void Exclude() { flags_ |= kPositionExcluded; }
  void Clear() { achievingFix_ = 0, reserved_ = 0, flags_ = 0; }

  CTaskAttempt* GetOwner() const { return owner_; }
  void SetOwner(CTaskAttempt* owner) { owner_ = owner; }
  DWORD GetAchievingFix() const { return achievingFix_; }
  LONG GetReserved() const { return reserved_; }
  DWORD GetFlags() const { return flags_; }
  BOOL IsAchieved() const { return achievingFix_ != 0 && !(flags_ & kPositionExcluded); }
  BOOL IsFullyAchieved() const { return IsAchieved() && !(flags_ & kPositionPartial); }
  // The achieving fix when achieved, else 0.
  DWORD GetAchievedFix() const { return IsAchieved() ? achievingFix_ : 0; }
  // The leg's label point; undefined until the performance locates its labels.
  const FGridPoint& GetGridPoint() const { return gridPoint_; }
  void SetGridPoint(const FGridPoint& point) { gridPoint_ = point; }
  // Empty without fix; "a" set by hand or ended at the cut-off, "e" ended at an engine run.
  const char* GetMark() const;
  // The leg's figure for the performance's table: "(" the distance ")" for a partial position,
  // else the leg's speed over its fixes; empty without owner, when excluded, or for the start.
  CString GetAchievementText(const FTask* task) const;

 private:
  void SetFlags(DWORD fix, DWORD flags) {
    achievingFix_ = fix;
    flags_ = (flags_ & kPositionKept) | flags;
  }

  CTaskAttempt* owner_;
  DWORD achievingFix_ = 0;
  LONG reserved_ = 0;  // never set; kept as held
  DWORD flags_ = 0;
  FGridPoint gridPoint_;
};
