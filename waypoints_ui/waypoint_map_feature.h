#pragma once
// PWaypointFeature: one waypoint on the waypoint layer as a feature a caller can hold (a hit, a
// selection, a highlight, the collect circle's catch, the provisional temporary), drawn as its
// mark (waypoint_mark.h). A node makes one for a mark only when asked and keeps it until the
// node's waypoints are rebuilt; it is rescaled with the node.
#include "map/oro_feature.h"
#include "waypoints_ui/waypoint_mark.h"

class PWaypointFeature : public ROroFeature {
 public:
  // The layer's image of the collect circle's ring (the marks' images are FWaypointMark's).
  static constexpr LONG kImageCollectRing = 7;

  // Named after the layer, a blank and the waypoint's label (or the first 8 characters of its
  // name when it has none). "T" is appended to type letters of no known kind.
  PWaypointFeature(ROroLayer* layer, const FWaypoint& waypoint, const CString& typeText);
  // The mark's feature for its waypoint, its pixels those of the mark.
  PWaypointFeature(ROroLayer* layer, const FWaypointMark& mark, const FWaypoint& waypoint);

  const CString& GetTypeText() const { return mark_.typeText; }
  // The symbol's square and the label's rectangle at the last scale.
  const FWaypointMark& GetMark() const { return mark_; }
  FWaypoint GetWaypoint() const override { return waypoint_; }

  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  void DrawHighlighted(ROroContext* context) override;
  // 0 without a context, else 1.
  int DrawShading(ROroContext* context, const FRect& pixels) override;
  BOOL MoveToPixel(ROroContext* context, const FPoint& pixel) override;
  // The task layer is shown in the same layer list and the task has this label as a turn point.
  BOOL IsTaskPoint() const;

 private:
  void TakeGeometry() { SetPixelGeometry(mark_.centre, mark_.extent); }

  FWaypoint waypoint_;
  FWaypointMark mark_;
};
