/*
 * Makes a waypoint from a table record, compares waypoints and gives their values as text. Both
 * positions are taken as stored: nothing here converts one into the other. The latitude and
 * longitude coordinates are built afresh at each call, and the field map and the trace line format
 * their texts from the same members.
 */
#include "geo/waypoint.h"

#include <cstring>

#include "foundation/string_map.h"
#include "geo/geo_coordinate.h"
#include "geo/geometry_constants.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace.h"
#include "messages/trace_text.h"

CString FWaypoint::LabelOrNameStart(const CString& label, const CString& name) {
  return label.IsEmpty() ? StrLeft(name, kLabelLength) : label;
}

namespace {

// The width bounds the search for a NUL, so a field filled to its last byte is read without
// running past its array: a label of eight letters gives all eight.
CString FieldText(const char* field, std::size_t width) { return CString(field, static_cast<int>(strnlen(field, width))); }

}  // namespace

FWaypoint::FWaypoint(const WaypointData& data)
    : geoPoint_(data.latitude, data.longitude),
      gridPoint_(static_cast<double>(data.easting), static_cast<double>(data.northing)),
      label_(FieldText(data.label, sizeof data.label)),
      name_(FieldText(data.name, sizeof data.name)) {}

BOOL FWaypoint::IsUndefined() const {
  // One bad coordinate is enough, and values below the undefined mark count as undefined as well
  // as the mark itself.
  return geoPoint_.GetLatitude() <= kUndefinedDecCoordinate || geoPoint_.GetLongitude() <= kUndefinedDecCoordinate;
}

BOOL FWaypoint::Equals(const FWaypoint& other) const {
  return geoPoint_.GetLatitude() == other.geoPoint_.GetLatitude() &&
         geoPoint_.GetLongitude() == other.geoPoint_.GetLongitude() && gridPoint_.GetX() == other.gridPoint_.GetX() &&
         gridPoint_.GetY() == other.gridPoint_.GetY() && name_ == other.name_ && label_ == other.label_;
}

FGeoCoordinate FWaypoint::GetLatitudeCoordinate() const { return FGeoCoordinate('N', geoPoint_.GetLatitude()); }

FGeoCoordinate FWaypoint::GetLongitudeCoordinate() const { return FGeoCoordinate('E', geoPoint_.GetLongitude()); }

FStringMap FWaypoint::GetFieldMap() const {
  FStringMap fields;
  fields.Store("Geopoint", geoPoint_.Format());
  fields.Store("Latitude", GetLatitudeCoordinate().Format());
  fields.Store("Longitude", GetLongitudeCoordinate().Format());
  fields.Set("Label", label_, TRUE);
  fields.Store("Name", name_);
  return fields;
}

CString FWaypoint::Dump(const CString& detail) {
  FRunLog* runLog = GetRunLog();
  // Without a run log or a trace nothing is formatted, and the detail still goes back to the
  // caller.
  if (FTrace* trace = runLog ? runLog->GetTrace() : nullptr)
    trace->Write(StrJoin(StrTraceText(Describe()), StrTraceText(label_), StrTraceText(name_),
                                   StrTraceText(geoPoint_.Format()), StrTraceText(gridPoint_.Format())),
                           0);
  return detail;
}
