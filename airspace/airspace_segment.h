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

class FAirspaceSegment : public FAirspaceEntity {
 public:
  // Labels are not given: they come from the title.
  FAirspaceSegment(FAirspaceEntity* owner, const CString& name, const CString& title, LONG airspaceClass,
                   const FAirspaceLevel& base, const FAirspaceLevel& top, double leftWidth, double rightWidth);
  FAirspaceSegment(const BYTE* record, FDrawingEntity* owner, FDrawings* container);
  ~FAirspaceSegment() override;

  FGridpointList& GetCentreline() { return centreline_; }
  FObjectList& GetCrossSections() { return crossSections_; }
  double GetLeftWidth() const { return leftWidth_; }
  double GetRightWidth() const { return rightWidth_; }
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

 private:
  void NameLines();

  FGridpointList centreline_;
  FObjectList crossSections_;
  double leftWidth_ = 0;
  double rightWidth_ = 0;
  FGridPolyline startChange_;
  FGridPolyline endChange_;
  FGridPolyline leftEdge_;
  FGridPolyline rightEdge_;
  std::unique_ptr<FObject> edges_;
};
