// FWindEstimate as a stored and weighed object; the estimation itself is in
// wind_estimation.cpp.
#include "analysis/wind_estimate.h"

#include "analysis/record_nesting.h"
#include "analysis/structure_array.h"
#include "foundation/block_buffer.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/value_kinds.h"
#include "messages/run_log.h"

namespace {

// AssignTo and ExtractFrom both switch on these ids, which must match those in the record format;
// a field with another id is handled by its kind alone.
constexpr LONG kFieldWindVector = 3;
constexpr LONG kFieldAngleCorrelation = 4;
constexpr LONG kFieldSpeedCorrelation = 5;
constexpr LONG kFieldDuration = 6;
constexpr LONG kFieldFlags = 7;

}  // namespace

FWindEstimate::FWindEstimate(FTrackAnalysis* owner) : FWindVector(owner) {}

FWindEstimate::~FWindEstimate() = default;

// With both direction and speed found, a duration of 120 and correlations of 0.9 and 0.8 weigh
// 86.4. With just one of them found the weight is 0, which keeps the estimate out of an average's
// sums.
double FWindEstimate::GetWeight(LONG durationOverride) const {
  const double duration = durationOverride != 0 ? durationOverride : duration_;
  // Tested first, so calm air counts for its full duration whatever the correlations, which start
  // at -1.
  if (flags_ & kWindCalm) return duration;
  if ((flags_ & kWindDirectionFound) && (flags_ & kWindSpeedFound))
    return duration * speedCorrelation_ * angleCorrelation_;
  return 0;
}

double FWindEstimate::GetTurn() const { return GetTurnBetween(rowRange_.GetLowInt(), rowRange_.GetHighInt()); }

double FWindEstimate::GetTurnBetween(LONG firstRow, LONG lastRow) const {
  const FStructureArray* analysis = GetAnalysisArray();
  return analysis ? analysis->GetFloatSum(FIntegerRange(firstRow, lastRow), turnColumn_) : 0.0;
}

void FWindEstimate::ComputeDuration() {
  const FStructureArray* calculation = GetCalculationArray();
  if (!calculation || !calculation->GetBlock()) return;
  // Column 0 holds the fix times, so this is elapsed time and not a row count: times 5000 and 5120
  // give 120.
  duration_ = calculation->GetInteger(rowRange_.GetHighInt(), 0) - calculation->GetInteger(rowRange_.GetLowInt(), 0);
}

void FWindEstimate::WriteCalculationLines() const {
  if (FRunLog* application = GetRunLog()) application->WriteReportLines(&calculationLines_, 0);
}

// The nested wind vector is measured by the base class under its own format, looked up from the
// field's detail; other fields count at their empty length.
int FWindEstimate::GetBufferLength(FBuffer* buffer, const FFieldList* format) {
  if (!format) {
    ReportLogic("WndEst:GetBufLen:E001", CString());
    return 0;
  }
  int length = 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    length += field->GetId() == kFieldWindVector
                  ? FWindVector::GetBufferLength(buffer, buffer->FindFormat(field->GetDetail()))
                  : buffer->GetEmptyFieldLength(field);
  }
  return length;
}

// Fields are written in the order of the format, not of the class. The first failure ends the
// write with 0, and nothing here takes back the fields already written.
int FWindEstimate::AssignTo(FBuffer* buffer, const FFieldList* format) {
  const FRecordNesting nesting;
  if (!format || nesting.IsTooDeep()) {
    ReportLogic("WndEst:AsgnTo:E001", CString());
    return 0;
  }
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const int kind = field->GetKind();
    const char* site = nullptr;
    switch (field->GetId()) {
      case kFieldWindVector:
        if (!FWindVector::AssignTo(buffer, buffer->FindFormat(field->GetDetail()))) site = "WndEst:AsgnTo:E002";
        break;
      case kFieldAngleCorrelation:
        if (!buffer->WriteDouble(angleCorrelation_, kind)) site = "WndEst:AsgnTo:E003";
        break;
      case kFieldSpeedCorrelation:
        if (!buffer->WriteDouble(speedCorrelation_, kind)) site = "WndEst:AsgnTo:E004";
        break;
      case kFieldDuration:
        // A negative duration survives the cast: -1 is handed over as 4294967295, and ExtractFrom
        // casts that back to -1.
        if (!buffer->WriteDword(static_cast<DWORD>(duration_), kind)) site = "WndEst:AsgnTo:E005";
        break;
      case kFieldFlags:
        if (!buffer->WriteInt(static_cast<LONG>(flags_), kind)) site = "WndEst:AsgnTo:E006";
        break;
      default:
        if (kind == kKindStructure) {
          if (!FWindVector::AssignTo(buffer, buffer->FindFormat(field->GetDetail()))) return 0;
        } else {
          // An unknown plain field still gets an empty value, so the fields after it stay where
          // the format expects them.
          buffer->IncludeEmpty(kind);
        }
    }
    if (site) {
      ReportLogic(site, CString());
      return 0;
    }
  }
  return 1;
}

// Members are set as their fields are read, so a failure partway returns 0 with the earlier fields
// already replaced.
int FWindEstimate::ExtractFrom(FBuffer* buffer, const FFieldList* format) {
  // The default case can call this method again for a nested structure; the depth test ends that
  // recursion when the nesting goes too deep.
  const FRecordNesting nesting;
  if (!format || nesting.IsTooDeep()) {
    ReportLogic("WndEst:ExtFrm:E001", CString());
    return 0;
  }
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const int kind = field->GetKind();
    const char* site = nullptr;
    DWORD duration = 0;
    LONG flags = 0;
    switch (field->GetId()) {
      case kFieldWindVector:
        if (!FWindVector::ExtractFrom(buffer, buffer->FindFormat(field->GetDetail()))) site = "WndEst:ExtFrm:E002";
        break;
      case kFieldAngleCorrelation:
        if (!buffer->ReadDouble(angleCorrelation_, kind)) site = "WndEst:ExtFrm:E003";
        break;
      case kFieldSpeedCorrelation:
        if (!buffer->ReadDouble(speedCorrelation_, kind)) site = "WndEst:ExtFrm:E004";
        break;
      case kFieldDuration:
        if (buffer->ReadDword(duration, kind))
          duration_ = static_cast<LONG>(duration);
        else
          site = "WndEst:ExtFrm:E005";
        break;
      case kFieldFlags:
        if (buffer->ReadInt(flags, kind))
          flags_ = static_cast<DWORD>(flags);
        else
          site = "WndEst:ExtFrm:E006";
        break;
      default:
        if (kind == kKindStructure) {
          if (!ExtractFrom(buffer, buffer->FindFormat(field->GetDetail()))) return 0;
        } else {
          // The value must be passed over even though it is unused, or the next field would be
          // read from its place.
          buffer->Skip(kind);
        }
    }
    if (site) {
      ReportLogic(site, CString());
      return 0;
    }
  }
  return 1;
}
