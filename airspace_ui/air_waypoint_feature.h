#pragma once
// FAirWaypointFeature: an airspace waypoint on the airspace layer, the layer's own waypoint
// symbol with the name beside it, two scale steps smaller than the chart's waypoints. While the
// filter holds "waypoints" it is neither drawn nor hit.
#include "map/waypoint_feature.h"

class FAirspaceWaypoint;
class FDrawingEntity;

class FAirWaypointFeature : public FWaypointFeature {
 public:
  FAirWaypointFeature(ROroLayer* layer, const FWaypoint& waypoint, FAirspaceWaypoint* entity);

  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  // -1 while the map filter (read from the profile, also when printing) hides waypoints.
  LONG HitDistance(const FPoint& pixel) const override;
  FDrawingEntity* GetDrawingEntity() const override;
  BOOL CollectFeaturesOfEntity(FFeatureList& list, const FGridEntity* entity, BOOL withParts) override;

 private:
  FAirspaceWaypoint* entity_;
};
