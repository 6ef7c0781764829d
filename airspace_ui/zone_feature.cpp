/*
 * Draws airspace zones on the map and puts zones and segments on their layer. ScaleFeature turns a
 * zone's grid bounds into a pixel rectangle, and GetLineWidth later reads that rectangle to limit
 * the selection band, so scaling has to come before drawing. The drawing methods fetch the entity
 * afresh on each call and return early when there is nothing to show. The two AddFeaturesToLayer
 * methods create the features and go down through the child entities, each child adding its own.
 */
#include "airspace_ui/zone_feature.h"

#include <algorithm>
#include <cmath>

#include "airspace_ui/air_label_features.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_mask_painter.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_zone.h"
#include "airspace_ui/notam_feature.h"
#include "airspace_ui/segment_feature.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/entity_list.h"
#include "foundation/rect.h"
#include "foundation/ularge.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "map/drawing_label.h"
#include "map/entity_features.h"

namespace {
constexpr COLORREF kSelectionBand = RGB(88, 88, 168);
constexpr DWORD kZoneKind = 3;
}  // namespace

FZoneFeature::FZoneFeature(ROroLayer* layer, FDrawingEntity* entity) : FDrawingFeature(layer, entity) {}

// The cast gives null both for no entity and for an entity of another kind, so callers test the
// result.
FAirspaceEntity* FZoneFeature::GetAirspaceEntity() const { return dynamic_cast<FAirspaceEntity*>(GetEntity()); }

DWORD FZoneFeature::GetEffectiveType() const {
  const FAirspaceEntity* entity = GetAirspaceEntity();
  return entity ? entity->GetEffectiveType() : 0;
}

// A feature without an airspace entity counts as hidden, which keeps it out of Draw, DrawShading
// and HitDistance with one test.
BOOL FZoneFeature::IsHidden() const {
  const FAirspaceEntity* entity = GetAirspaceEntity();
  return !entity || entity->IsHidden();
}

void FZoneFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  FDrawingFeature::ScaleFeature(context, area);
  // Cleared before the early returns, so that a zone outside the area or without bounds does not
  // keep the rectangle of an earlier scale.
  ClearPixelGeometry();
  if (!context) return;
  const FGridRect bounds = GetBounds();
  if (bounds.IsUndefined() || !FGridRect::Intersects(bounds, area, TRUE)) return;
  const FPoint a = context->GridToPixel(bounds.GetTopLeft());
  const FPoint b = context->GridToPixel(bounds.GetBottomRightCorner());
  // The corners may swap sides on the way to pixels, hence the minimum and maximum. The 1 added
  // keeps the far edge inside: corners (10, 40) and (30, 20) give left 10, top 20, right 31,
  // bottom 41.
  const FRect rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
  SetPixelGeometry(rect.Centre(), rect);
}

LONG FZoneFeature::HitDistance(const FPoint& pixel) const {
  return IsHidden() ? -1 : FDrawingFeature::HitDistance(pixel);
}

void FZoneFeature::Draw(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  FDrawingEntity* entity = GetEntity();
  if (!context || !entity || !IsInView(context) || (entity->GetFlags() & kEntityFlaggedPass) ||
      entity->GetEntityKind() != kZoneKind || IsHidden())
    return;
  // An airway's zone is drawn as its drawing shows it.
  FDrawingEntity* shown = GetEffectiveType() == airspace_types::kRoute ? GetDrawingOrSelf(entity) : entity;
  DrawLines(context, const_cast<FCommandList*>(&shown->GetCommands()));
}

void FZoneFeature::DrawMask(ROroContext* context) {
  FDrawingEntity* entity = GetEntity();
  // Neither the hidden state nor the flagged pass is tested here, unlike in Draw, and the drawing
  // is preferred for zones of every type, not just kRoute.
  if (!context || !entity || !IsInView(context) || entity->GetEntityKind() != kZoneKind) return;
  DrawCommands(context, &GetDrawingOrSelf(entity)->GetCommands(), 1);
}

void FZoneFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  // The band goes down first so that the outline is drawn over it; the children come last, on top
  // of both.
  DrawShading(context, pixels);
  Draw(context, pixels);
  for (FFeatureCursor child(&GetChildFeatures()); child.Next();) child.GetCurrentFeature()->DrawSelected(context, pixels);
}

int FZoneFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context || !GetEntity() || IsHidden()) return 0;
  return DrawInnerShade(context, kSelectionBand, GetLineWidth(context));
}

LONG FZoneFeature::GetLineWidth(ROroContext* context) const {
  return SelectionBandWidth(context, GetPixelRect(), GetEffectiveType() == airspace_types::kAxis);
}

LONG FZoneFeature::SelectionBandWidth(ROroContext* context, const FRect& pixels, BOOL unlimited) {
  if (!context) return 1;
  LONG width = FAirspaceBandWidths::Read(context).margin;
  const DWORD hatching = context->GetPlusContext().GetFlags() & kPlusHatchMask;
  // Half as much again: a margin of 8 becomes 12. The limit below is applied after this, so a
  // small zone still gets a narrow band.
  if ((context->GetFlags() & 6) && !hatching) width = FULarge::FromText("(3,2)").Zoom(width);
  if (unlimited || pixels.IsUndefined()) return width;
  const FPoint size = pixels.Size();
  const LONG side = std::min(size.x, size.y);
  // A smaller side of 30 pixels allows 5 without hatching; with hatching 30 / 12 = 2.5 is rounded
  // away from zero to 3.
  if (side > 0) width = std::min<LONG>(width, std::lround(side / (hatching ? 12.0 : 6.0)));
  return width;
}

void FAirspaceZone::AddFeaturesToLayer(ROroLayer* layer) {
  if (!layer) return;
  // A NOTAM shows itself through its drawings.
  if (GetEffectiveType() == airspace_types::kNotam) {
    // The NOTAM builds its own features before it joins the layer, and the return skips the labels
    // and the walk through the children below.
    auto* notam = new FNOTAMFeature(layer, this);
    notam->BuildFeatures();
    AddFeatureToLayer(layer, notam, FALSE);
    return;
  }
  AddFeatureToLayer(layer, new FZoneFeature(layer, this), FALSE);
  // A zone merged into another gets no labels of its own, but its outline and its children are
  // still added.
  if (!GetMergedInto()) AddEntityLabels(this, layer);
  for (FEntityCursor child(const_cast<FEntityOblist*>(&GetChildList())); child.Next();) child.GetEntity()->AddFeaturesToLayer(layer);
}

void FAirspaceSegment::AddFeaturesToLayer(ROroLayer* layer) {
  if (!layer) return;
  AddFeatureToLayer(layer, new FSegmentFeature(layer, this), TRUE);
  AddEntityLabels(this, layer);
  for (FEntityCursor child(const_cast<FEntityOblist*>(&GetChildList())); child.Next();) child.GetEntity()->AddFeaturesToLayer(layer);
}
