/*
 * Implements the two straight-line commands and the changes from one into the other. A line-to
 * stores only its end, so the caller must supply the pen point for whatever needs the start; a
 * line stores both ends and ignores the start passed in. Reversing or restarting makes a new
 * command and leaves the old one alone, and a failed allocation yields null.
 */
#include "shapes/line_commands.h"

#include <new>

#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "shapes/command_record.h"
#include "shapes/draw_command_names.h"

FLinetoCommand::FLinetoCommand(const FGridPoint& end, DWORD flags) : FCommand(kDrawLineto, flags), end_(end) {}

FLinetoCommand::FLinetoCommand(FBuffer* buffer) : FCommand(buffer) {
  FCommandRecord record(kRecordLength);
  // When the record cannot be read, end_ stays as its default constructor left it.
  if (record.Read(buffer, "LnetoCmd:Cstr2:E001", TRUE)) end_ = record.GetPoint(8);
}

FCommand* FLinetoCommand::Clone() const { return new (std::nothrow) FLinetoCommand(*this); }

// The result has to be a free-standing line, since a line-to cannot say where it begins: from pen
// (0,0) to end (5,0) it becomes the line (5,0) to (0,0).
FCommand* FLinetoCommand::Reverse(const FGridPoint& start) const {
  if (start.IsUndefined()) {
    ReportLogic("LnetoCmd:Rvrse:E001", CString());
    return nullptr;
  }
  return new (std::nothrow) FLineCommand(end_, start, GetFlags());
}

FCommand* FLinetoCommand::StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const {
  // Without a defined start there is nothing to begin from, so the command stays a line-to, as it
  // does when the pen is already close enough.
  if (start.IsUndefined() || pen.IsWithin(start, tolerance)) return Clone();
  return new (std::nothrow) FLineCommand(start, end_, GetFlags());
}

void FLinetoCommand::SetDirectionFlags(const FGridPoint& start) { AddFlags(GetLineDirectionFlags(GetLine(start))); }

int FLinetoCommand::WriteRecord(FBuffer* buffer) const {
  FCommandRecord record(kRecordLength, GetType(), kRecordLength);
  record.SetPoint(8, end_);
  return record.Write(buffer);
}

CString FLinetoCommand::Dump(const CString& detail) {
  WriteTraceLine(StrAngleBracket(StrJoin(DescribeHead(), StrDescribeGridPoint(end_)), CString()));
  return detail;
}

// Takes just the two end points over from the given line.
FLineCommand::FLineCommand(const FGridLine& line, DWORD flags)
    : FCommand(kDrawLine, flags), line_(line.GetStartPoint(), line.GetEndPoint()) {}

FLineCommand::FLineCommand(const FGridPoint& start, const FGridPoint& end, DWORD flags)
    : FCommand(kDrawLine, flags), line_(start, end) {}

FLineCommand::FLineCommand(FBuffer* buffer) : FCommand(buffer) {
  FCommandRecord record(kRecordLength);
  if (record.Read(buffer, "LneCmd:Cstr2:E001", TRUE)) line_ = FGridLine(record.GetPoint(8), record.GetPoint(16));
}

FCommand* FLineCommand::Clone() const { return new (std::nothrow) FLineCommand(*this); }

FCommand* FLineCommand::Reverse(const FGridPoint& start) const {
  (void)start;
  return new (std::nothrow) FLineCommand(line_.GetEndPoint(), line_.GetStartPoint(), GetFlags());
}

// The test uses the line's own start, not the argument. For a line (0,0) to (10,0), pen (0,1) and
// tolerance 2, the result is a line-to (10,0), which then begins at the pen.
FCommand* FLineCommand::StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const {
  (void)start;
  if (pen.IsWithin(line_.GetStartPoint(), tolerance)) return new (std::nothrow) FLinetoCommand(line_.GetEndPoint(), GetFlags());
  return Clone();
}

FGridLine FLineCommand::GetLine(const FGridPoint& start) const {
  (void)start;
  return line_;
}

FGridRect FLineCommand::GetBounds(const FGridPoint& start) const {
  (void)start;
  return line_.GetBounds();
}

void FLineCommand::SetDirectionFlags(const FGridPoint& start) {
  (void)start;
  AddFlags(GetLineDirectionFlags(line_));
}

int FLineCommand::WriteRecord(FBuffer* buffer) const {
  FCommandRecord record(kRecordLength, GetType(), kRecordLength);
  record.SetPoint(8, line_.GetStartPoint());
  record.SetPoint(16, line_.GetEndPoint());
  return record.Write(buffer);
}

CString FLineCommand::Dump(const CString& detail) {
  WriteTraceLine(StrAngleBracket(StrJoin(DescribeHead(), line_.Describe()), CString()));
  return detail;
}
