// The waypoint table's lookups by label, by name and by position.
#include <algorithm>
#include <cmath>

#include "foundation/rounded_division.h"
#include "geo/geo_point.h"
#include "messages/str_search.h"
#include "platform/core/text_format.h"
#include "geo/grid_point.h"
#include "waypoints/label_index.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoints.h"

namespace {

// One second of arc.
constexpr double kPositionTolerance = 1.0 / 3600.0;

// As WithoutLeadingZeros, keeping one character ("000" is "0").
CString NumberWithoutLeadingZeros(const CString& text) {
  int skip = 0;
  while (skip + 1 < text.GetLength() && text[skip] == '0') ++skip;
  return text.Mid(skip);
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while
// 'A' (0x41) gives 0x40.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Reads the records in table order and returns the first whose label matches without leading zeros
// or case. GetWaypointByLabel differs: it goes through the label map.
FWaypoint FWaypoints::FindByLabel(const CString& text) {
  const CString wanted = WithoutLeadingZeros(text);
  CTableCursor cursor(this, 0);
  while (cursor.Next()) {
    const FWaypoint waypoint = CWaypointRecord::ReadWaypoint(cursor.GetRecord());
    if (WithoutLeadingZeros(waypoint.GetLabel()).CompareNoCase(wanted) == 0) return waypoint;
  }
  return FWaypoint();
}

FWaypoint FWaypoints::FindByName(const CString& text, int shortest, BOOL caseSensitive) {
  const int length = text.GetLength();
  // A negative shortest allows the full length only. Otherwise the tries run down to shortest, but
  // not below one character: "Lasham" with 4 is tried as "Lasham", "Lasha" and "Lash".
  const int last = shortest < 0 ? length : std::max(shortest, 1);
  // The whole table is read for one length before a shorter one is tried, so a longer match wins
  // over an earlier record.
  for (int n = length; n >= last; --n) {
    // A beginning never ends inside a character.
    if (n < length && IsContinuationByte(text[n])) continue;
    const CString wanted = text.Left(n);
    CTableCursor cursor(this, 0);
    while (cursor.Next()) {
      const FWaypoint waypoint = CWaypointRecord::ReadWaypoint(cursor.GetRecord());
      // Names are cut to the tried length, so even the full text matches as a beginning: "Las"
      // finds "Lasham".
      const CString start = waypoint.GetName().Left(n);
      if (caseSensitive ? start == wanted : start.CompareNoCase(wanted) == 0) return waypoint;
    }
  }
  return FWaypoint();
}

std::unique_ptr<CWaypointRecord> FWaypoints::FindNearest(const FGridPoint& point) {
  if (point.IsUndefined()) return nullptr;
  LONG nearest = 0;
  double best = 0;
  CTableCursor cursor(this, 0);
  while (cursor.Next()) {
    const FGridPoint at = CWaypointRecord::ReadGridPoint(cursor.GetRecord());
    if (at.IsUndefined()) continue;
    const double dx = at.GetX() - point.GetX();
    const double dy = at.GetY() - point.GetY();
    // The squared distance puts the records in the same order as the distance itself, so no root
    // is needed.
    const double distance = dx * dx + dy * dy;
    // While nearest is 0 there is no candidate and best means nothing. The strict comparison keeps
    // the earlier record on a tie.
    if (nearest == 0 || distance < best) {
      nearest = cursor.GetRecordNumber();
      best = distance;
    }
  }
  if (nearest == 0) return nullptr;
  return FWaypointTableCursor(this, nearest).GetWaypointRecord();
}

std::unique_ptr<CWaypointRecord> FWaypoints::FindNearestRecord(const FGridPoint& point) { return FindNearest(point); }

FWaypoint FWaypoints::FindByPosition(const FGeoPoint& point) {
  CTableCursor cursor(this, 0);
  while (cursor.Next()) {
    const FWaypoint waypoint = CWaypointRecord::ReadWaypoint(cursor.GetRecord());
    const FGeoPoint& at = waypoint.GetGeoPoint();
    // Latitude and longitude are each tested alone, and the first record within both limits is
    // returned, even if a later one lies closer.
    if (std::fabs(at.GetLatitude() - point.GetLatitude()) < kPositionTolerance &&
        std::fabs(at.GetLongitude() - point.GetLongitude()) < kPositionTolerance)
      return waypoint;
  }
  return FWaypoint();
}

FWaypoint FWaypoints::GetWaypointByNumber(const CString& number) {
  // Without this return an empty number would match the first record that has no number.
  if (number.IsEmpty()) return FWaypoint();
  const CString wanted = NumberWithoutLeadingZeros(number);
  CTableCursor cursor(this, 0);
  while (cursor.Next()) {
    const CWaypointRecord record(cursor.GetRecord(), cursor.GetRecordNumber());
    if (NumberWithoutLeadingZeros(record.GetNumber()).CompareNoCase(wanted) == 0) return record.GetWaypoint();
  }
  return FWaypoint();
}

LONG FWaypoints::GetFirstFreeNumber() {
  LONG highest = 0;
  CTableCursor cursor(this, 0);
  while (cursor.Next()) {
    const CWaypointRecord record(cursor.GetRecord(), cursor.GetRecordNumber());
    // A number with a letter in it, such as "A12", does not count towards the highest.
    if (StrIsDigits(record.GetNumber()))
      highest = std::max(highest, static_cast<LONG>(platform::ParseInteger(record.GetNumber().view())));
  }
  // One is added before rounding up, so the result lies above the highest number: 0 and 99 give
  // 100, 100 gives 200 and 250 gives 300.
  return RoundAwayToMultiple(highest + 1, 100, FALSE);
}

std::unique_ptr<CWaypointRecord> FWaypoints::GetRecordByName(const CString& name, BOOL withExtension) {
  if (!FindKey(name, -1)) return nullptr;
  // FindKey has placed the table's own cursor on the record and it stays there, which is what lets
  // a ReplaceRecord call follow this lookup.
  CTableCursor* own = GetCursor();
  // The exact comparison makes case count, whatever FindKey accepted.
  if (CWaypointRecord(own->GetRecord(), own->GetRecordNumber()).GetName() != name) return nullptr;
  if (!withExtension) return std::make_unique<CWaypointRecord>(own->GetRecord(), own->GetRecordNumber());
  return FWaypointTableCursor(this, own->GetRecordNumber()).GetWaypointRecord();
}

// Replaces the record under the table's own cursor, so that cursor must be positioned first, for
// example by GetRecordByName.
LONG FWaypoints::ReplaceRecord(const CWaypointRecord& record) {
  CTableCursor* own = GetCursor();
  if (own->IsUnpositioned()) return kResultNothing;
  const CString current = CWaypointRecord::ReadWaypoint(own->GetRecord()).GetName();
  // Records stand in name order, so a changed name cannot be written in place: the record is
  // inserted anew and the current one removed.
  if (current != record.GetName()) return InsertRecord(record, kInsertConfirm | kInsertRemoveCurrent | kInsertRebuildLabels);
  CWaypointRecord copy(record);
  if (GetLayoutVersion() != kExtensionVersion && record.HasVersion3Columns()) {
    // The rewrite changes the file under the cursor, so the record is looked up again by its name
    // before it is updated.
    if (!RewriteAsVersion3() || !FindKey(current, -1)) return kResultFailed;
    copy.DetachFromFile();  // its columns stood in the old file
  }
  UpdateRecord(&copy);
  // The label may have changed although the name did not.
  RebuildLabelMap();
  return GetLastResult();
}

FWaypoint FWaypoints::GetWaypointAt(LONG recordNumber) {
  const CTableCursor cursor(this, recordNumber);
  // A number past the last record leaves the cursor unpositioned and gives an undefined waypoint.
  return cursor.IsUnpositioned() ? FWaypoint() : CWaypointRecord::ReadWaypoint(cursor.GetRecord());
}

FWaypoint FWaypoints::GetWaypointByLabel(const CString& label) {
  const LONG number = FindLabel(label);
  return number ? GetWaypointAt(number) : FWaypoint();
}

std::unique_ptr<CWaypointRecord> FWaypoints::GetRecordByLabel(const CString& label, BOOL withExtension) {
  const LONG number = FindLabel(label);
  if (!number) return nullptr;
  const FWaypointTableCursor cursor(this, number);
  if (cursor.IsUnpositioned()) return nullptr;
  return withExtension ? cursor.GetWaypointRecord()
                       : std::make_unique<CWaypointRecord>(cursor.GetRecord(), cursor.GetRecordNumber());
}
