#pragma once
// FWaypointTableCursor: a cursor over a waypoint table's records in table (name) order that
// makes whole records of them.
#include <memory>

#include "foundation/string_map.h"
#include "geo/grid_point.h"
#include "geo/waypoint.h"
#include "storage/table_cursor.h"

class CWaypointRecord;
class FBlockedFile;
class FWaypoints;

class FWaypointTableCursor : public CTableCursor {
 public:
  // Unpositioned until the first Next.
  explicit FWaypointTableCursor(FWaypoints* table, LONG recordNumber = 0);
  ~FWaypointTableCursor();
  FWaypointTableCursor(const FWaypointTableCursor&) = delete;
  FWaypointTableCursor& operator=(const FWaypointTableCursor&) = delete;

  // The record under the cursor with its extension columns; none off the records.
  std::unique_ptr<CWaypointRecord> GetWaypointRecord() const;

  // Read straight from the stored record; the default waypoint, an undefined grid point and
  // empty texts off the records.
  FWaypoint GetWaypoint() const;
  // Easting and northing as stored (not rounded).
  FGridPoint GetGridPoint() const;
  // The grid point of GetWaypoint's waypoint (whole metres), without making it.
  FGridPoint GetWaypointGridPoint() const;
  CString GetNumber() const;
  // The type before its first comma.
  CString GetTypeLetters() const;
  // The record's field map, without its columns.
  FStringMap GetFieldMap() const;

 private:
  // The table's file, opened at the first record read and kept for the cursor's walk.
  mutable std::unique_ptr<FBlockedFile> file_;
  mutable bool fileTried_ = false;
};
