#pragma once
// FTaskVertexFeature: one point of the task on the task layer: its zone drawn with the layer's
// style and its label, or, with "controls" in the layer filter, its label in a rounded box
// sized by the scale step. FVertexEditFeature: the zone a zone dialog is editing, drawn as the
// layer's transient in the darker colours.
#include "map/waypoint_feature.h"

class FTaskControl;

class FTaskVertexFeature : public FWaypointFeature {
 public:
  // Margins, corner radius and character spacing of the labelled box, one group a scale step.
  static constexpr const char* kBoxSizes =
      "(10,3,2,2),(9,3,2,2),(8,3,2,2),(7,2,2,2),(7,2,2,2),(6,2,2,1),(6,2,2,1),(5,1,2,1),(5,1,2,1),(5,1,2,1)";

  // The entry index -1 stands for none.
  FTaskVertexFeature(ROroLayer* layer, const FWaypoint& waypoint, int entryIndex);

  int GetEntryIndex() const { return entryIndex_; }
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override { DrawFeature(context, pixels); }
  void DrawSelected(ROroContext* context, const FRect& pixels) override { DrawSelection(context, pixels); }
  void DrawHighlighted(ROroContext* context) override { DrawHighlight(context); }
  virtual void DrawFeature(ROroContext* context, const FRect& pixels);
  virtual void DrawSelection(ROroContext* context, const FRect& pixels);
  virtual void DrawHighlight(ROroContext* context);

  // The zone of the layer's task at the entry index; null when there is none.
  virtual FTaskControl* GetZone() const;
  // The zone's outline as two-tone lines in the context's style.
  void DrawZone(ROroContext* context);

 protected:
  void SetEntryIndex(int index) { entryIndex_ = index; }

 private:
  // The labelled box's table value of the context's scale step (zoomed for output).
  LONG BoxValue(const ROroContext* context, int index) const;

  int entryIndex_;
};

class FVertexEditFeature : public FTaskVertexFeature {
 public:
  // The zone is not owned; the entry index is its point's index in its task (0 without one).
  FVertexEditFeature(ROroLayer* layer, FTaskControl* zone);

  FTaskControl* GetZone() const override { return zone_; }
  void ScaleFeature(ROroContext*, const FGridRect&) override {}
  // The zone, its lines in the second and fill colours.
  void DrawFeature(ROroContext* context, const FRect& pixels) override;
  void DrawSelection(ROroContext*, const FRect&) override {}
  void DrawHighlight(ROroContext*) override {}

 private:
  FTaskControl* zone_;
};
