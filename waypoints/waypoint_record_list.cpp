/*
 * Puts records into an owning list by name or by label, scanning from the front to the first
 * fitting place and skipping elements that are not waypoint records.
 */
#include "waypoints/waypoint_record_list.h"

#include "waypoints/waypoint_record.h"

CWaypointRecord* FWaypointRecordList::GetRecordAt(int index) const {
  return dynamic_cast<CWaypointRecord*>(GetAtOrNull(index));
}

BOOL FWaypointRecordList::AddOrReplace(CWaypointRecord* record) {
  if (!record) return FALSE;
  const CString& name = record->GetWaypoint().GetName();
  for (int i = 0; i < static_cast<int>(GetCount()); ++i) {
    CWaypointRecord* staged = GetRecordAt(i);
    if (!staged || staged->GetWaypoint().GetName().CompareNoCase(name) != 0) continue;
    // The old record marks the place, so it is deleted only after the new one stands beside it.
    InsertNextTo(staged, record, TRUE);
    DeleteElement(staged);
    return TRUE;
  }
  return Add(record);
}

BOOL FWaypointRecordList::InsertByLabel(CWaypointRecord* record) {
  if (!record) return FALSE;
  for (int i = 0; i < static_cast<int>(GetCount()); ++i) {
    CWaypointRecord* staged = GetRecordAt(i);
    if (staged && staged->GetLabel().CompareNoCase(record->GetLabel()) > 0) return InsertNextTo(staged, record, FALSE);
  }
  return Add(record);
}
