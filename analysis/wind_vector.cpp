/*
 * Copies a wind, turns it into text, ties its rows to the fixes of the track analysis that owns
 * them, and moves it to and from its stored form. Measuring, writing and reading each walk the
 * field list of a record format and know the vector and the row range by field id, so the order of
 * bytes comes from the format and not from the code. Nested formats are looked up through the
 * buffer.
 */
#include "analysis/wind_vector.h"

#include "analysis/record_nesting.h"
#include "analysis/track_analysis.h"
#include "foundation/block_buffer.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/small_values.h"
#include "foundation/value_kinds.h"
#include "geo/heading.h"
#include "messages/str_build.h"

namespace {

constexpr LONG kFieldVector = 3;
constexpr LONG kFieldRange = 4;

}  // namespace

// The copy constructor relies on this operator, so a new member must be added here or copies will
// lose it. The owner is copied as a plain pointer and stays shared.
FWindVector& FWindVector::operator=(const FWindVector& other) {
  if (this == &other) return *this;
  FVector::operator=(other);
  rowRange_ = other.rowRange_;
  owner_ = other.owner_;
  return *this;
}

FIndexRange FWindVector::GetFixRange() const {
  if (!owner_) return FIndexRange();
  const DWORD first = owner_->GetFlyingRange().GetLow();
  // Rows count from 0 at the first flying fix: if that is fix 61, rows 0 to 24 are fixes 61 to 85.
  return FIndexRange(first + rowRange_.GetLow(), first + rowRange_.GetHigh());
}

CString FWindVector::GetText() const {
  const CString speed = FWindSpeed(magnitude_, 0, "900.0", "220.0").GetString("220.0");
  const CString direction = FHeading(angle_, 0, "990", "000").GetString("000");
  return StrConcatSeparated(speed, direction, '/');
}

FStructureArray* FWindVector::GetAnalysisArray() const { return owner_ ? &owner_->GetAnalysis() : nullptr; }

FStructureArray* FWindVector::GetCalculationArray() const { return owner_ ? &owner_->GetCalculation() : nullptr; }

int FWindVector::GetBufferLength(FBuffer* buffer, const FFieldList* format) {
  if (!format) {
    ReportLogic("WndVctr:GetBufLen:E001", CString());
    return 0;
  }
  int length = 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    // The row range has a fixed size given by its kind, so the empty length is also its real one.
    length += field->GetId() == kFieldVector ? FVector::GetBufferLength(buffer, buffer->FindFormat(field->GetDetail()))
                                             : buffer->GetEmptyFieldLength(field);
  }
  return length;
}

int FWindVector::AssignTo(FBuffer* buffer, const FFieldList* format) {
  // Formats can name further formats, so the depth is checked on entry; one that led back to
  // itself would otherwise recurse without end.
  const FRecordNesting nesting;
  if (!format || nesting.IsTooDeep()) {
    ReportLogic("WndVctr:AsgnTo:E001", CString());
    return 0;
  }
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const int kind = field->GetKind();
    if (field->GetId() == kFieldVector) {
      if (!FVector::AssignTo(buffer, buffer->FindFormat(field->GetDetail()))) {
        ReportLogic("WndVctr:AsgnTo:E002", CString());
        return 0;
      }
    } else if (field->GetId() == kFieldRange) {
      if (!rowRange_.AssignTo(buffer, kind)) {
        ReportLogic("WndVctr:AsgnTo:E003", CString());
        return 0;
      }
    } else if (kind == kKindStructure) {
      if (!FVector::AssignTo(buffer, buffer->FindFormat(field->GetDetail()))) return 0;
    } else {
      // An unknown field still takes up its space, so the fields after it land where the format
      // expects them.
      buffer->IncludeEmpty(kind);
    }
  }
  return 1;
}

// A failure part of the way leaves the fields read so far in place, so after a 0 the caller should
// not use the object's values.
int FWindVector::ExtractFrom(FBuffer* buffer, const FFieldList* format) {
  const FRecordNesting nesting;
  if (!format || nesting.IsTooDeep()) {
    ReportLogic("WndVctr:ExtFrm:E001", CString());
    return 0;
  }
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const int kind = field->GetKind();
    if (field->GetId() == kFieldVector) {
      if (!FVector::ExtractFrom(buffer, buffer->FindFormat(field->GetDetail()))) {
        ReportLogic("WndVctr:ExtFrm:E002", CString());
        return 0;
      }
    } else if (field->GetId() == kFieldRange) {
      if (!rowRange_.ExtractFrom(buffer, kind)) {
        ReportLogic("WndVctr:ExtFrm:E003", CString());
        return 0;
      }
    } else if (kind == kKindStructure) {
      if (!ExtractFrom(buffer, buffer->FindFormat(field->GetDetail()))) return 0;
    } else {
      // Skipping a field it does not know keeps the position in step for the next one.
      buffer->Skip(kind);
    }
  }
  return 1;
}
