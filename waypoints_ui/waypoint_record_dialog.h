#pragma once
// FWaypointRecordDialog shows every column of one waypoint record in a form (template 1108
// "Waypoint"): names, texts and the position both as latitude and longitude and as grid easting
// and northing. FWaypointEditDialog creates or edits one waypoint of the chart's table with it,
// keeping the two positions consistent while the pilot types.
#include <memory>

#include "geo/geo_point.h"
#include "geo/waypoint.h"
#include "ui/coordinate_wnds.h"
#include "ui/dialog.h"
#include "ui/edit.h"

class CWaypointRecord;

class FWaypointRecordDialog : public FDialog {
 public:
  // Modes; the compact-view bit belongs to the inspect dialog.
  static constexpr DWORD kModeNew = 1;
  static constexpr DWORD kModeEdit = 2;
  static constexpr DWORD kModeInspect = 4;
  static constexpr DWORD kCompactView = 0x10000;

  static constexpr UINT kTemplateId = 1108;
  static constexpr int kLabelId = 258, kNameId = 246, kNumberId = 263, kTypeId = 1177;
  static constexpr int kSourceId = 1175, kExactPointId = 1178, kDescriptionId = 1179, kChartId = 1172;
  static constexpr int kLatitudeId = 295, kLongitudeId = 294, kEastingId = 1189, kNorthingId = 298;
  static constexpr int kElevationId = 297;
  static constexpr int kSaveId = 10172, kPrintId = 9268, kMoreId = 127, kEditId = 151, kScrollId = 1170;
  // The record's number and type columns.
  static constexpr int kNumberLength = 6, kTypeLength = 32;

  FWaypointRecordDialog(const FWaypoint& waypoint, DWORD mode, DWORD placementCode, CWnd* parent = nullptr);
  ~FWaypointRecordDialog() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // 1, or 0 (with "WptRecDlg:PopDlg:E001") without a record.
  int PopulateDialog();
  // Print: the record's waypoint briefing; nothing without a record.
  void OnPrint();

  const FWaypoint& GetWaypoint() const { return waypoint_; }
  CWaypointRecord* GetRecord() const { return record_.get(); }

 protected:
  void SetRecord(std::unique_ptr<CWaypointRecord> record);
  // Empty fields for an undefined point.
  void ShowGeoPoint(const FGeoPoint& point);
  void ShowGridPoint(const FGridPoint& point);

  DWORD mode_;
  FWaypoint waypoint_;
  std::unique_ptr<CWaypointRecord> record_;
  CString label_, name_, number_, type_, source_, exactPoint_, description_, chart_;
  FEdit labelEdit_, nameEdit_, numberEdit_, typeEdit_;
  CLatitudeWnd latitude_;
  CLongitudeWnd longitude_;
  CGridEastWnd easting_;
  CGridNorthWnd northing_;
  CDecimalWnd elevation_;
};

class FWaypointEditDialog : public FWaypointRecordDialog {
 public:
  // Mode kModeNew or kModeEdit. A waypoint without a position starts at the centre of the
  // current chart.
  FWaypointEditDialog(const FWaypoint& waypoint, DWORD mode, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // True when the table stored the record.
  bool SaveRecord();

  static constexpr UINT kHelpId = 1183;

 private:
  // The fields' points; undefined when a field is empty.
  FGeoPoint FieldsGeoPoint() const;
  FGridPoint FieldsGridPoint() const;
  void GeoChanged();
  void GridChanged();
};
