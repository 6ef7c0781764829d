// The recorder's waypoints as waypoint records, and records written into the recorder.
#include <algorithm>

#include "import/string_ids.h"
#include "import/volkslogger_dll.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_record_list.h"

namespace {

// These are separate bits, so one waypoint can carry both: flags of 5 are read as the type "LA".
constexpr int kFlagLanding = 0x1;
constexpr int kFlagAirfield = 0x4;

}  // namespace

std::unique_ptr<CWaypointRecord> FVolksloggerDLL::ReadWaypointRecord(int index) {
  FRecorderWaypoint point;
  if (!ReadWayPoint(index, point)) return nullptr;
  auto record =
      std::make_unique<CWaypointRecord>(FWaypoint(FGeoPoint(point.latitude, point.longitude), point.name, CString()));
  CString type;
  if (point.flags & kFlagLanding) type += 'L';
  if (point.flags & kFlagAirfield) type += 'A';
  record->SetTypeText(type);
  record->SetSource("Volkslogger");
  return record;
}

// Above the recorder's capacity the user is asked first. A refusal returns FALSE before anything
// is written; with consent the first kWaypointCapacity records are written and the rest are left
// out.
BOOL FVolksloggerDLL::WriteWaypoints(const FWaypointRecordList& records) {
  const int total = static_cast<int>(records.GetCount());
  if (total > kWaypointCapacity &&
      !FMessage::WithTwoArguments(kIdsExceedsCapacity, StrCountPhraseFromId(total, kIdsWaypointWord, 0, false),
                                  CString(std::to_string(kWaypointCapacity)))
           .AskYesNo())
    return FALSE;
  const int count = std::min(total, kWaypointCapacity);
  // The object is created for the number of records that follow, so the count has to be cut to the
  // capacity before this call.
  if (!CreateWayPointsObject(count)) return FALSE;
  for (int i = 0; i < count; ++i) {
    const CWaypointRecord* record = records.GetRecordAt(i);
    // A missing record or a failed write ends the loop, and SendWrites() is then not called.
    if (!record || !WriteWaypointRecord(i, *record)) return FALSE;
  }
  return SendWrites();
}

BOOL FVolksloggerDLL::WriteWaypointRecord(int index, const CWaypointRecord& record) {
  const FWaypoint& waypoint = record.GetWaypoint();
  const CString& type = record.GetType();
  FRecorderWaypoint point;
  point.name = waypoint.GetName();
  point.latitude = static_cast<float>(waypoint.GetGeoPoint().GetLatitude());
  point.longitude = static_cast<float>(waypoint.GetGeoPoint().GetLongitude());
  // Both 'L' and 'D' set the landing bit, so a 'D' written to the recorder is read back as 'L'.
  if (type.Find('L') >= 0 || type.Find('D') >= 0) point.flags |= kFlagLanding;
  if (type.Find('A') >= 0) point.flags |= kFlagAirfield;
  return CreateNewWayPoint(index, point);
}
