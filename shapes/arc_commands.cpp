/*
 * Holds the two forms of an arc in a drawing's commands: one that runs on from the pen point and
 * stores only its end and centre, and one that carries its own start. The first can answer for its
 * geometry only when the caller passes the start, so the caller must keep track of the pen while
 * walking the commands; the second ignores that argument. StartAt turns either form into the other
 * according to where the pen is, and Reverse gives a whole arc for both. Commands returned by
 * these methods are new objects, or null when memory runs out.
 */
#include "shapes/arc_commands.h"

#include <new>

#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "shapes/command_record.h"
#include "shapes/draw_command_names.h"
#include "shapes/string_ids.h"

namespace {

CString DirectionWord(BOOL clockwise) { return StrTraceText(StrLoad(clockwise ? kIdsClockwiseWord : kIdsAnticlockwiseWord)); }

}  // namespace

// The direction is held twice, in the type code and in the member, and both must agree: the record
// saves only the type code.
FArctoCommand::FArctoCommand(const FGridPoint& end, const FGridPoint& centre, BOOL clockwise, DWORD flags)
    : FCommand(clockwise ? kDrawClockwiseArcto : kDrawAnticlockwiseArcto, flags),
      end_(end),
      centre_(centre),
      clockwise_(clockwise ? 1 : 0) {}

// The arc's start is dropped, so the command draws the same arc only when the pen already stands
// there.
FArctoCommand::FArctoCommand(const FGridArc& arc, DWORD flags)
    : FArctoCommand(arc.GetEnd(), arc.GetCentre(), arc.IsClockwise(), flags) {}

FArctoCommand::FArctoCommand(FBuffer* buffer) : FCommand(buffer) {
  FCommandRecord record(kRecordLength);
  // After a failed read the end and centre stay as their default constructors left them, and the
  // direction is anticlockwise.
  if (!record.Read(buffer, "ArctoCmd:Cstr2:E001", TRUE)) return;
  // The offsets must match those in WriteRecord.
  end_ = record.GetPoint(8);
  centre_ = record.GetPoint(16);
  clockwise_ = record.GetType() == kDrawClockwiseArcto ? 1 : 0;
}

FCommand* FArctoCommand::Clone() const { return new (std::nothrow) FArctoCommand(*this); }

FCommand* FArctoCommand::Reverse(const FGridPoint& start) const {
  if (start.IsUndefined()) {
    ReportLogic("ArctoCmd:Rvrse:E001", CString());
    return nullptr;
  }
  // The reversed arc begins at the old end, where the pen need not be, so it is made as a command
  // that carries its start.
  return new (std::nothrow) FArcCommand(GetArc(start).GetReversed(), GetFlags());
}

FCommand* FArctoCommand::StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const {
  // Without a defined start no whole arc can be built, so a copy is the answer there too. With a
  // tolerance of 0.1, a pen 0.05 from the start keeps the arc-to, and one 5 away gets a whole arc.
  if (start.IsUndefined() || pen.IsWithin(start, tolerance)) return Clone();
  return new (std::nothrow) FArcCommand(centre_, start, end_, IsClockwise(), GetFlags());
}

FGridArc FArctoCommand::GetArc(const FGridPoint& start) const { return MakeCommandArc(centre_, start, end_, IsClockwise()); }

// Taken from the arc and not from its end points, since an arc can bulge beyond its chord.
FGridRect FArctoCommand::GetBounds(const FGridPoint& start) const { return GetArc(start).GetBounds(); }

void FArctoCommand::SetDirectionFlags(const FGridPoint& start) { AddFlags(GetArcDirectionFlags(GetArc(start))); }

// The start is not saved, so a command read back still depends on the pen point left by the one
// before it. The 24 bytes are 8 ahead of the points and 8 for each of the two.
int FArctoCommand::WriteRecord(FBuffer* buffer) const {
  FCommandRecord record(kRecordLength, GetType(), kRecordLength);
  record.SetPoint(8, end_);
  record.SetPoint(16, centre_);
  return record.Write(buffer);
}

// The trace line is the effect wanted; the detail is handed back unchanged.
CString FArctoCommand::Dump(const CString& detail) {
  WriteTraceLine(StrAngleBracket(StrJoin(DescribeHead(), StrDescribeGridPoint(end_), StrDescribeGridPoint(centre_),
                                         StrTraceDouble(GetRadius()), DirectionWord(IsClockwise())),
                                 CString()));
  return detail;
}

FArcCommand::FArcCommand(const FGridPoint& centre, const FGridPoint& start, const FGridPoint& end, BOOL clockwise,
                         DWORD flags)
    : FArcCommand(MakeCommandArc(centre, start, end, clockwise), flags) {}

// The type code follows the finished arc, so the constructor from points, which comes through
// here, cannot store a direction that differs from its arc's.
FArcCommand::FArcCommand(const FGridArc& arc, DWORD flags)
    : FCommand(arc.IsClockwise() ? kDrawClockwiseArc : kDrawAnticlockwiseArc, flags), arc_(arc) {}

FArcCommand::FArcCommand(FBuffer* buffer) : FCommand(buffer) {
  FCommandRecord record(kRecordLength);
  if (!record.Read(buffer, "ArcCmd:Cstr2:E001", TRUE)) return;
  // The record holds start, end, centre, while the call takes centre, start, end; hence the
  // offsets 24, 8, 16.
  arc_ = MakeCommandArc(record.GetPoint(24), record.GetPoint(8), record.GetPoint(16),
                        record.GetType() == kDrawClockwiseArc);
}

FCommand* FArcCommand::Clone() const { return new (std::nothrow) FArcCommand(*this); }

FCommand* FArcCommand::Reverse(const FGridPoint& start) const {
  (void)start;
  return new (std::nothrow) FArcCommand(arc_.GetReversed(), GetFlags());
}

FCommand* FArcCommand::StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const {
  (void)start;
  // The pen is compared with the arc's own start, not with the argument. The arc-to then begins at
  // the pen, which may be off the true start by up to the tolerance.
  if (pen.IsWithin(arc_.GetStart(), tolerance)) return new (std::nothrow) FArctoCommand(arc_, GetFlags());
  return Clone();
}

FGridLine FArcCommand::GetLine(const FGridPoint& start) const {
  (void)start;
  return arc_.GetChord();
}

FGridArc FArcCommand::GetArc(const FGridPoint& start) const {
  (void)start;
  return arc_;
}

FGridRect FArcCommand::GetBounds(const FGridPoint& start) const {
  (void)start;
  return arc_.GetBounds();
}

void FArcCommand::SetDirectionFlags(const FGridPoint& start) {
  (void)start;
  AddFlags(GetArcDirectionFlags(arc_));
}

int FArcCommand::WriteRecord(FBuffer* buffer) const {
  FCommandRecord record(kRecordLength, GetType(), kRecordLength);
  record.SetPoint(8, arc_.GetStart());
  record.SetPoint(16, arc_.GetEnd());
  record.SetPoint(24, arc_.GetCentre());
  return record.Write(buffer);
}

CString FArcCommand::Dump(const CString& detail) {
  WriteTraceLine(StrAngleBracket(StrJoin(DescribeHead(), StrDescribeGridPoint(arc_.GetStart()),
                                         StrDescribeGridPoint(arc_.GetEnd()), StrDescribeGridPoint(arc_.GetCentre()),
                                         StrTraceDouble(GetRadius()), DirectionWord(arc_.IsClockwise())),
                                 CString()));
  return detail;
}
