#pragma once
// FWaypoint: a named point, its position held twice (geographic, and grid on the chart in use)
// with a short label and a longer name. A plain value: copied, never shared. The map shows the
// label beside its symbol. The two constructors that place a point on the chart in use read
// it through the map the program shows (geo/active_map.h).
#include "foundation/object.h"
#include "geo/geo_point.h"
#include "geo/grid_point.h"

class FBuffer;
class FGeoCoordinate;
class FStringMap;

// The flat form a waypoint table's record gives.
struct WaypointData {
  double latitude = 0;
  double longitude = 0;
  LONG easting = 0;
  LONG northing = 0;
  char label[8] = {};
  char name[24] = {};
};

class FWaypoint : public FObject {
 public:
  // The table keeps this much of a label and of a name.
  static constexpr int kLabelLength = 8;
  static constexpr int kNameLength = 24;

  // Both points undefined, empty label and name.
  FWaypoint() = default;
  // The geographic point from the grid point through the projection of the id (1: the active
  // document's own); undefined without a document or projection. An empty label is the name's
  // first eight characters.
  FWaypoint(const FGridPoint& gridPoint, const CString& name, const CString& label, WORD projectionId);
  // Both points as given, nothing converted.
  FWaypoint(const FGeoPoint& geoPoint, const FGridPoint& gridPoint, const CString& label, const CString& name)
      : geoPoint_(geoPoint), gridPoint_(gridPoint), label_(label), name_(name) {}
  // The grid point through the active document's projection (undefined without one); an empty
  // label is the name's first eight characters.
  FWaypoint(const FGeoPoint& geoPoint, const CString& name, const CString& label);
  // No projection consulted; texts up to their first NUL.
  explicit FWaypoint(const WaypointData& data);
  FWaypoint(const FWaypoint&) = default;
  FWaypoint& operator=(const FWaypoint&) = default;
  ~FWaypoint() override = default;

  const FGeoPoint& GetGeoPoint() const { return geoPoint_; }
  const FGridPoint& GetGridPoint() const { return gridPoint_; }
  const CString& GetLabel() const { return label_; }
  const CString& GetName() const { return name_; }
  // The map's label text.
  const CString& GetWaypointName() const { return label_; }
  CString GetDisplayName() const override { return name_; }
  // One trace line: the description, label, name and both points; gives the detail back.
  CString Dump(const CString& detail) override;
  // Axis letters N and E.
  FGeoCoordinate GetLatitudeCoordinate() const;
  FGeoCoordinate GetLongitudeCoordinate() const;
  // Latitude or longitude undefined; the grid point plays no part.
  BOOL IsUndefined() const;
  // Coordinates exactly equal, then names and labels case-sensitively.
  BOOL Equals(const FWaypoint& other) const;
  // "Geopoint" (latitude, two blanks, longitude), "Latitude", "Longitude", "Label" (also the
  // current value) and "Name": the texts list rows show.
  FStringMap GetFieldMap() const;

  // Into and out of a record buffer by the dictionary's format of that name. 0 without a
  // dictionary or format, or when a field fails (those before it stay written or read).
  int Assign(FBuffer* buffer, const CString& formatName) const;
  int Extract(FBuffer* buffer, const CString& formatName);

 private:
  // The label, or when it is empty the name's start; a cut never splits a character.
  static CString LabelOrNameStart(const CString& label, const CString& name);

  FGeoPoint geoPoint_;
  FGridPoint gridPoint_;
  CString label_;
  CString name_;
};
