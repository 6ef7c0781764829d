// Records a damaged file holds are found once, when the table is loaded, rather than each time
// a later walk meets them.
#include <cmath>
#include <string>

#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "storage/blocked_file.h"
#include "storage/record_block.h"
#include "storage/stored_text.h"
#include "storage/table_cursor.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

bool IsSoundPosition(const FWaypoint& waypoint, const FGridPoint& grid) {
  const double latitude = waypoint.GetGeoPoint().GetLatitude();
  const double longitude = waypoint.GetGeoPoint().GetLongitude();
  // The limits themselves pass: latitude 90.0 is kept, 90.5 is not. Grid values need only be
  // finite.
  return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 &&
         std::fabs(longitude) <= 180.0 && std::isfinite(grid.GetX()) && std::isfinite(grid.GetY());
}

// The chain header locates nothing, or a place inside the file.
bool IsSoundLink(const BYTE* stored, LONGLONG fileLength) {
  const FBlockHeader link = FBlockHeader::FromStored(stored);
  if (link.GetPosition() == -1) return true;
  // Widened before adding, so that a large position and length cannot overflow. Position 4000 with
  // length 512 fails in a file of 4500 bytes, as 4512 lies past its end.
  return link.GetPosition() >= 0 &&
         static_cast<LONGLONG>(link.GetPosition()) + static_cast<LONGLONG>(link.GetLength()) <= fileLength;
}

}  // namespace

BOOL FWaypoints::DropDamagedRecords(FBlockedFile& file) {
  const LONGLONG length = file.GetLength();
  FStringList names;
  for (int b = 0; b < GetBlockCount(); ++b) {
    FRecordBlock* block = GetBlockAt(b);
    // From the last record down, a removal does not shift the ones still to be visited. A null
    // block starts at -1 and is passed over.
    for (int i = block ? block->GetCount() - 1 : -1; i >= 0; --i) {
      BYTE* stored = block->AddressRecord(i);
      const FWaypoint waypoint = CWaypointRecord::ReadWaypoint(stored);
      if (IsSoundPosition(waypoint, CWaypointRecord::ReadGridPoint(stored)) && IsSoundLink(stored, length)) continue;
      // Added at the head because the walk runs backwards: the names of one block come out in
      // record order.
      names.AddHead(waypoint.GetName());
      block->RemoveRecordAt(stored);
    }
  }
  if (names.IsEmpty()) return 0;
  // The table's cursor may still stand on a removed record and hold the old count.
  GetCursor()->Unposition(0);
  GetCursor()->RefreshCount();
  ReportCorrupt("Wpts:Load:E002", StrJoin(StrTraceText(CString(std::to_string(names.GetCount()))),
                                          StrTraceText(names.GetCSVLine(FALSE, FALSE))),
                &file);
  return 1;
}
