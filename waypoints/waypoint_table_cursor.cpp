#include "waypoints/waypoint_table_cursor.h"

#include "storage/blocked_file.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

FWaypointTableCursor::FWaypointTableCursor(FWaypoints* table, LONG recordNumber) : CTableCursor(table, recordNumber) {}

std::unique_ptr<CWaypointRecord> FWaypointTableCursor::GetWaypointRecord() const {
  if (IsUnpositioned()) return nullptr;
  auto record = std::make_unique<CWaypointRecord>(GetRecord(), GetRecordNumber());
  FBlockedFile file(GetTable());
  if (file.OpenWithHeader()) {
    record->ReadExtension(file, file.GetLayoutVersion());
    file.Close();
  }
  return record;
}
