/*
 * Ties a map label to the drawing entity and command it was made from. Drawing and hit testing
 * first ask whether the entity is hidden and otherwise pass to the base label, while
 * UpdatePosition takes the anchor from the command and rescales the label. The collecting methods
 * select labels by their entity.
 */
#include "map/drawing_label.h"

#include <cmath>

#include "shapes/command.h"
#include "shapes/drawing_entity.h"
#include "graphics/oro_context.h"

FDrawingLabel::FDrawingLabel(ROroLayer* layer, FDrawingEntity* entity, const FCommand* command)
    : FLabelFeature(layer, command ? command->GetCentre() : FGridPoint(),
                    command ? command->GetLabel().GetText() : CString()),
      entity_(entity),
      command_(command) {
  linkedItem_ = entity;
  linkedObject_ = const_cast<FCommand*>(command);
}

// command_ stays null here, so UpdatePosition returns at once and never moves such a label.
FDrawingLabel::FDrawingLabel(const FLabelFeature* source)
    : FLabelFeature(source), entity_(source ? source->GetDrawingEntity() : nullptr) {}

CString FDrawingLabel::GetEntityTitle() const { return entity_ ? entity_->GetInheritedTitle() : CString(); }

CString FDrawingLabel::GetEntityNotes() const { return entity_ ? entity_->GetNotesText() : CString(); }

BOOL FDrawingLabel::IsHidden() const { return entity_ ? entity_->IsFlag1Clear() : FALSE; }

void FDrawingLabel::Draw(ROroContext* context, const FRect& pixels) {
  if (!IsHidden()) FLabelFeature::Draw(context, pixels);
}

void FDrawingLabel::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (!IsHidden()) FLabelFeature::DrawSelected(context, pixels);
}

void FDrawingLabel::DrawHighlighted(ROroContext* context) {
  if (!IsHidden()) FLabelFeature::DrawHighlighted(context);
}

LONG FDrawingLabel::HitDistance(const FPoint& pixel) const {
  return IsHidden() ? -1 : FLabelFeature::HitDistance(pixel);
}

FRect FDrawingLabel::UpdatePosition(ROroContext* context) {
  if (!context || !command_) return FRect();
  const FGridPoint anchor = command_->GetCentre();
  if (anchor == position_) return FRect();
  // Copied before ScaleFeature, since the result must cover both where the label was and where it
  // is now.
  FRect repaint = pixelRect_;
  const FGridRect bounds = GetBounds();
  SetPosition(anchor);
  FGridRect area = context->GetGridRect();
  // Height across and width up and down, as the labels have always been placed.
  if (!bounds.IsUndefined()) area.Inflate(std::fabs(bounds.Height()), std::fabs(bounds.Width()));
  FLabelFeature::ScaleFeature(context, area);
  return repaint.Include(pixelRect_);
}

BOOL FDrawingLabel::CollectForEntity(FFeatureList& list, const FDrawingEntity* target, BOOL deep) {
  if (!entity_ || !target) return FALSE;
  if (entity_ != target && !(deep && entity_->IsWithin(target))) return FALSE;
  // A label already in the list still yields TRUE, so the result tells of a match, not of an
  // addition.
  if (!list.FindFeature(this)) list.Append(this);
  return TRUE;
}

// An entity that is not a drawing entity casts to null, which CollectForEntity answers with FALSE.
BOOL FDrawingLabel::CollectFeaturesOfEntity(FFeatureList& list, const FGridEntity* entity, BOOL withParts) {
  return CollectForEntity(list, dynamic_cast<const FDrawingEntity*>(entity), withParts);
}
