/*
 * Steps through a list by node position, with null standing for the place outside both ends, from
 * which a step enters the list again. Each step notes the node it leaves, so that RemoveCurrent
 * has somewhere to return to.
 */
#include "foundation/void_cursor.h"

#include "foundation/void_list.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "messages/trace_format.h"

BOOL FVoidCursor::Next() {
  if (!List) return FALSE;
  previousPosition_ = Position;
  Position = List->StepForward(Position);
  return Position != nullptr;
}

BOOL FVoidCursor::Previous() {
  if (!List) return FALSE;
  previousPosition_ = Position;
  Position = List->StepBack(Position);
  return Position != nullptr;
}

void* FVoidCursor::GetCurrent() const { return List ? List->GetNodeData(Position) : nullptr; }

void* FVoidCursor::PeekPrevious() const { return List ? List->GetNodeData(List->StepBack(Position)) : nullptr; }

void* FVoidCursor::RemoveCurrent() {
  if (!List || !Position) return nullptr;
  void* element = List->GetAt(Position);
  List->ClearCurrentIf(element);
  List->RemoveAt(Position);
  // After moving from A to B, removing B puts the cursor back on A, so Next goes on to the node
  // that followed B.
  Position = previousPosition_;
  previousPosition_ = nullptr;
  return element;
}

CString FVoidCursor::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrTracePointer(List), StrTracePointer(Position), StrTracePointer(previousPosition_),
                         StrTracePointer(GetCurrent())));
  return detail;
}
