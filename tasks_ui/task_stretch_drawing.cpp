/*
 * Draws the lines that follow the pointer while a task point is placed, with a symbol at the
 * pointer. StretchTo is the driving call: it moves the feature through MoveToPixel, which also
 * empties the line drawing, and then adds fresh lines from the fixed anchor ends. Draw paints
 * whatever lines the drawing then holds, under colours pushed for that one call, and leaves the
 * symbol to the base class.
 */
#include "tasks_ui/task_stretch_drawing.h"

#include "shapes/drawing_entity.h"
#include "graphics/oro_context.h"
#include "map/symbol_feature.h"

namespace {

FDrawingEntity* MakeDrawing() {
  auto* drawing = new FDrawingEntity(0, FGridLine());
  drawing->SetName("TskStrchDrwng");
  return drawing;
}

}  // namespace

FTaskStretchDrawing::FTaskStretchDrawing(ROroLayer* layer, const FGridPoint& position, const FGridPoint& previous,
                                         const FGridPoint& next)
    : FDrawingFeature(layer, MakeDrawing()),
      drawing_(GetEntity()),
      anchor_(previous.IsUndefined() ? next : previous, next.IsUndefined() ? previous : next) {
  SetPosition(position);
}

FTaskStretchDrawing::~FTaskStretchDrawing() { children_.RemoveAll(); }

void FTaskStretchDrawing::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (GetChildFeatures().GetCount() == 0) {
    AddChildFeature(context, new FSymbolFeature(GetLayer(), GetPosition(), 0));
    return;
  }
  ROroFeature::ScaleFeature(context, area);
}

void FTaskStretchDrawing::Draw(ROroContext* context, const FRect& pixels) {
  if (!context) return;
  context->PushColours(context->GetSecondColour(), context->GetFillColour(), context->GetThirdColour(),
                       context->GetFillColour());
  DrawLines(context, nullptr);
  context->PopColours();
  ROroFeature::Draw(context, pixels);
}

void FTaskStretchDrawing::DrawHighlighted(ROroContext* context) {
  if (context) Draw(context, context->GetPixelRect());
}

BOOL FTaskStretchDrawing::MoveToPixel(ROroContext* context, const FPoint& pixel) {
  if (!ROroFeature::MoveToPixel(context, pixel)) return FALSE;
  ForEachFeature(GetChildFeatures(), [&](ROroFeature* child) { child->MoveToPixel(context, pixel); });
  // Without this reset the lines of earlier pointer positions would pile up in the drawing.
  drawing_->ResetGeometry();
  return TRUE;
}

LONG FTaskStretchDrawing::StretchTo(ROroContext* context, const FPoint& pixel) {
  if (MoveToPixel(context, pixel)) {
    const FGridPoint q = GetPosition();
    drawing_->AddLine(FGridLine(anchor_.GetStart(), q));
    // Equal anchor ends arise when one neighbour was undefined and the other took its place; a
    // second line would only cover the first.
    if (!(anchor_.GetStart() == anchor_.GetEnd())) drawing_->AddLine(FGridLine(q, anchor_.GetEnd()));
  }
  return 1;
}
