/*
 * Supplies the fallback behaviour of a drawing command and works out which way lines and arcs run
 * at their ends. A kind that overrides nothing but Clone has undefined geometry, gains no
 * direction bits and writes no bytes. The free direction functions only return bits; the caller
 * has to add them to a command.
 */
#include "shapes/command.h"

#include "foundation/block_buffer.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "shapes/command_keywords.h"
#include "shapes/draw_command_names.h"

FCommand::FCommand(FBuffer* buffer) : type_(0), flags_(0) {
  LONG type = 0;
  // The value is read into a local first, so a null buffer or a failed peek leaves the type at 0.
  if (buffer && buffer->PeekInt(type)) type_ = type;
}

CString FCommand::GetTypeName() const { return LookUpCommandKeyword(GetType()); }

FCommand* FCommand::StartAt(const FGridPoint& pen, const FGridPoint& start, double tolerance) const {
  (void)pen;
  (void)start;
  (void)tolerance;
  return Clone();
}

FGridLine FCommand::GetLine(const FGridPoint& start) const {
  (void)start;
  return FGridLine();
}

FGridArc FCommand::GetArc(const FGridPoint& start) const {
  (void)start;
  return FGridArc();
}

FGridRect FCommand::GetBounds(const FGridPoint& start) const {
  (void)start;
  return FGridRect();
}

void FCommand::SetDirectionFlags(const FGridPoint& start) { (void)start; }

int FCommand::WriteRecord(FBuffer* buffer) const {
  (void)buffer;
  // Reports success because the default record length is 0, which fits any buffer.
  return 1;
}

CString FCommand::DescribeHead() const {
  return StrJoin(StrTraceHex(static_cast<DWORD>(type_)), StrTraceText(GetTypeName()), StrTraceHex(flags_));
}

CString FCommand::Dump(const CString& detail) {
  WriteTraceLine(StrAngleBracket(DescribeHead(), CString()));
  return detail;
}

DWORD GetLineDirectionFlags(const FGridLine& line) {
  const FGridPoint start = line.GetStartPoint();
  const FGridPoint end = line.GetEndPoint();
  // A line from or to nowhere has no direction (a list that begins with a line-to).
  if (start.IsUndefined() || end.IsUndefined() || line.IsHorizontal()) return 0;
  // A straight line keeps one heading, so both ends agree: from Y 10 to Y 30 sets the two north
  // bits.
  return end.GetY() > start.GetY() ? kCmdLeavesNorth | kCmdReachesNorth : kCmdLeavesSouth | kCmdReachesSouth;
}

namespace {

// Clockwise with north up runs north on the west side of the centre and south on the east.
bool RunsNorthAt(const FGridPoint& point, const FGridPoint& centre, bool clockwise, bool atStart) {
  if (point.GetX() < centre.GetX()) return clockwise;
  if (point.GetX() > centre.GetX()) return !clockwise;
  // Straight above or below the centre the turn does not matter: an arc starting at the top can
  // only go down, and one ending there has come up.
  return atStart ? point.GetY() < centre.GetY() : point.GetY() > centre.GetY();
}

}  // namespace

DWORD GetArcDirectionFlags(const FGridArc& arc) {
  const FGridPoint centre = arc.GetCentre();
  if (centre.IsUndefined()) return 0;
  const bool clockwise = arc.IsClockwise();
  DWORD flags = 0;
  // The ends are judged separately: clockwise from (-5,0) to (5,0) about (0,0) leaves north and
  // reaches south.
  if (arc.GetStart().IsDefined()) {
    flags |= RunsNorthAt(arc.GetStart(), centre, clockwise, true) ? kCmdLeavesNorth : kCmdLeavesSouth;
  }
  if (arc.GetEnd().IsDefined()) {
    flags |= RunsNorthAt(arc.GetEnd(), centre, clockwise, false) ? kCmdReachesNorth : kCmdReachesSouth;
  }
  return flags;
}

FGridArc MakeCommandArc(const FGridPoint& centre, const FGridPoint& start, const FGridPoint& end, BOOL clockwise) {
  return FGridArc(FGridLine(start, end), FGridCircle(centre, centre.DistanceTo(start)),
                  clockwise ? kArcClockwise : kArcAnticlockwise);
}
