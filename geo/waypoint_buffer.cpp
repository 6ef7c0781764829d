// FWaypoint in record buffers, field by field of a format of the application's dictionary
// ("waypoint" for the airspace's waypoints): the geographic and grid points as their own nested
// records, label and name as padded strings. Other fields are passed over.
#include "foundation/block_buffer.h"
#include "foundation/dictionary.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "geo/waypoint.h"

namespace {

// These are compared with the ids in the format, not with positions in it, so a format may list
// the fields in another order. Changing a number would make existing formats miss that field.
enum WaypointField : LONG { kWaypointGeoPoint = 3, kWaypointGridPoint = 4, kWaypointLabel = 5, kWaypointName = 6 };

// Gives back 0 so that a failing case can report and leave in one statement; the site tells which
// field failed.
int WaypointFieldFailed(const char* site) {
  ReportLogic(site, CString());
  return 0;
}

}  // namespace

int FWaypoint::Assign(FBuffer* buffer, const CString& formatName) const {
  const FFieldList* format = FindDictionaryFormat(formatName, "Wpt:Assgn:E001");
  // Leaves before the buffer is touched.
  if (!format) return 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    switch (field->GetId()) {
      case kWaypointGeoPoint:
        // The field's detail names the format of the nested record. A failure here returns without
        // a report of its own, unlike the text fields below.
        if (!geoPoint_.Assign(buffer, field->GetDetail())) return 0;
        break;
      case kWaypointGridPoint:
        if (!gridPoint_.Assign(buffer, field->GetDetail())) return 0;
        break;
      case kWaypointLabel:
        if (!buffer->WriteString(label_, field->GetKind())) return WaypointFieldFailed("Wpt:Assgn:E002");
        break;
      case kWaypointName:
        if (!buffer->WriteString(name_, field->GetKind())) return WaypointFieldFailed("Wpt:Assgn:E003");
        break;
      default: break;
    }
  }
  return 1;
}

int FWaypoint::Extract(FBuffer* buffer, const CString& formatName) {
  const FFieldList* format = FindDictionaryFormat(formatName, "Wpt:Extr:E001");
  if (!format) return 0;
  // The buffer is read in sequence, so this must run through the fields in the order Assign wrote
  // them, which means using the same format.
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    switch (field->GetId()) {
      case kWaypointGeoPoint:
        if (!geoPoint_.Extract(buffer, field->GetDetail())) return 0;
        break;
      case kWaypointGridPoint:
        if (!gridPoint_.Extract(buffer, field->GetDetail())) return 0;
        break;
      case kWaypointLabel:
        // The kind comes from the format, so kLabelLength plays no part in what is read.
        if (!buffer->ReadString(label_, field->GetKind())) return WaypointFieldFailed("Wpt:Extr:E002");
        break;
      case kWaypointName:
        if (!buffer->ReadString(name_, field->GetKind())) return WaypointFieldFailed("Wpt:Extr:E003");
        break;
      default: break;
    }
  }
  return 1;
}
