// FVector in record buffers: written and read field by field after a record format, so that
// a file is always read by the format stored in it.
#include <memory>

#include "foundation/block_buffer.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/value_kinds.h"
#include "geo/vector.h"
#include "messages/run_log.h"

// Each call allocates a new format that the caller must delete. The order of the fields here is
// their order in the bytes.
FFieldList* FVector::NewRecordFormat() {
  auto* format = new FFieldList("vector");
  format->Append(FFieldItem(kVectorFieldMagnitude, "magnitude", kKindDouble, 0));
  format->Append(FFieldItem(kVectorFieldAngle, "angle", kKindDouble, 0));
  return format;
}

int FVector::GetBufferLength(FBuffer* buffer, const FFieldList* format) {
  if (!format) {
    ReportLogic("Vctr:GetBufLen:E001", CString());
    return 0;
  }
  int length = 0;
  // Fields the vector doesn't know count too, as AssignTo fills their places. The standard format
  // gives 8 + 8 = 16.
  for (int i = 0; i < format->GetFieldCount(); ++i) length += buffer->GetEmptyFieldLength(format->GetField(i));
  return length;
}

int FVector::AssignTo(FBuffer* buffer, const FFieldList* format) {
  if (!format) {
    ReportLogic("Vctr:AsgnTo:E001", CString());
    return 0;
  }
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const LONG number = field->GetId();
    if (number == kVectorFieldMagnitude || number == kVectorFieldAngle) {
      if (!buffer->WriteDouble(number == kVectorFieldMagnitude ? magnitude_ : angle_, field->GetKind())) {
        ReportLogic("Vctr:AsgnTo:E002", CString());
        return 0;
      }
    } else if (field->GetKind() == kKindStructure) {
      // The nested record is filled from this same vector, its fields matched by the same two
      // numbers.
      AssignTo(buffer, buffer->FindFormat(field->GetDetail()));
    } else {
      // An unknown field still takes up its bytes, so that those after it land where the format
      // puts them: with an int between the two doubles, the angle starts at byte 12.
      buffer->IncludeEmpty(field->GetKind());
    }
  }
  return 1;
}

int FVector::ExtractFrom(FBuffer* buffer, const FFieldList* format) {
  if (!format) {
    ReportLogic("Vctr:ExtFrm:E001", CString());
    return 0;
  }
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const LONG number = field->GetId();
    if (number == kVectorFieldMagnitude) {
      // This reads straight into the member. If the angle then fails, the vector holds the new
      // magnitude beside its old angle.
      if (!buffer->ReadDouble(magnitude_, field->GetKind())) {
        ReportLogic("Vctr:ExtFrm:E002", CString());
        return 0;
      }
    } else if (number == kVectorFieldAngle) {
      // Kept as stored, not normalised.
      if (!buffer->ReadDouble(angle_, field->GetKind())) {
        ReportLogic("Vctr:ExtFrm:E003", CString());
        return 0;
      }
    } else if (field->GetKind() == kKindStructure) {
      ExtractFrom(buffer, buffer->FindFormat(field->GetDetail()));
    } else {
      // Moves past the unknown field's bytes; without it the next read would start inside that
      // field.
      buffer->Skip(field->GetKind());
    }
  }
  return 1;
}
