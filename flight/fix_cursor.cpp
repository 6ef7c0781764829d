/*
 * Reads time, position, altitude, climb rate and analysis values from the fix record a table
 * cursor stands on. An unpositioned cursor yields zero, an undefined value or an index of -1
 * instead of touching a record. Analysis values are fetched through the flight and indexed by the
 * fix's offset in the flying range, not by its record number. The proximity cursor changes only
 * how blocks are entered: it passes over those that are empty or whose rectangle touches none of
 * its own.
 */
#include "flight/fix_cursor.h"

#include "foundation/seconds_after.h"
#include "flight/fix_record.h"
#include "flight/flight.h"
#include "flight/flight_block.h"
#include "flight/flight_fix.h"
#include "flight/flight_range.h"
#include "flight/vario_averager.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "messages/run_log.h"
#include "messages/trace.h"
#include "storage/record_block.h"

namespace {

constexpr LONG kVarioPeriod = 30;
constexpr double kRateLimit = 1000000.0;

}  // namespace

FFixCursor::FFixCursor(CFlight* flight, LONG recordNumber) : CTableCursor(flight, recordNumber) {}

FFixCursor::FFixCursor(const FFlightRange& range)
    : CTableCursor(range.GetFlight(), static_cast<LONG>(range.GetLow())) {}

// Fix cursors are only ever made on flights.
CFlight* FFixCursor::GetFlight() const { return static_cast<CFlight*>(GetTable()); }

FGridPoint FFixCursor::GetGridPoint() const {
  if (IsUnpositioned()) return FGridPoint();
  return FixRecordGridPoint(GetRecord());
}

double FFixCursor::GetAltitude(int flags) const {
  if (IsUnpositioned()) return 0;
  const CFlight* flight = GetFlight();
  // The flight is needed even with flags 0: a positioned cursor without one is reported and yields
  // 0.
  if (!flight) {
    ReportLogic("FliCsr:Alt:E001", Describe());
    return 0;
  }
  double altitude = FixRecordAltitude(GetRecord());
  // The offset goes in before the conversion, so it is in metres: 1000 m with an offset of 50
  // gives 1050 m, or about 3445 feet.
  if (flags & kAltitudeWithOffset) altitude += flight->GetAltitudeOffset();
  if (flags & kAltitudeInFeet) altitude *= kFeetPerMetre;
  return altitude;
}

// An unpositioned cursor counts as altitude 0, which would make the difference the other's whole
// altitude, so both should stand on a fix.
double FFixCursor::AltitudeDifference(const FFixCursor& other) const { return GetAltitude(0) - other.GetAltitude(0); }

FTime FFixCursor::GetTime() const {
  if (IsUnpositioned()) return FTime();
  return FTime::FromSeconds(FixRecordLong(GetRecord(), kFixTime));
}

// GetTime().SecondsAfter(other.GetTime()) without the two time objects: the track analysis asks
// several times a fix. An unpositioned cursor's time is undefined.
int FFixCursor::SecondsSince(const FFixCursor& other) const {
  if (IsUnpositioned() || other.IsUnpositioned()) return 0;
  // Across midnight the result stays positive: 10 s after a fix at 86390 s comes out as 20.
  return SecondsAfter(FixRecordLong(GetRecord(), kFixTime), FixRecordLong(other.GetRecord(), kFixTime));
}

double FFixCursor::ClimbRateSince(const FFixCursor& other) const {
  // Two fixes at the same time give a divisor of 0, which is why this goes through SafeDivide and
  // not a plain division.
  return SafeDivide(AltitudeDifference(other), SecondsSince(other), kRateLimit);
}

double FFixCursor::GetVario() const {
  if (IsUnpositioned()) return 0;
  // Two copies walk back as a pair of neighbours, leaving this cursor where it is. Each pair hands
  // the averager the older altitude and the seconds between the two, until it reports the period
  // as filled. With fixes 12 s apart, the third pair reaches back 36 s and so covers the 30.
  FFixCursor later(*this);
  FFixCursor earlier(*this);
  if (!earlier.Previous()) return 0;
  FVarioAverager averager(kVarioPeriod, GetAltitude(0));
  BOOL done = averager.Add(earlier.GetAltitude(0), later.SecondsSince(earlier));
  while (!done) {
    later.Previous();
    // At the flight's first fix the walk ends early, and the average covers only the time there
    // was.
    if (!earlier.Previous()) break;
    done = averager.Add(earlier.GetAltitude(0), later.SecondsSince(earlier));
  }
  return averager.GetAverage(0);
}

