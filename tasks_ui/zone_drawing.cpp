/*
 * Draws a task zone's outline by its kind: DrawZone tries the pie and then the finish line by
 * dynamic_cast, and a zone that is neither draws nothing.
 */
#include "tasks_ui/zone_drawing.h"

#include "geo/dec_line.h"
#include "graphics/oro_context.h"
#include "tasks/task_control.h"

namespace {

void DrawPie(const FPieZone& zone, ROroContext* context) {
  if (zone.GetCentre().IsUndefined()) return;
  const FPieZone::Pie p = zone.GetPie();
  switch (zone.GetOutline()) {
    case FPieZone::Outline::kCircle:
      context->DrawCircleGdi(p.circle);
      break;
    case FPieZone::Outline::kSector:
      // A sector of zero angle gets no arc, only its two sides from the centre.
      if (zone.GetAngle() > 0) context->DrawArcGdi(p.outer);
      context->DrawLine(FDecLine(p.centre, p.outerStart));
      context->DrawLine(FDecLine(p.centre, p.outerEnd));
      break;
    // Two arcs joined by two sides; unlike the sector, the sides start at the inner arc and not at
    // the centre.
    case FPieZone::Outline::kThistle:
      context->DrawArcGdi(p.outer);
      context->DrawLine(FDecLine(p.innerStart, p.outerStart));
      context->DrawLine(FDecLine(p.innerEnd, p.outerEnd));
      context->DrawArcGdi(p.inner);
      break;
  }
}

void DrawFinishLine(const FFinishLine& line, ROroContext* context) {
  // Flat ends: the line stops exactly at its ends.
  context->PushCaps(0);
  context->DrawLine(FDecLine(line.GetLeftEnd(), line.GetRightEnd()));
  // Pairs with the push above, so the flat ends apply to this line alone.
  context->PopCaps();
}

}  // namespace

void DrawZone(const FTaskControl& zone, ROroContext* context) {
  if (!context) return;
  if (const auto* pie = dynamic_cast<const FPieZone*>(&zone)) DrawPie(*pie, context);
  else if (const auto* line = dynamic_cast<const FFinishLine*>(&zone)) DrawFinishLine(*line, context);
}
