#include "flight/flight.h"

#include <algorithm>
#include <new>

#include "flight/fix_cursor.h"
#include "flight/fix_record.h"
#include "flight/flight_block.h"
#include "flight/flight_facts.h"
#include "flight/flight_fix.h"
#include "flight/flight_range.h"
#include "flight/string_ids.h"
#include "flight/track_selection.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "messages/message.h"
#include "messages/work_progress.h"
#include "tasks/task.h"

namespace {

constexpr LONG kSecondsPerDay = 86400;
// A step back in the time of day passes midnight only from late in the day to early in the next:
// any other step back is a clock fault, and taking it as a new day would stretch the flight by a day.
constexpr LONG kMidnightLastFrom = 22 * 3600;
constexpr LONG kMidnightNewBefore = 2 * 3600;
constexpr double kNoFixAltitude = -32768.0;

template <class T, class... Args>
std::unique_ptr<T> MakeOrNull(Args&&... args) {
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

}  // namespace

CFlight::CFlight(const CString& path)
    : FRecordTable(kFlightTypeCode, kFixRecordLength, path),
      gpsDatum_(static_cast<WORD>(FIntegerOption("IMPORT", "GpsDatum", "100").GetValue())) {
  SetFormatLevel(1);
  SetLayoutVersion(1);
  // The analyses report their own parts that could not be made.
  analyses_ = MakeFlightAnalyses(*this);
  trackSelection_ = MakeOrNull<FTrackSelection>();
  const bool analysesWhole =
      analyses_ && analyses_->GetSummary() && analyses_->GetPerformanceList() && analyses_->GetThermalAnalysesList();
  if (analysesWhole && !trackSelection_) ReportMemory("Fli:Cstr:E004", CString());
}

CFlight::~CFlight() {
  // Before any part goes: a holder reading the flight meanwhile finds it closed.
  holding_.Invalidate();
  task_.reset();
  analyses_.reset();
  trackSelection_.reset();
}

void CFlight::RemoveAllFixes() {
  ClearBlocks();
  lastFixTimeDefined_ = false;
  if (analyses_) analyses_->DropEngineNoise();
  modifiedFlags_ |= kModifiedFixData;
}

LONG CountFlightFixes(const CFlight* flight) { return flight ? flight->CountRecords() : 0; }

FFlightHandle FlightHandle(const CFlight* flight) { return flight ? flight->GetHandle() : FFlightHandle(); }

CFlight::AddResult CFlight::AddFix(std::unique_ptr<FFlightFix> fix, int noise) {
  AddResult result;
  if (!fix) {
    result.stored = 1;
    return result;
  }
  if (AppendFix(*fix, noise, result.stored) != 0) result.rejected = std::move(fix);
  return result;
}

[[gnu::always_inline]] inline void CFlight::WriteFix(FFlightBlock& block, const FFlightFix& fix) {
  // Rounded once: the record is written from the fields and the block's bounds widened by them.
  const FFixFields fields = fix.GetFixFields();
  WriteFixRecord(block.GetLastRecord(), fields);
  block.IncludeFix(fields);
}

LONG CFlight::AppendFix(FFlightFix& fix, int noise, BOOL& stored) {
  // Nearly every imported fix is later than the last on the same first day, in WGS84, with room
  // in the last block: that way is kept free of calls. Any other fix, and every check that can
  // refuse one, is AppendFixInGeneral's.
  const FTime& time = fix.GetFixTime();
  const LONG given = time.GetSeconds();
  if (!time.IsDefined() || !lastFixTimeDefined_ || lastFixDay_ != 0 || given <= lastFixTimeOfDay_ ||
      given >= kSecondsPerDay || gpsDatum_ != kDatumWgs84)
    return AppendFixInGeneral(fix, noise, stored);
  auto* block = static_cast<FFlightBlock*>(TakeSlotInLastBlock());
  if (!block) return AppendFixInGeneral(fix, noise, stored);
  fix.SetFlight(this);
  lastFixTimeOfDay_ = given;
  WriteFix(*block, fix);
  stored = 1;
  if (noise >= 0) AppendEngineNoise(noise);
  modifiedFlags_ |= kModifiedFixData;
  return 0;
}

LONG CFlight::AppendFixInGeneral(FFlightFix& fix, int noise, BOOL& stored) {
  stored = 0;
  fix.SetFlight(this);
  const LONG given = fix.GetFixTime().GetSeconds();
  if (fix.GetFixTime().IsDefined() && lastFixTimeDefined_) {
    // Recorders give times of day; a fix after midnight is stored a day later. The new time is
    // compared with the last fix's time of day (a defined time is never negative). A recorder's
    // time is nearly always within its day: no division for it.
    const LONG time = given < kSecondsPerDay ? given : given % kSecondsPerDay;
    if (time == lastFixTimeOfDay_) {
      fix.SetDuplicateMessage(kIdsDuplicateTimestamp);
      return static_cast<LONG>(kIdsDuplicateTimestamp);
    }
    // Once the flight has passed midnight, a step from early in the day to late is a step back
    // over that midnight (00:00:05, then 23:59:45), not a fix almost a day later.
    const bool backward = time > lastFixTimeOfDay_ ? lastFixDay_ > 0 && lastFixTimeOfDay_ < kMidnightNewBefore &&
                                                         time >= kMidnightLastFrom
                                                   : !(lastFixTimeOfDay_ >= kMidnightLastFrom && time < kMidnightNewBefore);
    if (backward) {
      fix.SetSequenceMessage(kIdsTimeSequenceError);
      return static_cast<LONG>(kIdsTimeSequenceError);
    }
    if (time < lastFixTimeOfDay_) ++lastFixDay_;
    lastFixTimeOfDay_ = time;
    // Nothing to add on the first day, where nearly every fix lies.
    const LONG later = static_cast<LONG>(static_cast<LONGLONG>(lastFixDay_) * kSecondsPerDay + time - given);
    if (later != 0) fix.AddSeconds(later);
  } else {
    lastFixDay_ = given / kSecondsPerDay;
    lastFixTimeOfDay_ = given % kSecondsPerDay;
  }
  // A stored time past the largest is undefined, and the next fix is not compared with it.
  lastFixTimeDefined_ = fix.GetFixTime().IsDefined();
  if (gpsDatum_ != kDatumWgs84) fix.ConvertDatum(gpsDatum_);
  auto* block = static_cast<FFlightBlock*>(AppendRecordSlot());
  stored = block != nullptr;
  if (block) WriteFix(*block, fix);
  if (noise >= 0) AppendEngineNoise(noise);
  modifiedFlags_ |= kModifiedFixData;
  return 0;
}

void CFlight::ZeroAltitudesAfter(LONG kept) {
  LONG before = 0;
  for (int i = 0; i < GetBlockCount(); ++i) {
    auto* block = static_cast<FFlightBlock*>(GetBlockAt(i));
    const LONG count = block->GetCount();
    if (before + count > kept) block->ZeroAltitudesFrom(static_cast<int>(std::max<LONG>(kept - before, 0)));
    before += count;
  }
  if (before > kept) modifiedFlags_ |= kModifiedFixData;
}

void CFlight::AppendEngineNoise(int noise) {
  if (analyses_) analyses_->AppendEngineNoise(noise);
}

FRecordBlock* CFlight::MakeBlock(const FRecordBlock* templateBlock, LONG position) {
  return new (std::nothrow) FFlightBlock(this, templateBlock, position);
}

FRecord* CFlight::MakeRecord(const CTableCursor* cursor, int) {
  if (!cursor || cursor->IsUnpositioned()) return nullptr;
  auto* fix = new (std::nothrow) FFlightFix(this, cursor->GetRecord());
  if (fix) fix->SetRecordNumber(cursor->GetRecordNumber());
  return fix;
}

FStringList* CFlight::GetBlockNames() const {
  auto* names = new FStringList();
  for (const char* name : {"file audit trail", "engine noise data", "engine analysis summary", "smooth tour block",
                           "track analysis block", "track interpolation block", "wind estimate"})
    names->Append(name);
  return names;
}

void CFlight::ComputeBlockBounds(FWorkProgress& progress) {
  for (int i = 0; i < GetBlockCount(); ++i) {
    auto* block = static_cast<FFlightBlock*>(GetBlockAt(i));
    block->ComputeBounds();
    progress.Step(block->GetCount());
  }
}

void CFlight::ComputeBounds() {
  geoBounds_.SetUndefined();
  gridBounds_.Clear();
  for (int i = 0; i < GetBlockCount(); ++i) {
    const auto* block = static_cast<const FFlightBlock*>(GetBlockAt(i));
    geoBounds_.Include(block->GetGeoRect());
    gridBounds_.Include(block->GetGridRect());
  }
}

void CFlight::Reproject(const FProjection& projection, FWorkProgress& progress) {
  progress.Begin(kIdsConvertingFlightCoordinates, GetBlockCount());
  for (int i = 0; i < GetBlockCount(); ++i) {
    static_cast<FFlightBlock*>(GetBlockAt(i))->ComputeGridPoints(projection);
    progress.Step(1);
  }
  progress.End();
  projectionId_ = projection.GetId();
  modifiedFlags_ |= kModifiedProjection;
  flightFlags_ |= kFlightGridValid;
  ComputeBounds();
  if (analyses_) analyses_->SetBounds(gridBounds_, projectionId_);
}

BOOL CFlight::ConvertCoordinates(FWorkProgress& progress) {
  const FProjection* projection = FindProgramProjection(0);
  if (!projection) return 0;
  progress.Begin(kIdsConvertingFlightCoordinates, GetBlockCount());
  for (int i = 0; i < GetBlockCount(); ++i) {
    static_cast<FFlightBlock*>(GetBlockAt(i))->ComputeGeoPoints(*projection);
    progress.Step(1);
  }
  progress.End();
  flightFlags_ |= kFlightGeoValid | kFlightGridValid;
  projectionId_ = 0;
  return 1;
}

void CFlight::SetTakeOffAltitude(double altitude) {
  const FFixCursor takeOff(this, analyses_ ? analyses_->GetTakeOffFix() : 0);
  if (takeOff.IsUnpositioned()) return;
  altitudeOffset_ = altitude - takeOff.GetAltitude(0);
  modifiedFlags_ |= kModifiedTakeOffAltitude;
}

double CFlight::GetMaximumAltitude(int flags) {
  double highest = kNoFixAltitude;
  bool any = false;
  FFixCursor cursor(this, 0);
  while (cursor.Next()) {
    const double altitude = cursor.GetAltitude(flags);
    if (!any || altitude > highest) highest = altitude;
    any = true;
  }
  return highest;
}

FAltitudeRange CFlight::GetAltitudeRange() const { return analyses_ ? analyses_->GetAltitudeRange() : FAltitudeRange(); }

FFlightRange CFlight::GetFixRange() {
  const LONG count = CountRecords();
  if (count == 0) return FFlightRange();
  return FFlightRange(1, static_cast<DWORD>(count), this);
}

FFlightRange CFlight::GetFlightRange() { return analyses_ ? analyses_->GetFlyingRange() : FFlightRange(); }

FFlightFix CFlight::GetRangeStartFix() { return FFlightFix(FFixCursor(this, analyses_ ? analyses_->GetTakeOffFix() : 0)); }

FGeoPoint CFlight::GetTakeOffPosition() { return GetRangeStartFix().GetPosition(); }

FFlightFix CFlight::GetRangeEndFix() { return FFlightFix(FFixCursor(this, analyses_ ? analyses_->GetLandingFix() : 0)); }

int CFlight::GetFlightDuration(BOOL minutes) {
  const int seconds = GetRangeEndFix().GetFixTime().SecondsAfter(GetRangeStartFix().GetFixTime());
  return minutes ? RoundedIntegerDivision(seconds, 60, FALSE) : seconds;
}

FTimeRange CFlight::GetSelectionTimeRange(BOOL clear) {
  FTimeRange range;
  if (!trackSelection_) return range;
  for (int i = 0; i < trackSelection_->GetCount(); ++i)
    range.Include(FFixCursor(this, static_cast<LONG>(trackSelection_->GetValueAt(i))).GetTime());
  if (clear)
    while (!trackSelection_->IsEmpty()) trackSelection_->Unselect();
  return range;
}

BOOL CFlight::ReplaceTask() {
  task_.reset();
  task_ = MakeOrNull<FTask>(0, projectionId_);
  if (task_) return 1;
  ReportMemory("Fli:RepTsk:E001", GetFilePath());
  return 0;
}

CString CFlight::GetFilePath() const { return (modifiedFlags_ & kModifiedFixData) ? auditSource_ : GetPathName(); }

CString CFlight::GetFileName() const { return PathGetFileName(GetFilePath()); }

CString CFlight::GetFileTitle() const { return PathGetTitle(GetFilePath()); }

CString CFlight::DescribeChanges() const {
  static constexpr struct {
    DWORD flag;
    UINT id;
  } kChanges[] = {{kModifiedProjection, kIdsChangedProjection},       {kModifiedTakeOffAltitude, kIdsChangedTakeOffAltitude},
                  {kModifiedTask, kIdsChangedTaskDefinition},         {kModifiedPerformance, kIdsChangedTaskPerformance},
                  {kModifiedFlightData, kIdsChangedFlightDataRecord}, {kModifiedEngineAnalysis, kIdsChangedEngineAnalysis}};
  CString changes;
  for (const auto& change : kChanges)
    if (modifiedFlags_ & change.flag) changes += FMessage::FromId(change.id).GetText();
  return changes;
}

void CFlight::ForgetFilePositions() {
  DetachBlocks();
  if (analyses_) analyses_->ForgetFilePositions();
}

void CFlight::SetAudit(DWORD action, const CString& timeStamp, const CString& source, const CString& version) {
  auditAction_ = action;
  auditTimeStamp_ = timeStamp;
  auditSource_ = source;
  auditVersion_ = version;
}

void CFlight::AnalyseImport(int summaryFlag, FWorkProgress& progress) {
  if (!GetSummary()) return;
  flightFlags_ |= kFlightGeoValid;
  ComputeBlockBounds(progress);
  ComputeBounds();
  analyses_->AnalyseImport(summaryFlag, progress);
}

int CFlight::DoTrackAnalysis(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor,
                             FReportSink& reports, FWorkProgress& progress) {
  return analyses_ ? analyses_->DoTrackAnalysis(averagerPeriod, pass1Spread, pass2Spread, zeroWindFactor, reports,
                                                progress)
                   : 0;
}
