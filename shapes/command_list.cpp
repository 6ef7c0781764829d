/*
 * Copies, searches, counts and edits the commands of an outline. Most methods are a single pass
 * over the positions, casting each element to a command, so nothing else may be stored in the
 * list. Copying goes through Clone, which keeps each command's own kind and gives every list
 * separate commands to delete. The point searches skip commands whose point is undefined.
 */
#include "shapes/command_list.h"

#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"

FCommandList::FCommandList() = default;

FCommandList::FCommandList(const FCommandList* other) { AssignFrom(other); }

FCommandList& FCommandList::operator=(const FCommandList& other) {
  // Without this test RemoveAll would delete the very commands that are about to be copied.
  if (this == &other) return *this;
  RemoveAll();
  AppendCopies(other);
  return *this;
}

void FCommandList::AssignFrom(const FCommandList* other) {
  // A null source leaves the list unchanged; it does not empty it.
  if (other) *this = *other;
}

void FCommandList::AppendCopies(const FCommandList& other) {
  // Appending a list to itself would not end, since each clone added at the tail gives the loop
  // one more command to visit.
  if (this == &other) return;
  for (POSITION pos = other.GetHeadPosition(); pos;) {
    // The clone has an owner until the list takes it over.
    std::unique_ptr<FCommand> clone(static_cast<FCommand*>(ElementAt(other.GetNext(pos)))->Clone());
    AddAndRelease(clone);
  }
}

int FCommandList::GetRecordsLength() const {
  int length = 0;
  for (POSITION pos = GetHeadPosition(); pos;) length += static_cast<FCommand*>(ElementAt(GetNext(pos)))->RecordLength();
  return length;
}

FGridPoint FCommandList::GetLastEndPoint() const {
  // Searching back from the tail past commands without an end gives the pen point that a full
  // cursor walk would finish with.
  for (POSITION pos = GetTailPosition(); pos;) {
    const FGridPoint end = static_cast<FCommand*>(ElementAt(GetPrev(pos)))->GetEndPoint();
    if (end.IsDefined()) return end;
  }
  return FGridPoint();
}

FGridPoint FCommandList::GetFirstStartPoint() const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    // The point may belong to a command further on than the head, when those before it have no
    // start of their own.
    const FGridPoint start = static_cast<FCommand*>(ElementAt(GetNext(pos)))->GetStartPoint();
    if (start.IsDefined()) return start;
  }
  return FGridPoint();
}

FCommand* FCommandList::FindFirst(LONG type) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* command = static_cast<FCommand*>(ElementAt(GetNext(pos)));
    if (type == 0 || command->GetType() == type) return command;
  }
  return nullptr;
}

FCommand* FCommandList::FindLast(LONG type) const {
  for (POSITION pos = GetTailPosition(); pos;) {
    auto* command = static_cast<FCommand*>(ElementAt(GetPrev(pos)));
    if (type == 0 || command->GetType() == type) return command;
  }
  return nullptr;
}

int FCommandList::GetPointCount() const {
  int count = 0;
  for (POSITION pos = GetHeadPosition(); pos;) count += static_cast<FCommand*>(ElementAt(GetNext(pos)))->GetPointCount();
  return count;
}

int FCommandList::CountCirclesWithFlags(DWORD mask) const {
  int count = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* command = static_cast<FCommand*>(ElementAt(GetNext(pos)));
    // All bits of the mask must be set: mask 6 does not count a circle with flags 2, and mask 0
    // counts every circle.
    if (command->GetType() == kDrawCircle && (command->GetFlags() & mask) == mask) ++count;
  }
  return count;
}

int FCommandList::HasLabelNear(const FGridPoint& point, double distance) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* command = static_cast<FCommand*>(ElementAt(GetNext(pos)));
    if (command->GetType() == kDrawLabel && command->GetCentre().IsWithin(point, distance)) return 1;
  }
  return 0;
}

void FCommandList::CollectOfType(FPointerList& other, LONG type) const {
  // Two owners of one command would delete it twice.
  if (other.GetOwnsElements()) return;
  for (POSITION pos = GetHeadPosition(); pos;) {
    FObject* element = ElementAt(GetNext(pos));
    // The pointer is only lent: it must not be used after this list deletes the command.
    if (static_cast<FCommand*>(element)->GetType() == type) other.Add(element);
  }
}

void FCommandList::DeleteOfType(LONG type) {
  // A removal steps the cursor back, so the next search lands on the command after the removed one
  // and adjacent matches are not skipped.
  FCommandUpdator updator(this);
  while (updator.FindNextOfType(type)) updator.DeleteCurrent();
}

void FCommandList::ClearFlags(DWORD mask) {
  for (POSITION pos = GetHeadPosition(); pos;) static_cast<FCommand*>(ElementAt(GetNext(pos)))->ClearFlags(mask);
}

void FCommandList::AddFlagsToLinesAndArcs(DWORD bits) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* command = static_cast<FCommand*>(ElementAt(GetNext(pos)));
    if (IsLineCommandType(command->GetType()) || IsArcCommandType(command->GetType())) command->AddFlags(bits);
  }
}
