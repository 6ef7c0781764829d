#pragma once
// A task zone's outline drawn on a map context: the model keeps its geometry, the map draws it.
class FTaskControl;
class ROroContext;

// Nothing without a context, or for a pie without a centre.
void DrawZone(const FTaskControl& zone, ROroContext* context);
