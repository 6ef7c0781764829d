// Taking another entity's commands over: the other is taken off its parent's or its
// container's list and deleted, so that no list keeps a deleted entity.
#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "shapes/drawing_describers.h"
#include "shapes/drawing_entity.h"
#include "shapes/drawings.h"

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
  if (other->parent_ && other->parent_->children_.RemoveEntity(other, FALSE)) return;
  if (!other->parent_ && other->container_ && other->container_->GetEntities().RemoveEntity(other, FALSE)) return;
  delete other;
}
