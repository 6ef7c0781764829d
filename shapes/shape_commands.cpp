/*
 * Implements the circle and label draw commands, both with records of fixed length. Each
 * constructor that takes a buffer reads the fields at the same offsets WriteRecord sets, so the
 * two must change together. Neither shape depends on where the previous command ended, so the
 * start point is ignored.
 */
#include "shapes/shape_commands.h"

#include <new>

#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "shapes/command_record.h"
#include "shapes/draw_command_names.h"

FCircleCommand::FCircleCommand(const FGridPoint& centre, double radius)
    : FCommand(kDrawCircle, 0), circle_(centre, radius) {}

FCircleCommand::FCircleCommand(FBuffer* buffer) : FCommand(buffer) {
  // The point at 8 takes eight bytes and the double at 16 another eight, which makes up the 24.
  FCommandRecord record(kRecordLength);
  // When the read fails, circle_ keeps its default value.
  if (record.Read(buffer, "CrclCmd:Cstr2:E001", TRUE)) circle_ = FGridCircle(record.GetPoint(8), record.GetDouble(16));
}

FCommand* FCircleCommand::Clone() const { return new (std::nothrow) FCircleCommand(*this); }

FGridRect FCircleCommand::GetBounds(const FGridPoint& start) const {
  (void)start;
  return circle_.GetBounds();
}

int FCircleCommand::WriteRecord(FBuffer* buffer) const {
  FCommandRecord record(kRecordLength, GetType(), kRecordLength);
  record.SetPoint(8, circle_.GetCentre());
  record.SetDouble(16, circle_.GetRadius());
  return record.Write(buffer);
}

CString FCircleCommand::Dump(const CString& detail) {
  WriteTraceLine(StrAngleBracket(
      StrJoin(DescribeHead(), StrDescribeGridPoint(circle_.GetCentre()), StrTraceDouble(circle_.GetRadius())),
      CString()));
  return detail;
}

FLabelCommand::FLabelCommand(const FGridPoint& anchor, const CString& text)
    : FCommand(kDrawLabel, 0), anchor_(anchor), text_(text) {}

// The text is set even if the record then proves unreadable; only the anchor depends on the read.
FLabelCommand::FLabelCommand(FBuffer* buffer, const CString& text) : FCommand(buffer), text_(text) {
  FCommandRecord record(kRecordLength);
  if (record.Read(buffer, "LblCmd:Cstr2:E001", TRUE)) anchor_ = record.GetPoint(8);
}

FCommand* FLabelCommand::Clone() const { return new (std::nothrow) FLabelCommand(*this); }

FGridRect FLabelCommand::GetBounds(const FGridPoint& start) const {
  (void)start;
  // Built from the anchor alone, so the extent of the drawn text is not counted.
  return FGridRect(anchor_, 0.0);
}

int FLabelCommand::WriteRecord(FBuffer* buffer) const {
  FCommandRecord record(kRecordLength, GetType(), kRecordLength);
  record.SetPoint(8, anchor_);
  return record.Write(buffer);
}

CString FLabelCommand::Dump(const CString& detail) {
  WriteTraceLine(
      StrAngleBracket(StrJoin(DescribeHead(), StrDescribeGridPoint(anchor_), StrTraceText(text_)), CString()));
  return detail;
}
