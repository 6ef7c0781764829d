#pragma once
// FClipLine: a two-point line that narrows one side of an airway segment: every cross section
// whose left (or right) half it crosses has that corner moved onto it. A point may be a
// reference to a section's corner ("P3.RIGHT"), resolved once the sections exist; a clip line
// without a line of its own takes that of an earlier clip line with its identifier. A
// construction aid: it is not written to the layer file.
#include "airspace/airspace_entity.h"
#include "geo/gridpoint_list.h"

class FObjectList;

class FClipLine : public FAirspaceEntity {
 public:
  static constexpr LONG kSideLeft = 1;
  static constexpr LONG kSideRight = 4;

  // The first two points are taken off the list.
  FClipLine(const CString& identifier, FGridpointList& points, LONG side);
  // Leaves the airspace's clip-line map when it is the entry there.
  ~FClipLine() override;

  LONG GetSide() const { return side_; }
  const FGridpointList& GetPoints() const { return points_; }
  // Through the first two points, else the line of the airspace's clip line of this
  // identifier; undefined without a chart airspace.
  FGridLine GetLine() const;
  // A named point "SECTION.LEFT" or "SECTION.RIGHT" becomes that section's corner; an unknown
  // section or word is an error and the point stays undefined.
  void ResolvePoint(FGridPoint& point, const FObjectList* sections, FImportStatus& status) const;
  // Every point resolved; a clip line with a line of its own is then the airspace's entry for
  // its identifier.
  void ResolvePoints(const FObjectList* sections, FImportStatus& status);

  void MakeIdentifier() override {}
  LONG Write(FBinaryFile* file, LONG linkPosition) override;

 private:
  FGridLine GetOwnLine() const;

  FGridpointList points_;
  LONG side_ = 0;
};
