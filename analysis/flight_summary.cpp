/*
 * Turns a flight's stored take-off, landing and cut-off fixes into the range flown and the range
 * to analyse, and measures the summary's length in a buffer. The setters store fix numbers
 * unchecked, and the ranges are worked out from them on each call, so nothing derived can go
 * stale. Measuring walks a field list and descends from the composite format into the formats it
 * names.
 */
#include "analysis/flight_summary.h"

#include "flight/flight.h"
#include "flight/flight_range.h"
#include "foundation/block_buffer.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/value_kinds.h"
#include "geo/dec_rect.h"

namespace {

constexpr char kCompositeSummary[] = "flight composite summary";
constexpr char kBasicSummary[] = "flight basic summary";
constexpr char kDataRecord[] = "flight data record";
// Numbers of the data record's fields that are not stored in it.
constexpr LONG kFirstUnstoredField = 103;
constexpr LONG kLastUnstoredField = 112;
// Numbers of the composite's fields that name a nested format.
constexpr LONG kBasicSummaryField = 3;
constexpr LONG kDataRecordField = 4;
// Nested formats deeper than this are a format that nests itself.
constexpr int kDeepestSummaryNesting = 8;

// A field leads to another format by its number, 3 or 4, or by being a structure.
bool NamesNestedFormat(const FFieldItem* field) {
  const LONG number = field->GetId();
  return number == kBasicSummaryField || number == kDataRecordField || field->GetKind() == kKindStructure;
}

}  // namespace

FFlightSummary::FFlightSummary(CFlight* flight) : FEntity(kIdentifier, kCompositeSummary, flight), flight_(flight) {}

FFlightRange FFlightSummary::GetFlyingRange() const {
  // A short session near launch is still drawn and analysed.
  if (IsTakeOffMissing()) return FFlightRange(1, static_cast<DWORD>(landingFix_), flight_);
  return FFlightRange(static_cast<DWORD>(takeOffFix_), static_cast<DWORD>(landingFix_), flight_);
}

BOOL FFlightSummary::IsTakeOffMissing() const {
  // A flight of 200 fixes with both ends at 200 counts as missing and is flown from 1 to 200. A
  // single fix is excluded, as 1 to 1 is already the whole flight.
  return flight_ && takeOffFix_ > 1 && takeOffFix_ == landingFix_ && takeOffFix_ == flight_->CountRecords();
}

FFlightRange FFlightSummary::GetAnalysisRange() const {
  LONG first = takeOffFix_;
  LONG last = landingFix_;
  // Starts from the stored ends, not from GetFlyingRange. For 10 to 50, a cut-off at 5 gives 5 to
  // 5 and one at 60 changes nothing. If either end is 0, the range shrinks to the cut-off fix
  // alone.
  if (cutOffFix_ != 0) {
    if (first == 0 || last == 0) {
      first = last = cutOffFix_;
    } else {
      if (first > cutOffFix_) first = cutOffFix_;
      if (last > cutOffFix_) last = cutOffFix_;
    }
  }
  return FFlightRange(static_cast<DWORD>(first), static_cast<DWORD>(last), flight_);
}

void FFlightSummary::SetFlyingRange(LONG takeOffFix, LONG landingFix) {
  takeOffFix_ = takeOffFix;
  landingFix_ = landingFix;
}

void FFlightSummary::SetAltitudes(double lowest, double highest) {
  lowestAltitude_ = lowest;
  highestAltitude_ = highest;
}

void FFlightSummary::SetBounds(const FDecRect& rect, WORD projectionId) {
  const bool keep = projectionId == 0;
  boundsEast_ = keep ? rect.Right() : 0;
  boundsWest_ = keep ? rect.Left() : 0;
  boundsNorth_ = keep ? rect.Top() : 0;
  boundsSouth_ = keep ? rect.Bottom() : 0;
}

int FFlightSummary::GetBufferLength(FBuffer* buffer, const FFieldList* format) { return MeasureFormat(buffer, format, 0); }

int FFlightSummary::MeasureFormat(FBuffer* buffer, const FFieldList* format, int depth) {
  // Calls start at depth 0, so a format that names itself ends here at depth 9. That branch adds 0
  // and the lengths already summed outside it are kept.
  if (!format || !buffer || depth > kDeepestSummaryNesting) {
    ReportLogic("FliSumAns:GetBufLen:E001", CString());
    return 0;
  }
  const bool composite = format->NameIs(kCompositeSummary);
  const bool dataRecord = format->NameIs(kDataRecord);
  // A format of another name is no error: it has length 0 and nothing is reported.
  if (!composite && !dataRecord && !format->NameIs(kBasicSummary)) return 0;
  int length = 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const LONG number = field->GetId();
    if (dataRecord && number >= kFirstUnstoredField && number <= kLastUnstoredField) continue;
    // Only the composite is followed into nested formats. In the other two a structure field
    // counts with its own empty length.
    if (composite && NamesNestedFormat(field))
      length += MeasureFormat(buffer, buffer->FindFormat(field->GetDetail()), depth + 1);
    else
      length += buffer->GetEmptyFieldLength(field);
  }
  return length;
}
