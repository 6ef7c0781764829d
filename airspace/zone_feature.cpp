/*
 * Draws airspace zones on a map layer and fills the layer with their features. Each pass tests the
 * entity again and draws nothing when it is missing or of the wrong kind. Selection lays a shaded
 * band first and then goes through the ordinary drawing, so both obey the same hidden test.
 */
#include "airspace/zone_feature.h"

#include <algorithm>
#include <cmath>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace/airspace_zone.h"
#include "drawing/command_cursor.h"
#include "drawing/draw_command_names.h"
#include "drawing/drawing_label.h"
#include "drawing/entity_list.h"
#include "graphics/rect.h"
#include "map/oro_context.h"

namespace {
constexpr COLORREF kSelectionBand = RGB(88, 88, 168);
constexpr DWORD kZoneKind = 3;
constexpr int kBandWidth = 5;
}  // namespace

FZoneFeature::FZoneFeature(ROroLayer* layer, FDrawingEntity* entity) : FDrawingFeature(layer, entity) {}

// Null for an entity that is no airspace entity; the type then reads as 0 and the feature counts
// as hidden.
FAirspaceEntity* FZoneFeature::GetAirspaceEntity() const { return dynamic_cast<FAirspaceEntity*>(GetEntity()); }

DWORD FZoneFeature::GetEffectiveType() const {
  const FAirspaceEntity* entity = GetAirspaceEntity();
  return entity ? entity->GetEffectiveType() : 0;
}

BOOL FZoneFeature::IsHidden() const {
  const FAirspaceEntity* entity = GetAirspaceEntity();
  return !entity || entity->IsHidden();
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

// Takes the replacing drawing for every type, where Draw does so for routes only, and does not ask
// whether the zone is hidden.
void FZoneFeature::DrawMask(ROroContext* context) {
  FDrawingEntity* entity = GetEntity();
  if (!context || !entity || !IsInView(context) || entity->GetEntityKind() != kZoneKind) return;
  DrawCommands(context, &GetDrawingOrSelf(entity)->GetCommands(), 1);
}

void FZoneFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  // The band must come before the lines, or it would cover them.
  DrawShading(context, pixels);
  Draw(context, pixels);
  for (FFeatureCursor child(&GetChildFeatures()); child.Next();) child.GetCurrentFeature()->DrawSelected(context, pixels);
}

int FZoneFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context || !GetEntity() || IsHidden()) return 0;
  return DrawInnerShade(context, kSelectionBand, GetLineWidth(context));
}

// A sixth of the shorter pixel side, rounded and held between 1 and 5: 12 by 40 pixels gives 2,
// and a shorter side of 27 or more gives 5. An axis, or a rectangle with an empty side, keeps 5.
int FZoneFeature::GetLineWidth(ROroContext* context) const {
  if (!context) return 1;
  int width = kBandWidth;
  if (GetEffectiveType() == airspace_types::kAxis) return width;
  const FPoint size = GetPixelRect().Size();
  const LONG side = std::min(size.x, size.y);
  if (side > 0) width = std::min(width, static_cast<int>(std::lround(side / 6.0)));
  return std::max(width, 1);
}

void FAirspaceZone::AddFeaturesToLayer(ROroLayer* layer) {
  if (!layer) return;
  AddFeatureToLayer(layer, new FZoneFeature(layer, this), FALSE);
  // A zone merged into another adds no labels of its own, but its outline feature and its children
  // are still added.
  if (!GetMergedInto()) {
    FCommandCursor cursor(&GetCommands());
    while (cursor.Next()) {
      if (cursor.GetCurrentType() == kDrawLabel)
        AddFeatureToLayer(layer, new FDrawingLabel(layer, this, cursor.GetCurrentCommand()), FALSE);
    }
  }
  for (FEntityCursor child(const_cast<FEntityOblist*>(&GetChildList())); child.Next();) child.GetEntity()->AddFeaturesToLayer(layer);
}
