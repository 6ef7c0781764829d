#pragma once
// FProjection: a map projection between geographic points (WGS84 degrees) and grid points
// (metres), built from a definition text of nine comma-separated entries: name, 16-bit id,
// label letter, origin latitude and longitude (degrees), false easting and northing, scale
// factor, and the bounds as a bracketed group of north, west, south and east in degrees.
// The grid bounds stay undefined until ComputeGridBounds. The conversions with bounds tests
// (ToGrid, ToGeo) give the undefined point outside; the raw ones (GeoToGrid, GridToGeo) test
// nothing. Projections are built once at start-up and only read afterwards, from any thread.
#include "geo/geo_point.h"
#include "geo/geo_rect.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"

// The system's pi, for degrees and radians.
double ProjectionRadians(double degrees);
double ProjectionDegrees(double radians);

class FProjection : public FObject {
 public:
  explicit FProjection(const CString& definition);
  FProjection(const FProjection&) = delete;
  FProjection& operator=(const FProjection&) = delete;
  ~FProjection() override = default;

  // The scale factor at a point; the definition's factor itself here.
  virtual double GetPointScale(const FGeoPoint& point) const;
  // A distance on the ground at the point as grid metres there, and back; the distance
  // unchanged where the scale is no positive number.
  double GroundToGrid(const FGeoPoint& point, double metres) const;
  double GridToGround(const FGeoPoint& point, double metres) const;
  virtual FGridPoint GeoToGrid(const FGeoPoint& point) const = 0;
  virtual FGeoPoint GridToGeo(const FGridPoint& point) const = 0;

  // Inside the geographic bounds (edges included): the grid point, named as the geographic
  // point; else the undefined grid point.
  FGridPoint ToGrid(const FGeoPoint& point) const;
  // Inside the grid bounds, and back inside the geographic bounds: the geographic point,
  // unnamed; else the undefined geographic point.
  FGeoPoint ToGeo(const FGridPoint& point) const;
  BOOL ContainsGeoPoint(const FGeoPoint& point) const { return geoBounds_.Contains(point); }
  BOOL ContainsGridPoint(const FGridPoint& point) const { return gridBounds_.Contains(point); }
  BOOL ContainsGeoRect(const FGeoRect& rect) const;
  // The four corners converted and gathered.
  FGridRect GeoRectToGrid(const FGeoRect& rect) const;
  FGeoRect GridRectToGeo(const FGridRect& rect) const;
  // The grid rectangle of the geographic bounds (with the equator's ends when they straddle
  // it), 10000 m wider on every side.
  void ComputeGridBounds();

  WORD GetId() const { return id_; }
  CString GetName() const { return name_; }
  CString GetLetter() const { return letter_; }
  FGridRect GetGridBounds() const { return gridBounds_; }
  FGeoRect GetGeoBounds() const { return geoBounds_; }
  double GetScaleFactor() const { return scaleFactor_; }
  // The name and the origin as coordinate texts, for warnings about a file's projection.
  CString GetDescription() const;
  // "E04N03A": east or west and north or south of the false origin, each with the distance
  // in 100 km as two digits, then the letter; upper case.
  CString GetSquareReference(const FGridPoint& point) const;
  // The name a chart gives the tile whose top-left corner is the point.
  CString GetGridSquareName(const FGridPoint& point) const { return GetSquareReference(point); }

 protected:
  double originLatitude_ = 0;   // radians
  double originLongitude_ = 0;  // radians
  double falseEasting_ = 0;
  double falseNorthing_ = 0;
  double scaleFactor_ = 0;
  FGeoRect geoBounds_;
  FGridRect gridBounds_;
  CString name_;
  WORD id_ = 0;
  CString letter_;
};
