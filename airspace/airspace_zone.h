#pragma once
// FAirspaceZone: a closed area between a base and a top (controlled airspace, a danger area,
// the zone of an airway piece, a NOTAM area). It owns a list of levels whose first is its base;
// a zone of two or more levels is a multibase zone. Zones of equal levels that adjoin merge
// into one, the merged one keeping only a reference to the zone that took it.
#include <functional>

#include "airspace/airspace_entity.h"

class FGridPolygon;

class FAirspaceZone : public FAirspaceEntity {
 public:
  // The zone takes every level out of the list (left empty); its base is the first.
  FAirspaceZone(FAirspaceEntity* owner, const CString& name, const CString& title, DWORD type, LONG airspaceClass,
                FLevelList& levels, const FAirspaceLevel& top, const CString& label);
  FAirspaceZone(const BYTE* record, FDrawingEntity* owner, FDrawings* container);
  ~FAirspaceZone() override;

  const FLevelList& GetLevels() const { return levels_; }
  BOOL IsMultibase() const { return levels_.GetCount() >= 2; }
  // The level becomes the zone's base and its one level (a reader's base record).
  void SetBaseLevel(const FAirspaceLevel& base);
  // A multibase zone whose levels reach from below to above the level.
  BOOL SpansLevel(const FAirspaceLevel& level) const;

  // Candidate label positions inside the zone, appended in outline order.
  void PlaceLabels(FGridpointList& points) const;
  // The label candidates in outline order before the inside test (an arc's candidate is inside).
  // passedOver (may be empty) names points the caller would pass over whatever the inside
  // test says: an arc all of whose probe points it names offers nothing and costs no inside test.
  void ForEachLabelCandidate(const std::function<void(const FGridPoint&)>& offer,
                             const std::function<bool(const FGridPoint&)>& passedOver = nullptr) const;
  // The other zone's boundary absorbed into this one when their levels are equal; 1 when merged.
  int MergeIfAdjoining(FAirspaceZone* other, FImportStatus& status);
  // The pieces of a multibase zone that adjoin this one are absorbed; the rest go back.
  void MergeLevelPieces(const FAirspaceZone* multibase, FPointerList& polygons, FImportStatus& status);
  BOOL LiesAlongRoute(const FGridLine& line, const FAirspaceEntity* other) const;

  // The zone this one was merged into; null while not merged.
  FAirspaceZone* GetMergedInto() const { return mergedInto_; }
  void MarkMergedInto(FAirspaceZone* zone);
  // The outline as a polygon; the outline's drawing commands replaced by one (labels stay).
  FGridPolygon GetOutlinePolygon() const;
  void ReplaceOutline(const FGridPolygon& polygon);

  // The outline's side within 250 m of the point with the sides before and after it; empty
  // when none is near or the zone's base lies below the level.
  FGridPolyline GetOutlineAt(const FGridPoint& point, const FAirspaceLevel& level) const override;
  int CollectDrawnLines(FObjectList& lines, const FAirspaceEntity* zone) const override;
  void CollectCrossings(const FGridLine& line, FGridpointList& points, const FAirspaceEntity* zone) const override;
  void CollectTransitCandidates(FPointerList& list, const FGridRect& area, LONG altitude) override;
  int MergeIntoSegmentZone(FAirspace* airspace, FImportStatus& status) override;
  // The outline handed to the zones of the airspace whose bases it spans; 1, the zone marked
  // merged, when they took all of it; else a warning (9113) and 0. 0 for a zone of one base.
  int MergeMultibase(FAirspace* airspace, FImportStatus& status) override;
  BOOL BoundsMeet(const FAirspaceEntity* zone) const override;
  void CheckCover(BOOL& above, BOOL& below, const FGridLine& line, const FAirspaceEntity* zone) const override;
  void MakeIdentifier() override;
  void MakeLabels(FImportStatus& status) override;
  // Its zone feature, its labels unless merged, then its children's features.
  void AddFeaturesToLayer(ROroLayer* layer) override;
  BOOL IsExportable() const override;
  BOOL IsControlled() const override;

  // Zone drawings. The outline's side within 250 m of the point with the sides before and after
  // it, when the zone's top is not below the level (empty otherwise or when none is near).
  FGridPolyline GetOutlineNear(const FGridPoint& point, const FAirspaceLevel& level) const;
  // The end points of the line and arc commands in order, repeats once.
  FGridPolygon GetCommandPolygon() const;
  // "DRAWREUSE": the outline without the stretches that a controlled zone's drawing draws.
  void MakeReusedDrawing() override;
  // "DRAWSHARE": the drawing without the stretches that another airway zone of the class
  // draws instead (the zone that reaches lower or higher, else the first by name; adjoining
  // zones of equal levels both leave their common line out).
  void MergeWithRouteZones(FPointerList& zones) override { ShareDrawings(zones); }
  void ShareDrawings(FPointerList& zones);
  void ShareDrawing(FAirspaceZone* other);
  // "DRAWCLIP": the drawing cut where other outlines cross it, without the stretches that
  // zones covering the zone's whole height hold.
  void ClipDrawing() override;
  // A type-boundary drawing (303) of copies of the outline, replacing the drawing children.
  void MakeBoundaryDrawing(FEntityList& list) override;
  void MakeTypeBoundaryDrawing(FEntityList& list) { MakeBoundaryDrawing(list); }

 private:
  // The drawing children removed and deleted.
  void DeleteDrawings();

  FLevelList levels_;
  FAirspaceZone* mergedInto_ = nullptr;
};

// The entity's first drawing child (kind 8), else the entity itself.
FDrawingEntity* GetDrawingOrSelf(FDrawingEntity* entity);
const FDrawingEntity* GetDrawingOrSelf(const FDrawingEntity* entity);
