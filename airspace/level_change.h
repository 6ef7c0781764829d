#pragma once
// FLevelChange: a line drawn across an airway where its base or top changes. The zone of the
// segment before it ends on the line and the zone after it starts on it, each edge cut where
// it crosses the line. A construction aid: it is not written to the layer file.
#include "airspace/airspace_entity.h"
#include "geo/grid_polyline.h"

class FGridpointList;

class FLevelChange : public FAirspaceEntity {
 public:
  // The reader's: the points (taken off the list) lengthened by at least 500 m at each end.
  FLevelChange(FAirspaceEntity* owner, FGridpointList& points, double before, double after);
  // A copy of a zone's outline, its name included.
  FLevelChange(FAirspaceEntity* owner, const FGridPolyline& outline);
  ~FLevelChange() override = default;

  const FGridPolyline& GetLine() const { return line_; }

  // Identifier, else title, else the line's name, else "LV0000" numbered among its siblings.
  void MakeIdentifier() override;
  void AssignID() { MakeIdentifier(); }
  // Nothing is written; the link stays where it was.
  LONG Write(FBinaryFile* file, LONG linkPosition) override;

  // The first (or last) crossing of the line with the edge; failing any, the nearest point of
  // the edge to a vertex of the line within 250 m. Undefined when neither.
  FGridPoint FindCrossing(const FGridPolyline& edge, BOOL first, FImportStatus& status) const;
  // The edge up to the crossing (keepBefore) or from it on; without a crossing an empty
  // polyline when first equals keepBefore, else the whole edge.
  FGridPolyline CutEdge(const FGridPolyline& edge, BOOL first, BOOL keepBefore, FImportStatus& status) const;
  // An edge that stops short of the line is lengthened to it, by up to 25 km.
  void ExtendEdgeStart(FGridPolyline& edge, FImportStatus& status) const;
  void ExtendEdgeEnd(FGridPolyline& edge, FImportStatus& status) const;
  // From the left end along the line to the right end when both lie within 250 m of it; else
  // the straight line between them, with a warning.
  FGridPolyline MakeBoundary(const FGridPoint& leftEnd, const FGridPoint& rightEnd, FImportStatus& status) const;

  static constexpr double kMinimumExtension = 500;
  static constexpr double kNear = 250;
  static constexpr double kSearchLength = 25000;

 private:
  // The same, with the index of the edge's side that holds it.
  FGridPoint FindCrossingOnSide(const FGridPolyline& edge, BOOL first, FImportStatus& status, int& side) const;

  FGridPolyline line_;
};
