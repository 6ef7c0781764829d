#pragma once
// CAnalysisPosition: one task point of an attempt or performance: the record number of the fix
// that achieved it (0: none), how it was achieved, and where the map labels the leg to it.
#include <array>
#include <memory>
#include <vector>

#include "flight/fix_record.h"
#include "geo/grid_point.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CTaskAttempt;
class FDecimal;
class FStringList;
class FTask;
class FTime;

// Columns of the Task Performance table.
inline constexpr UINT kPositionLabelColumn = 9164;
inline constexpr UINT kPositionLegColumn = 1259;
inline constexpr UINT kPositionTimeColumn = 1260;
inline constexpr UINT kPositionFixColumn = 10253;
inline constexpr UINT kPositionAchievementColumn = 1264;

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

// A stored position: the fix record it carries, then achieving fix, reserved and flags.
inline constexpr int kPositionEntryLength = kFixRecordLength + 12;

// The user's units texts of task achievements with the units' labels: distances as
// "TaskDistance" ("99990.0"), speeds as "AverageSpeed" ("990.0").
CString TaskDistanceText(double metres);
CString AverageSpeedText(double metresPerSecond);

class CAnalysisPosition {
 public:
  explicit CAnalysisPosition(CTaskAttempt* owner) : owner_(owner) {}
  // From a stored entry of kPositionEntryLength bytes.
  CAnalysisPosition(const BYTE* entry, CTaskAttempt* owner);
  // All but the owner and the saved states.
  CAnalysisPosition(const CAnalysisPosition& other, CTaskAttempt* owner)
      : owner_(owner),
        fixRecord_(other.fixRecord_),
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
  // Keeps the present state for RestoreSaved, then sets fix and flags (0x01 kept).
  void SaveAndSet(DWORD fix, DWORD flags);
  // Takes back the newest saved state, if any.
  void RestoreSaved();
  int GetSavedCount() const { return static_cast<int>(saved_.size()); }
  // The stored entry: the fix record as held, achieving fix, reserved, flags.
  void StoreEntry(BYTE* entry) const;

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
  // The index in the owner's positions; -2 without owner or when absent.
  int GetIndex() const;
  // The time of the achieving fix when achieved, else undefined.
  FTime GetFixTime() const;
  // Texts of the label (9164) and achievement (1264) columns; empty for other columns.
  CString GetDetailText(UINT column, const FTask* task) const;
  // The leg column (1259: the task's leg to the point, none for the start) and the fix column
  // (10253: the achieved fix with the mark as its text, none when excluded); none without a
  // flight or for other columns.
  std::unique_ptr<FDecimal> MakeValue(UINT column, const FTask* task) const;
  // The time column (1260); undefined for others.
  FTime GetTime(UINT column) const;
  // The position's line of the Flight Performance Report.
  void Report(FStringList* lines, const FTask* task) const;

  // The leg's figure for the performance's table: "(" the distance ")" for a partial position,
  // else the leg's speed over its fixes; empty without owner, when excluded, or for the start.
  CString GetAchievementText(const FTask* task) const;

 private:
  void SetFlags(DWORD fix, DWORD flags) {
    achievingFix_ = fix;
    flags_ = (flags_ & kPositionKept) | flags;
  }

  CTaskAttempt* owner_;
  // Never filled by the analysis: written and read back as held.
  std::array<BYTE, kFixRecordLength> fixRecord_{};
  DWORD achievingFix_ = 0;
  LONG reserved_ = 0;  // never set; kept as held
  DWORD flags_ = 0;
  FGridPoint gridPoint_;
  std::vector<std::unique_ptr<CAnalysisPosition>> saved_;  // newest last
};
