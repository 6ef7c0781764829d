#pragma once
// A circle or arc drawing command drawn through a map context: anti-aliased, or in plain GDI.
// A command of another kind draws nothing.
class FCommand;
class ROroContext;

void DrawCircle(ROroContext& context, const FCommand* command);
void DrawArc(ROroContext& context, const FCommand* command);
void DrawCircleGdi(ROroContext& context, const FCommand* command);
void DrawArcGdi(ROroContext& context, const FCommand* command);
