#pragma once
// The body records of an IGC file: the fix extensions (I), the fix (B), the declaration (first
// C line), its task points (later C lines) and the logbook (L).
#include "foundation/item_list.h"
#include "foundation/time_of_day.h"
#include "geo/geo_point.h"
#include "geo/mercator_bounds.h"
#include "import/igc_record.h"
#include "geo/waypoint.h"

class FIgcFixExtensions : public FIgcRecord {
 public:
  explicit FIgcFixExtensions(FIgcImport* importer) : FIgcRecord(importer, 'I') {}
  int Parse();
  const FItemList& GetExtensions() const { return extensions_; }

 private:
  FItemList extensions_;
};

// The generic record object of the body: any line, parsed as a fix when it is one.
class FIgcFix : public FIgcRecord {
 public:
  explicit FIgcFix(FIgcImport* importer) : FIgcRecord(importer, 0) {}
  int Parse();

  const FTime& GetTime() const { return time_; }
  const FGeoPoint& GetPosition() const { return position_; }
  LONG GetPressureAltitude() const { return pressureAltitude_; }
  LONG GetGpsAltitude() const { return gpsAltitude_; }
  LONG GetEngineNoise() const { return engineNoise_; }

 private:
  // The LAD and LOD extensions' further decimal places of the minutes.
  void AddDecimalPlaces();
  static int ExtensionWidth(const FItem& extension);
  // The declared columns of the extension as a number; -1, reported, when they are not digits.
  LONG ExtensionDigits(const FItem& extension);

  FTime time_;
  FGeoPoint position_;
  LONG pressureAltitude_ = kUndefinedAltitude;
  LONG gpsAltitude_ = kUndefinedAltitude;
  LONG engineNoise_ = -1;
  // Once per import rather than per fix.
  FMercatorBounds mercatorBounds_;
};

class FIgcTaskID : public FIgcRecord {
 public:
  // Takes the line and the letter of the record read.
  explicit FIgcTaskID(const FIgcRecord& record) : FIgcRecord(record) {}
  // Always 256; bad dates and times are reported.
  int Parse();
  void AddToHeaderText();
  // The task id, a blank and the text from col 26.
  CString GetTaskText() const;

  const FIgcDate& GetDeclarationDate() const { return declarationDate_; }
  const FTime& GetDeclarationTime() const { return declarationTime_; }
  const FIgcDate& GetFlightDate() const { return flightDate_; }
  int GetTurnPoints() const { return turnPoints_; }

 private:
  FIgcDate declarationDate_;
  FTime declarationTime_;
  FIgcDate flightDate_;
  CString taskId_;
  int turnPoints_ = 0;
};

class FIgcTaskPoint : public FIgcRecord {
 public:
  explicit FIgcTaskPoint(FIgcImport* importer) : FIgcRecord(importer, 'C') {}
  int Parse();
  // The chart's waypoint for the point: by label (option bit 1), else by position within
  // 1/3600 degree (bit 2); undefined when the chart has no waypoints or none matches.
  FWaypoint MatchWaypoint(DWORD taskOption) const;
  // A waypoint of the point: the name's first 24 characters (the label when it has none) and a
  // label made from the declared name (FreeLabelAmong the chart's waypoints and the points the
  // flight's task holds); without a declared name, "TP0000" ending in the code, or without a
  // code "TP00" ending in the number of points the flight's task holds.
  FWaypoint MakeWaypoint() const;
  // The text after the code names the point.
  bool HasDeclaredName() const;
  const FGeoPoint& GetPosition() const { return position_; }
  const CString& GetCode() const { return code_; }
  const CString& GetName() const { return name_; }

 private:
  FGeoPoint position_;
  CString code_;
  CString name_;
};

class FIgcLogbook : public FIgcRecord {
 public:
  explicit FIgcLogbook(const FIgcRecord& record) : FIgcRecord(record) {}
};
