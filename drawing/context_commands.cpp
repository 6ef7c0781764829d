/*
 * Checks the command's real class with dynamic_cast and hands the circle or arc it holds to the
 * context's own drawing call. The cast yields null for a null command as well as for another kind,
 * so neither reaches the context.
 */
#include "drawing/context_commands.h"

#include "shapes/arc_commands.h"
#include "shapes/shape_commands.h"
#include "graphics/oro_context.h"

void DrawCircle(ROroContext& context, const FCommand* command) {
  if (const auto* circle = dynamic_cast<const FCircleCommand*>(command)) context.DrawCircle(circle->GetCircle());
}

void DrawArc(ROroContext& context, const FCommand* command) {
  if (const auto* arc = dynamic_cast<const FArcCommand*>(command)) context.DrawArc(arc->GetArc(arc->GetStartPoint()));
}

void DrawCircleGdi(ROroContext& context, const FCommand* command) {
  if (const auto* circle = dynamic_cast<const FCircleCommand*>(command)) context.DrawCircleGdi(circle->GetCircle());
}

void DrawArcGdi(ROroContext& context, const FCommand* command) {
  if (const auto* arc = dynamic_cast<const FArcCommand*>(command)) context.DrawArcGdi(arc->GetArc(arc->GetStartPoint()));
}