int FFixCursor::GetRangeOffset() const {
  CFlight* flight = GetFlight();
  if (IsUnpositioned() || !flight) return -1;
  const FFlightRange range = flight->GetFlightRange();
  const DWORD number = static_cast<DWORD>(GetRecordNumber());
  if (range.IsEmpty() || number < range.GetLow() || number > range.GetHigh()) return -1;
  // In a range of records 120 to 900, record 125 has offset 5 and record 119 gives -1.
  return static_cast<int>(number - range.GetLow());
}

namespace {

const FFlightAnalysesSlot* AnalysesOfCursor(const FFixCursor& cursor) {
  const CFlight* flight = cursor.GetFlight();
  return flight ? flight->GetAnalyses() : nullptr;
}

}  // namespace

FVector* FFixCursor::GetWindVector() const {
  const FFlightAnalysesSlot* analyses = AnalysesOfCursor(*this);
  // The offset may be -1 here, for an unpositioned cursor or a fix outside the flying range, so
  // the slot's getter must accept it.
  return analyses ? analyses->GetWindVector(GetRangeOffset()) : nullptr;
}

double FFixCursor::GetTurnRate() const {
  const FFlightAnalysesSlot* analyses = AnalysesOfCursor(*this);
  return analyses && !IsUnpositioned() ? analyses->GetTurnRate(GetRangeOffset()) : 0;
}

double FFixCursor::GetCalculationValue(int byteOffset) const {
  const FFlightAnalysesSlot* analyses = AnalysesOfCursor(*this);
  return analyses && !IsUnpositioned() ? analyses->GetCalculationValue(GetRangeOffset(), byteOffset) : 0;
}

// Works without a flight as well, since the error report in GetAltitude describes just such a
// cursor.
CString FFixCursor::Describe() const {
  const CFlight* flight = GetFlight();
  return (flight ? flight->GetFileName() : CString()) + " " + CTableCursor::Describe();
}

CString FFixCursor::Dump(const CString& detail) {
  CTableCursor::Dump(detail);
  const CFlight* flight = GetFlight();
  CString line;
  line.Format("fixes %ld ", static_cast<long>(flight ? flight->CountRecords() : 0));
  line += (GetBlock() ? GetBlock()->Describe() : CString("no block")) + " " + GetTime().GetString(CString());
  if (FRunLog* runLog = GetRunLog())
    if (FTrace* trace = runLog->GetTrace()) trace->Write(line, 0);
  return detail;
}

// ---- FProximityCursor

FProximityCursor::FProximityCursor(CFlight* flight, const FGridRect& rect) : FFixCursor(flight, 0) {
  AddGridRectToList(rectangles_, rect);
}

FProximityCursor::FProximityCursor(const FProximityCursor& other) : FFixCursor(other) {
  for (POSITION at = other.rectangles_.GetHeadPosition(); at;)
    AddGridRectToList(rectangles_, *static_cast<FGridRect*>(FPointerList::ElementAt(other.rectangles_.GetNext(at))));
}

// A null block, or one that is not a flight block, fails the cast and counts as not near.
BOOL FProximityCursor::IsNear(const FRecordBlock* block) {
  const auto* fixes = dynamic_cast<const FFlightBlock*>(block);
  return fixes && AnyGridRectIntersects(rectangles_, fixes->GetGridRect());
}

BOOL FProximityCursor::EnterNearBlock(int index) {
  const FRecordTable* table = GetTable();
  for (; table && index >= 0 && index < table->GetBlockCount(); ++index) {
    FRecordBlock* block = table->GetBlockAt(index);
    // Nearness is judged for the whole block, so single fixes in it may still lie outside the
    // rectangles. Empty blocks are skipped because they have no record 0 to stand on.
    if (block->GetCount() > 0 && IsNear(block)) return MoveToBlockRecord(block, 0);
  }
  Unposition(1);
  return 0;
}

// Only the first step needs its own search; it would otherwise begin at the first fix whether near
// or not. After the last near block the cursor is unpositioned again and a further call starts
// over, so a walk must stop at the first 0.
BOOL FProximityCursor::Next() {
  if (rectangles_.IsEmpty() || !IsUnpositioned()) return FFixCursor::Next();
  return GetCount() != 0 && EnterNearBlock(0);
}

BOOL FProximityCursor::StepIntoNextBlock() {
  if (rectangles_.IsEmpty()) return FFixCursor::StepIntoNextBlock();
  if (IsUnpositioned() || !GetTable()) {
    Unposition(1);
    return 0;
  }
  // With only blocks 0 and 3 near, the step out of block 0 lands on the first fix of block 3.
  return EnterNearBlock(GetTable()->IndexOfBlock(GetBlock()) + 1);
}
