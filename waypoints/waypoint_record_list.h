#pragma once
// FWaypointRecordList: an owning list of waypoint records, such as a recorder's waypoints staged
// for the chart's table or the table's staged for the recorder.
#include "foundation/pointer_list.h"

class CWaypointRecord;

class FWaypointRecordList : public FObjectList {
 public:
  FWaypointRecordList() { SetOwnsElements(TRUE); }
  ~FWaypointRecordList() override = default;

  CWaypointRecord* GetRecordAt(int index) const;
  // Takes the record: in place of the first whose waypoint name equals its name without regard
  // to case (deleted), else at the end. False for none.
  BOOL AddOrReplace(CWaypointRecord* record);
  // Takes the record: before the first whose label sorts after its label without regard to case,
  // else at the end, so equal labels keep their order of arrival.
  BOOL InsertByLabel(CWaypointRecord* record);
};
