/*
 * Shows an airspace waypoint as the layer's symbol with its label, and lets the waypoint entity
 * add that feature to a layer. DrawHighlighted goes through DrawSelected, which sets the highlight
 * flag and calls Draw, where the flag picks the symbol. Drawing asks its context whether the
 * filter holds "waypoints"; hit testing has no context and reads the profile option instead.
 */
#include "airspace_ui/air_waypoint_feature.h"

#include "airspace_ui/airspace_symbols.h"
#include "airspace/airspace_waypoint.h"
#include "airspace_ui/segment_feature.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "map/entity_features.h"
#include "map/oro_layer.h"

namespace {

constexpr int kSmallerSymbols = 2;

BOOL ProfileHidesWaypoints() {
  FStringList words;
  words.SplitNested(FStringOption("MAP LAYER FILTERS", "Airspace", "waypoints").GetValue(), TRUE, TRUE);
  for (POSITION pos = words.GetHeadPosition(); pos;) {
    CString word = words.GetNext(pos);
    word.Trim();
    // The trimmed word has to match as a whole; a longer word that merely contains it hides
    // nothing.
    if (word == "waypoints") return TRUE;
  }
  return FALSE;
}

}  // namespace

FAirWaypointFeature::FAirWaypointFeature(ROroLayer* layer, const FWaypoint& waypoint, FAirspaceWaypoint* entity)
    : FWaypointFeature(layer, waypoint), entity_(entity) {
  linkedItem_ = entity;
}

void FAirWaypointFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!context) return;
  // The shift holds only while the base class scales, so features scaled afterwards keep their own
  // step.
  context->PushSymbolStepShift(kSmallerSymbols);
  FWaypointFeature::ScaleFeature(context, area);
  context->PopSymbolStepShift();
}

void FAirWaypointFeature::Draw(ROroContext* context, const FRect& pixels) {
  if (!context || FilterHolds(context, "waypoints")) return;
  const LONG id = (context->GetFlags() & kContextHighlighted) ? airspace_symbols::kWaypointHighlighted
                                                               : airspace_symbols::kWaypoint;
  // Placed from the grid point at draw time, and left out when there is no layer or no image; the
  // label is drawn all the same.
  if (const FSymbolImage* symbol = GetLayer() ? GetLayer()->FindImage(id) : nullptr)
    symbol->Draw(context->GetDC(), context->GridToPixel(GetWaypoint().GetGridPoint()));
  if (FLabelFeature* label = GetLabel()) label->Draw(context, pixels);
}

void FAirWaypointFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (!context || FilterHolds(context, "waypoints")) return;
  context->PushModifiedFlags(kContextHighlighted, 0);
  Draw(context, pixels);
  context->PopFlags();
}

void FAirWaypointFeature::DrawHighlighted(ROroContext* context) {
  if (!context) return;
  DrawSelected(context, context->GetPixelRect());
}

LONG FAirWaypointFeature::HitDistance(const FPoint& pixel) const {
  return ProfileHidesWaypoints() ? -1 : FWaypointFeature::HitDistance(pixel);
}

FDrawingEntity* FAirWaypointFeature::GetDrawingEntity() const { return entity_; }

BOOL FAirWaypointFeature::CollectFeaturesOfEntity(FFeatureList& list, const FGridEntity* entity, BOOL withParts) {
  (void)withParts;
  if (!entity_ || entity != entity_) return FALSE;
  // The search keeps the feature from being listed twice. The result is TRUE either way, as it
  // tells that the entity is this feature's.
  if (!list.FindFeature(this)) list.Append(this);
  return TRUE;
}

void FAirspaceWaypoint::AddFeaturesToLayer(ROroLayer* layer) {
  // Without a defined grid point there is no place to draw, so no feature is made.
  if (!layer || !GetWaypoint().GetGridPoint().IsDefined()) return;
  AddFeatureToLayer(layer, new FAirWaypointFeature(layer, GetWaypoint(), this), FALSE);
}
