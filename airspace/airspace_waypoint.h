#pragma once
// FAirspaceWaypoint: a named position of the airspace (kind 7) that airway texts refer to by
// name, such as the reference points of an XML airspace file and the points the airway
// construction names along a centreline (type 206). Not written to the layer file.
#include "airspace/airspace_entity.h"
#include "geo/waypoint.h"

class FAirspaceWaypoint : public FAirspaceEntity {
 public:
  static constexpr DWORD kTypeCentreline = 206;

  // Named and titled by the waypoint's name.
  FAirspaceWaypoint(FAirspaceEntity* owner, const FWaypoint& waypoint, DWORD type);
  ~FAirspaceWaypoint() override = default;

  FWaypoint GetWaypoint() const override { return waypoint_; }
  LONG Write(FBinaryFile* file, LONG linkPosition) override;
  // Its feature at the tail of the layer, when its position is defined.
  void AddFeaturesToLayer(ROroLayer* layer) override;

 private:
  FWaypoint waypoint_;
};
