#pragma once
// FWaypointNodeFeature: the waypoints of one area of the chart as a group. Its children hold pixel
// positions relative to the chart's north-west corner (the node's frame), so a view moved at the
// same scale only shifts the drawing origin; the node rescales them when the scale changes and it
// comes into view, and it is drawn only where its children's symbols and labels reach the view.
// FWaypointTileFeature takes the waypoints of one chart tile, FWaypointChartFeature any others
// within the chart's projection.
//
// The node keeps its waypoints as marks (waypoint_mark.h) and draws and hits those; its children
// are only the features made for marks a caller asked for (a hit, the collect circle's catch,
// FeatureAt), each made once and kept, so a feature held by the selection stays the one found
// again after any redraw.
#include <cstddef>
#include <vector>

#include "map/oro_feature.h"
#include "waypoints_ui/waypoint_mark.h"

class FChart;
class PWaypointFeature;
class ROroTile;

class FWaypointNodeFeature : public ROroFeature {
 public:
  explicit FWaypointNodeFeature(ROroLayer* layer);

  // Where the node's waypoints may lie; undefined here.
  virtual FGridRect GetNodeBounds() const { return FGridRect(); }
  // The rectangle whose north-west corner is the pixel origin of the children; undefined here.
  virtual FGridRect GetFrameRect() const { return FGridRect(); }

  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override;
  int DrawShading(ROroContext* context, const FRect& pixels) override;
  // The features of waypoints that are not temporary within the circle about the centre through
  // the edge; once each when unique is set.
  void CollectFeaturesInCircle(FFeatureList& list, const FGridPoint& centre, const FGridPoint& edge,
                               BOOL unique) override;
  // A mark for the waypoint of the record in the chart's table (0: none); false when it lies
  // outside the bounds (reported).
  bool AddWaypoint(const FWaypoint& waypoint, const CString& typeText, LONG record = 0);
  // A mark and its feature for the waypoint; null when it lies outside the bounds (reported) or
  // cannot be made.
  PWaypointFeature* MakeFeature(const FWaypoint& waypoint, const CString& typeText);
  // Room for this many marks, made before they are added.
  void ReserveWaypoints(size_t count) { marks_.reserve(count); }
  // The room the marks were given beyond their number freed, once all are added.
  void FinishWaypoints();
  // The marks and children deleted.
  void RemoveChildren();
  int GetWaypointCount() const { return static_cast<int>(marks_.size()); }
  const FWaypointMark& GetMarkAt(int index) const { return marks_[static_cast<size_t>(index)]; }
  // The feature of the mark, made the first time; null when it cannot be made.
  PWaypointFeature* FeatureAt(int index);
  // The feature of the nearest mark under the pixel (relative to the frame) when strictly nearer
  // than best (then updated), by the rule of ROroFeature::HitTestTree; null otherwise.
  ROroFeature* HitWaypoint(LONG& best, const FPoint& pixel);

  // Metres per pixel of the last rescale; 0 while unscaled.
  double GetNodeScale() const { return nodeScale_; }
  // The children's symbols and labels at that scale; undefined until a rescale in view.
  const FGridRect& GetSymbolExtent() const { return symbolExtent_; }

 protected:
  // "Waypoints - " and the tile's title or the chart's name.
  void NameAfter(const CString& title);

 private:
  // The children's draw or shading pass with the origin moved to the frame; false when nothing
  // was drawn.
  bool DrawChildren(ROroContext* context, bool shading, const char* site);
  // The feature of the mark for the waypoint, made the first time.
  PWaypointFeature* FeatureFor(int index, const FWaypoint& waypoint);

  std::vector<FWaypointMark> marks_;
  double nodeScale_ = 0;
  FGridRect symbolExtent_;
};

class FWaypointTileFeature : public FWaypointNodeFeature {
 public:
  FWaypointTileFeature(ROroLayer* layer, ROroTile* tile);
  FGridRect GetNodeBounds() const override;
  FGridRect GetFrameRect() const override;
  ROroTile* GetTile() const { return tile_; }

 private:
  ROroTile* tile_;
};

class FWaypointChartFeature : public FWaypointNodeFeature {
 public:
  FWaypointChartFeature(ROroLayer* layer, const FChart* chart);
  FGridRect GetNodeBounds() const override;
  FGridRect GetFrameRect() const override;

 private:
  const FChart* chart_;
};

// The pixel of the chart's north-west corner in the context's view: where every waypoint
// feature's pixel position is counted from. Undefined without a chart.
FPoint WaypointChartOrigin(const ROroContext* context, const FChart* chart);
