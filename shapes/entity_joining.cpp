// Joining outlines: copies of another entity's commands at either end.
#include "shapes/drawing_entity.h"

// Works on copies, so the other entity keeps its own commands unchanged.
void FDrawingEntity::CopyCommandsOf(const FDrawingEntity* other, BOOL reverse, FCommandList& copies) const {
  copies.AppendCopies(other->commands_);
  if (reverse) copies.Reverse();
}

void FDrawingEntity::AppendCommandsOf(const FDrawingEntity* other, BOOL reverse) {
  if (!other) return;
  FCommandList copies;
  CopyCommandsOf(other, reverse, copies);
  commands_.TakeAll(copies);
  // The order matters: RecomputeGeometry discards the mark of flagged commands, and the refresh
  // sets it again.
  RecomputeGeometry();
  RefreshDirectionFlags();
}

void FDrawingEntity::PrependCommandsOf(const FDrawingEntity* other, BOOL reverse) {
  if (!other) return;
  FCommandList copies;
  CopyCommandsOf(other, reverse, copies);
  // The entity's own commands are moved behind the copies, and then the whole run is moved back.
  copies.TakeAll(commands_);
  commands_.TakeAll(copies);
  RecomputeGeometry();
  RefreshDirectionFlags();
}

// The first pair of ends within the tolerance decides. With this outline from (0,0) to (10,0), the
// other from (20,0) to (10,0) and tolerance 1, the first two tests fail and the third appends the
// copies reversed, so the outline runs on to (20,0).
int FDrawingEntity::JoinWith(const FDrawingEntity* other, double tolerance) {
  if (!other) return 0;
  const FGridPoint start = GetStartPoint();
  const FGridPoint end = GetCurrentPoint();
  const FGridPoint otherStart = other->GetStartPoint();
  const FGridPoint otherEnd = other->GetCurrentPoint();
  if (otherStart.IsWithin(end, tolerance))
    AppendCommandsOf(other, FALSE);
  else if (otherEnd.IsWithin(start, tolerance))
    PrependCommandsOf(other, FALSE);
  else if (otherEnd.IsWithin(end, tolerance))
    AppendCommandsOf(other, TRUE);
  else if (otherStart.IsWithin(start, tolerance))
    PrependCommandsOf(other, TRUE);
  else
    return 0;
  commands_.Reconnect(tolerance);
  return 1;
}
