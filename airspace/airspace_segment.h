#pragma once
// FAirspaceSegment: one piece of an airway, a centreline with cross-sections and a width on
// each side. Its edges and the lines closing its ends make the outline of the zone it builds
// for itself (its child, of type ROUTE and without levels, so flying at the segment's).
#include <memory>

#include "airspace/airspace_entity.h"
#include "geo/grid_polyline.h"
#include "geo/gridpoint_list.h"

class FAirspaceZone;
class FCrossSection;
class FLevelChange;

class FAirspaceSegment : public FAirspaceEntity {
 public:
  // Its segment feature at the head of the layer, its labels, its children's features.
  void AddFeaturesToLayer(ROroLayer* layer) override;
  // Labels are not given: they come from the title.
  FAirspaceSegment(FAirspaceEntity* owner, const CString& name, const CString& title, LONG airspaceClass,
                   const FAirspaceLevel& base, const FAirspaceLevel& top, double leftWidth, double rightWidth);
  FAirspaceSegment(const BYTE* record, FDrawingEntity* owner, FDrawings* container);
  ~FAirspaceSegment() override;

  FGridpointList& GetCentreline() { return centreline_; }
  FObjectList& GetCrossSections() { return crossSections_; }
  double GetLeftWidth() const { return leftWidth_; }
  double GetRightWidth() const { return rightWidth_; }
  // Before the centre line is resolved: the widths shape the sections built from it.
  void SetWidths(double left, double right) {
    leftWidth_ = left;
    rightWidth_ = right;
  }
  FGridPolyline& GetStartChange() { return startChange_; }
  FGridPolyline& GetEndChange() { return endChange_; }
  FGridPolyline& GetLeftEdge() { return leftEdge_; }
  FGridPolyline& GetRightEdge() { return rightEdge_; }
  // Made by the edge building; owned from then on.
  void SetEdgeObject(std::unique_ptr<FObject> edges) { edges_ = std::move(edges); }

  FCrossSection* GetFirstCrossSection() const;
  FCrossSection* GetLastCrossSection() const;
  // The first zone child not merged into another.
  FAirspaceZone* GetZone() const;
  FAirspaceEntity* GetLevelChange() const;
  // From the first cross-section's centre to the second's; from the last but one to the last.
  FGridLine GetStartLine() const;
  FGridLine GetEndLine() const;
  // Moved parallel by the width (-1: the segment's own on that side).
  FGridLine GetStartLeftLine(double width) const;
  FGridLine GetStartRightLine(double width) const;
  FGridLine GetEndLeftLine(double width) const;
  FGridLine GetEndRightLine(double width) const;

  // Points along the line for labels: halfway (at most 12.5 km in), then every 25 km.
  static void AddLabelPoints(FGridpointList& points, const FGridLine& line);
  // The zone of the segment's area, unless it has one or lacks cross-sections.
  void MakeZone();
  // The other's cross-sections, edges and end change taken over when levels are equal and a
  // width differs; 1 when joined.
  int JoinWith(FAirspaceSegment* other, FImportStatus& status);

  void AddToList(FPointerList& list) override;
  void CollectCrossings(const FGridLine& line, FGridpointList& points, const FAirspaceEntity* zone) const override;
  void CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude) override;
  void CollectZones(FPointerList& list) override;
  void MakeReusedDrawing() override;
  void ClipDrawing() override;
  void CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const override;
  void MakeIdentifier() override;

  // Building from an XML airspace text. The resolved points make the centreline and one cross
  // section per point, mitred at the bends; unresolved ones are reported and left out.
  void ResolveXmlPoints(FGridpointList* points, FImportStatus& status);
  // The junction corners with the neighbours (either may be null), then the clip lines.
  void PrepareSections(FAirspaceSegment* previous, FAirspaceSegment* next);
  void JoinPrevious(FAirspaceSegment* previous);
  void JoinNext(FAirspaceSegment* next);
  void ApplyClipLines();
  // Through the sections' corners; another width reads them scaled (-1: the own width).
  FGridPolyline GetLeftEdgePoints(double width = -1) const;
  FGridPolyline GetRightEdgePoints(double width = -1) const;

  // The airway construction's steps for the segment.
  void MakeCentrelineWaypoints();
  // Only for the path's first segment; whether it starts on a level change.
  BOOL MakeStartChange(FImportStatus& status);
  void MakeEndChange(FImportStatus& status);
  void MakeEdges(FAirspaceSegment* previous, FAirspaceSegment* next, FImportStatus& status);
  void MakeLabels(FImportStatus& status) override;
  // Each child shares its drawing with the airway zones.
  void MergeWithRouteZones(FPointerList& zones) override;
  FLevelChange* GetStartLevelChange() const { return startLevelChange_; }
  // The merge of a later segment: JoinWith, and then the later one's end boundary.
  BOOL MergeIntoPrevious(FAirspaceSegment* previous, FImportStatus& status);

 private:
  void NameLines();
  // The outline of a controlled zone that the centreline meets at the point: a new level
  // change from it when met at 1 radian or more (null otherwise, or on failure).
  FLevelChange* MakeChangeAt(const FGridPoint& point, const FGridLine& leg, FImportStatus& status, BOOL asChild,
                             const char* site);

  FGridpointList centreline_;
  FObjectList crossSections_;
  double leftWidth_ = 0;
  double rightWidth_ = 0;
  FGridPolyline startChange_;
  FGridPolyline endChange_;
  FGridPolyline leftEdge_;
  FGridPolyline rightEdge_;
  std::unique_ptr<FObject> edges_;
  // The level change the first segment starts on: the path's, or one of its own kept here.
  FLevelChange* startLevelChange_ = nullptr;
  std::unique_ptr<FLevelChange> ownStartChange_;
};
