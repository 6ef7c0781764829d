#pragma once
// Position fields built on the decimal field. The grid fields enter an easting or a northing
// relative to the origin of the document's current chart. The coordinate fields enter a
// latitude or longitude as a hemisphere letter, whole degrees and decimal minutes; the minutes
// are the decimal part, laid out by the caption ("%D,(ArcMinutes,TA),00.000,59,0"). A value
// outside the axis's limits is set to the nearer limit with a beep and the degrees selected.
#include "geo/grid_point.h"
#include "ui/character_element.h"
#include "ui/decimal_wnd.h"

class FGeoPoint;

// What grid and coordinate fields read when there is nothing to read.
constexpr double kUndefinedFieldValue = -2147483647.0;

class CGridEastWnd : public CDecimalWnd {
 public:
  explicit CGridEastWnd(int elementFlags = 0);
  // Nothing without a current chart; an undefined point empties the field.
  void SetPoint(const FGridPoint& point);
  double GetEasting() const;
};

class CGridNorthWnd : public CDecimalWnd {
 public:
  explicit CGridNorthWnd(int elementFlags = 0);
  void SetPoint(const FGridPoint& point);
  double GetNorthing() const;
};

// What tells a latitude field from a longitude field.
struct FCoordinateAxis {
  const char* letters;           // "NS"
  const char* letterPicture;     // "N"
  const char* degreesPicture;    // "00"
  char negativeLetter;           // 'S'
  char axisLetter;               // 'N'
  double limit;                  // 90
};

class CCoordinateWnd : public CDecimalWnd {
 public:
  static constexpr UINT kHemisphereElement = 10128;
  static constexpr UINT kDegreesElement = 10130;

  explicit CCoordinateWnd(const FCoordinateAxis& axis);

  // Always 1: a caption that is no decimal description leaves the minutes out.
  int SubclassItem(UINT id, CWnd* dialog, double degrees);
  int SetCoordinate(double degrees);
  // kUndefinedFieldValue when the degrees and both minute elements are empty.
  double GetCoordinate() const;
  void OnElementChanged(UINT elementId) override;

  CCharacterElement& GetHemisphereElement() { return hemisphere_; }
  CIntegerElement& GetDegreesElement() { return degrees_; }

 private:
  const FCoordinateAxis& axis_;
  CCharacterElement hemisphere_;
  CStaticElement gap_;
  CIntegerElement degrees_;
  CStaticElement degreeSign_;
};

class CLatitudeWnd : public CCoordinateWnd {
 public:
  CLatitudeWnd();
  int SetLatitude(double degrees) { return SetCoordinate(degrees); }
  double GetLatitude() const { return GetCoordinate(); }
  void SetPoint(const FGeoPoint* point);
};

class CLongitudeWnd : public CCoordinateWnd {
 public:
  CLongitudeWnd();
  int SetLongitude(double degrees) { return SetCoordinate(degrees); }
  double GetLongitude() const { return GetCoordinate(); }
  void SetPoint(const FGeoPoint* point);
};
