#pragma once
// FAirspacePath: an airway or route as a whole, a top-level entity of type ROUTE whose children
// are its segments; it passes the building and search operations on to them.
#include "airspace/airspace_entity.h"

class FAirspacePath : public FAirspaceEntity {
 public:
  FAirspacePath(const CString& name, const CString& title, const CString& label);
  FAirspacePath(const BYTE* record, FDrawingEntity* owner, FDrawings* container);

  // The entity is a child or a deeper descendant.
  BOOL IsAncestorOf(const FDrawingEntity* entity) const;

  void CollectCrossings(const FGridLine& line, FGridpointList& points, const FAirspaceEntity* zone) const override;
  void CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude) override;
  void CollectZones(FPointerList& list) override;
  void MakeReusedDrawing() override;
  void ClipDrawing() override;
  void CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const override;
  // The last word of the title, when the path has no name.
  void MakeIdentifier() override;
  void MakeLabels(FImportStatus& status) override;

  // The airway construction once the XML reader has read the path: centreline waypoints, the
  // segments' corners, ends and edges, their zones, the path's own zones merged into them, the
  // reused drawings and the labels.
  void Build(FImportStatus& status);
  void MakeCentrelineWaypoints();
  void BuildSegments(FImportStatus& status);
  // The counter that numbers the centreline waypoints.
  int NextWaypointNumber() { return ++waypointCounter_; }

 private:
  int waypointCounter_ = 0;
};
