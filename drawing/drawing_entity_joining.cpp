// Joining outlines: copies of another entity's commands at either end, or all of them taken.
#include "drawing/drawing_describers.h"
#include "drawing/drawing_entity.h"
#include "drawing/drawings.h"
#include "foundation/reporting.h"
#include "messages/object_describers.h"

void FDrawingEntity::CopyCommandsOf(const FDrawingEntity* other, BOOL reverse, FCommandList& copies) const {
  copies.AppendCopies(other->commands_);
  if (reverse) copies.Reverse();
}

void FDrawingEntity::AppendCommandsOf(const FDrawingEntity* other, BOOL reverse) {
  if (!other) return;
  FCommandList copies;
  CopyCommandsOf(other, reverse, copies);
  commands_.TakeAll(copies);
  RecomputeGeometry();
  RefreshDirectionFlags();
}

void FDrawingEntity::PrependCommandsOf(const FDrawingEntity* other, BOOL reverse) {
  if (!other) return;
  FCommandList copies;
  CopyCommandsOf(other, reverse, copies);
  copies.TakeAll(commands_);
  commands_.TakeAll(copies);
  RecomputeGeometry();
  RefreshDirectionFlags();
}

void FDrawingEntity::TakeCommandsOf(FDrawingEntity* other) {
  // Taking from itself or an ancestor would delete the entity being worked on.
  if (!other || IsWithin(other)) {
    ReportLogic("DrawEnt:TakeCmds:E001", StrDescribeDrawingEntity(other));
    return;
  }
  commands_.TakeAll(other->commands_);
  commands_.Reconnect(0);
  RecomputeGeometry();
  RefreshDirectionFlags();
  // Taken off its parent's or its container's list, so that no list keeps a deleted entity.
  if (other->parent_ && other->parent_->children_.RemoveEntity(other, FALSE)) return;
  if (!other->parent_ && other->container_ && other->container_->GetEntities().RemoveEntity(other, FALSE)) return;
  delete other;
}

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
