#pragma once
// FWaypointTableCursor: a cursor over a waypoint table's records in table (name) order that
// makes whole records of them.
#include <memory>

#include "storage/table_cursor.h"

class CWaypointRecord;
class FWaypoints;

class FWaypointTableCursor : public CTableCursor {
 public:
  // Unpositioned until the first Next.
  explicit FWaypointTableCursor(FWaypoints* table, LONG recordNumber = 0);

  // The record under the cursor with its extension columns; none off the records.
  std::unique_ptr<CWaypointRecord> GetWaypointRecord() const;
};
