/*
 * Draws a NOTAM's drawing on the airspace layer, deciding whose commands are stroked and which
 * band colour shades it. GetDrawingType steers the choice: for a reference the shape and the
 * command list come from the entity's first child, for other types from the entity itself.
 * StrokeOutline takes its commands from GetCommandList, and DrawLines swaps the caller's commands
 * for that list when the drawing is a reference.
 */
#include "airspace_ui/air_drawing_feature.h"

#include "airspace/airspace_drawing.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/zone_feature.h"
#include "shapes/command_list.h"
#include "shapes/drawing_entity.h"
#include "shapes/entity_list.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"

namespace {

constexpr DWORD kDrawingKind = 8;
constexpr COLORREF kNotamBand = RGB(196, 96, 96);
constexpr COLORREF kCircleBand = RGB(144, 144, 144);
constexpr COLORREF kOtherBand = RGB(96, 96, 228);
constexpr int kBandHalfWidth = 5;

}  // namespace

FAirDrawingFeature::FAirDrawingFeature(ROroLayer* layer, FDrawingEntity* drawing) : FDrawingFeature(layer, drawing) {}

// A failed cast or an entity of another kind gives 0, so callers compare the result with
// kNotamReference without checking the entity's class first.
DWORD FAirDrawingFeature::GetDrawingType() const {
  const auto* drawing = dynamic_cast<const FAirspaceEntity*>(GetEntity());
  return drawing && drawing->GetEntityKind() == kDrawingKind ? drawing->GetType() : 0;
}

FCommandList* FAirDrawingFeature::GetCommandList() const {
  FDrawingEntity* entity = GetEntity();
  if (!entity) return nullptr;
  if (GetDrawingType() != air_drawing_types::kNotamReference) return entity->GetCommandList();
  // The cursor takes a non-const list, hence the cast. Next() has to succeed before GetEntity() is
  // asked, so a reference without children gives null.
  FEntityCursor child(const_cast<FEntityOblist*>(&entity->GetChildList()));
  return child.Next() && child.GetEntity() ? child.GetEntity()->GetCommandList() : nullptr;
}

const FDrawingEntity* FAirDrawingFeature::GetShapeEntity() const {
  FDrawingEntity* entity = GetEntity();
  if (!entity || GetDrawingType() != air_drawing_types::kNotamReference) return entity;
  FEntityCursor child(const_cast<FEntityOblist*>(&entity->GetChildList()));
  return child.Next() ? child.GetEntity() : nullptr;
}

void FAirDrawingFeature::DrawLines(ROroContext* context, FCommandList* commands) {
  if (GetDrawingType() == air_drawing_types::kNotamReference) {
    commands = GetCommandList();
    // A reference to nothing draws nothing.
    if (!commands) return;
  }
  FDrawingFeature::DrawLines(context, commands);
}

int FAirDrawingFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context || !GetEntity() || IsHidden()) return 0;
  const auto* entity = dynamic_cast<const FAirspaceEntity*>(GetEntity());
  // The effective type is used here instead of GetDrawingType, so the colour does not depend on
  // the entity's kind.
  const DWORD type = entity ? entity->GetEffectiveType() : 0;
  COLORREF colour = kOtherBand;
  if (type == 35 || type == air_drawing_types::kNotamCoordinates) colour = kNotamBand;
  if (type == air_drawing_types::kNotamCircle) colour = kCircleBand;
  DrawInnerShade(context, colour, kBandHalfWidth);
  return 1;
}

LONG FAirDrawingFeature::GetLineWidth(ROroContext* context) const {
  return FZoneFeature::SelectionBandWidth(context, GetPixelRect(), FALSE);
}

BOOL FAirDrawingFeature::StrokeOutline(ROroContext* context, LONG width) {
  FCommandList* commands = GetCommandList();
  if (!context || !commands || IsHidden()) return FALSE;
  context->PushWidth(width);
  FPlusContext& plus = context->GetPlusContext();
  // Sets the bit of value 2 and clears the one of value 4 for this stroke only: flags 5 become 3.
  // The pops below restore flags and widths.
  plus.PushFlags((plus.GetFlags() | 2) & ~4u);
  commands->DrawPlus(context);
  plus.PopFlags();
  context->PopWidths();
  return TRUE;
}

BOOL FAirDrawingFeature::DrawLabels(ROroContext* context) {
  BOOL any = FALSE;
  for (FFeatureCursor child(&GetChildFeatures()); child.Next();) {
    ROroFeature* label = child.GetCurrentFeature();
    // Set before the text is tested, so children whose labels are all empty still make the result
    // TRUE.
    any = TRUE;
    if (label->GetLabelText().IsEmpty()) continue;
    if (context->GetFlags() & kContextHighlighted) {
      label->DrawHighlighted(context);
    } else {
      label->Draw(context, context->GetPixelRect());
    }
  }
  return any;
}
