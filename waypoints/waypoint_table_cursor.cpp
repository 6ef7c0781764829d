/*
 * Turns the stored bytes under a table cursor into whole records or single values. Only
 * GetWaypointRecord goes to the file for the extension columns; the other getters use the row's
 * fixed bytes, and off the records each getter returns an empty or undefined value.
 */
#include "waypoints/waypoint_table_cursor.h"

#include "storage/blocked_file.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

FWaypointTableCursor::FWaypointTableCursor(FWaypoints* table, LONG recordNumber) : CTableCursor(table, recordNumber) {}

FWaypointTableCursor::~FWaypointTableCursor() {
  if (file_) file_->Close();
}

std::unique_ptr<CWaypointRecord> FWaypointTableCursor::GetWaypointRecord() const {
  if (IsUnpositioned()) return nullptr;
  auto record = std::make_unique<CWaypointRecord>(GetRecord(), GetRecordNumber());
  if (!fileTried_) {
    // Set before the attempt, so a file that cannot be opened is not tried again for each record;
    // the records then come without extension columns.
    fileTried_ = true;
    // The table lets go of its own kept file before the cursor opens one.
    if (GetTable()) GetTable()->CloseKeptFile();
    auto file = std::make_unique<FBlockedFile>(GetTable());
    if (file->OpenWithHeader()) file_ = std::move(file);
  }
  // The result is not checked: a record without a readable extension is still returned, with empty
  // columns.
  if (file_) record->ReadExtension(*file_, file_->GetLayoutVersion());
  return record;
}

FWaypoint FWaypointTableCursor::GetWaypoint() const {
  return IsUnpositioned() ? FWaypoint() : CWaypointRecord::ReadWaypoint(GetRecord());
}

FGridPoint FWaypointTableCursor::GetGridPoint() const {
  return IsUnpositioned() ? FGridPoint::Undefined() : CWaypointRecord::ReadGridPoint(GetRecord());
}

FGridPoint FWaypointTableCursor::GetWaypointGridPoint() const {
  return IsUnpositioned() ? FGridPoint::Undefined() : CWaypointRecord::ReadWaypointGridPoint(GetRecord());
}

CString FWaypointTableCursor::GetNumber() const {
  return IsUnpositioned() ? CString() : CWaypointRecord(GetRecord(), GetRecordNumber()).GetNumber();
}

CString FWaypointTableCursor::GetTypeLetters() const {
  return IsUnpositioned() ? CString() : CWaypointRecord(GetRecord(), GetRecordNumber()).GetTypeLetters();
}

FStringMap FWaypointTableCursor::GetFieldMap() const {
  return IsUnpositioned() ? FStringMap() : CWaypointRecord(GetRecord(), GetRecordNumber()).GetFieldMap();
}
