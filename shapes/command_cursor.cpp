/*
 * Walks a command list while carrying the point that the current command continues from. Next
 * takes the end of the command it is leaving before it moves, and the searches advance through
 * Next, so the pen stays in step with the position. The accessors forward to the current command,
 * giving it the pen where a segment start is needed, and return a neutral value when there is no
 * current command.
 */
#include "shapes/command_cursor.h"

#include "foundation/dword_list.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "shapes/command.h"
#include "shapes/command_list.h"
#include "shapes/draw_command_names.h"

// The base cursor takes a non-const list, and the updator shares this constructor. Commands
// reached from a const list can therefore still be changed, as SetCurrentDirectionFlags does.
FCommandCursor::FCommandCursor(const FCommandList* list) : FConstantCursor(const_cast<FCommandList*>(list)) {}

BOOL FCommandCursor::Next() {
  if (const FCommand* command = GetCurrentCommand()) {
    // Read before the move, while the command is still current. After a line ending at (10,0) and
    // a circle without an end point, a line-to still starts at (10,0).
    const FGridPoint end = command->GetEndPoint();
    if (end.IsDefined()) pen_ = end;
  }
  return FConstantCursor::Next();
}

BOOL FCommandCursor::FindNextOfType(LONG type) {
  // Moves before it tests, so the command the cursor stands on is not matched again. Stop at
  // FALSE: a further call would start over from the head.
  while (Next()) {
    if (GetCurrentType() == type) return TRUE;
  }
  return FALSE;
}

BOOL FCommandCursor::FindNextOfTypes(const FDWORDList& types) {
  while (Next()) {
    if (types.Includes(FDWORDList::ToElement(static_cast<DWORD>(GetCurrentType())))) return TRUE;
  }
  return FALSE;
}

namespace {

// 1 or 0 for a command with a start-direction flag, -1 without.
int StartHeading(const FObject* element) {
  // North is tested first and wins if both bits are set.
  const DWORD flags = static_cast<const FCommand*>(element)->GetFlags();
  if (flags & kCmdLeavesNorth) return 1;
  if (flags & kCmdLeavesSouth) return 0;
  return -1;
}

}  // namespace

int FCommandCursor::NextStartHeadsNorth() const {
  const FObject* current = GetCurrent();
  if (!current) return 0;
  // A plain cursor copied from this one looks ahead, so the position and pen of this cursor stay
  // as they are.
  FConstantCursor after(*this);
  while (after.Next()) {
    const int heading = StartHeading(after.GetCurrent());
    if (heading >= 0) return heading;
  }
  // Wraps round to the commands before the current one. With a north-leaving head, an unflagged
  // second command and the current one last, the first loop finds nothing and this one returns 1.
  FConstantCursor before(List);
  while (before.Next() && before.GetCurrent() != current) {
    const int heading = StartHeading(before.GetCurrent());
    if (heading >= 0) return heading;
  }
  // Also the answer when no other command has a start direction, so 0 does not prove a southward
  // start.
  return 0;
}

// The cast is unchecked: the list must hold nothing but commands. A null element stays null, which
// the accessors test for.
FCommand* FCommandCursor::GetCurrentCommand() const { return static_cast<FCommand*>(GetCurrent()); }

LONG FCommandCursor::GetCurrentType() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetType() : 0;
}

DWORD FCommandCursor::GetCurrentFlags() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetFlags() : 0;
}

FCommand* FCommandCursor::CloneCurrent() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->Clone() : nullptr;
}

double FCommandCursor::GetCurrentRadius() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetRadius() : -1;
}

int FCommandCursor::WriteCurrent(FBuffer* buffer) const {
  const FCommand* command = GetCurrentCommand();
  // With no current command the result is 0, the same as for a buffer that is too small.
  return command ? command->WriteRecord(buffer) : 0;
}

FScale FCommandCursor::GetCurrentScale() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetScale() : FScale();
}

FGridCircle FCommandCursor::GetCurrentCircle() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetCircle() : FGridCircle();
}

FCommand* FCommandCursor::ReverseCurrent() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->Reverse(pen_) : nullptr;
}

FCommand* FCommandCursor::StartCurrentAt(const FGridPoint& point, double tolerance) const {
  const FCommand* command = GetCurrentCommand();
  // The given point is where the new list's pen stands; pen_ is where the segment starts in this
  // list.
  return command ? command->StartAt(point, pen_, tolerance) : nullptr;
}

FGridLine FCommandCursor::GetCurrentLine() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetLine(pen_) : FGridLine();
}

FGridArc FCommandCursor::GetCurrentArc() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetArc(pen_) : FGridArc();
}

FGridPoint FCommandCursor::GetCurrentStartPoint() const {
  const FCommand* command = GetCurrentCommand();
  // Asks the command alone and does not fall back on the pen; GetPenPoint gives the start of a
  // continuing segment.
  return command ? command->GetStartPoint() : FGridPoint();
}

FGridPoint FCommandCursor::GetCurrentEndPoint() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetEndPoint() : FGridPoint();
}

FGridPoint FCommandCursor::GetCurrentCentre() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetCentre() : FGridPoint();
}

FGridRect FCommandCursor::GetCurrentBounds() const {
  const FCommand* command = GetCurrentCommand();
  return command ? command->GetBounds(pen_) : FGridRect();
}

void FCommandCursor::SetCurrentDirectionFlags() {
  if (FCommand* command = GetCurrentCommand()) command->SetDirectionFlags(pen_);
}

CString FCommandCursor::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrTraceInt(GetIndex()), StrDescribeObject(GetCurrent())));
  return detail;
}
