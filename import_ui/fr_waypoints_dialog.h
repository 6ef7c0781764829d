#pragma once
// FFRWaypointsDialog: the recorder window's waypoints page (template 1141). The chart's waypoint
// table stands beside a staging list that starts with the recorder's waypoints: "&Copy >>"
// stages the chart's, "<< C&opy" makes the staged ones the chart's, "&Transfer" writes them into
// the recorder (once "&Copy >>" was used).
#include "import_ui/fr_modeless_dialog.h"
#include "ui/list_ctrl.h"
#include "waypoints/waypoint_record_list.h"

class FWaypoints;

// The page's two lists: report lists of waypoint rows.
class FWaypointListCtrl : public FListCtrl {};

class FFRWaypointsDialog : public FFRModelessDialog {
 public:
  explicit FFRWaypointsDialog(FFlightRecorderView* view);
  ~FFRWaypointsDialog() override = default;

  BOOL OnInitDialog() override;

  // The chart's table into its list, its file name and count into the "Active" group.
  void ReloadChartList();
  void ReloadStageList();
  void UpdateButtons();
  void OnCopyToStage();
  void OnCopyToChart();
  void OnTransfer();

  const FWaypointRecordList& GetStagedRecords() const { return staged_; }
  FWaypointListCtrl& GetChartList() { return chartList_; }
  FWaypointListCtrl& GetStageList() { return stageList_; }

  static constexpr UINT kTemplateId = 1141;
  static constexpr int kStageListId = 1202;
  static constexpr int kChartListId = 1204;
  static constexpr int kCopyToChartId = 1206;
  static constexpr int kCopyToStageId = 1207;
  static constexpr int kTransferId = 1196;
  static constexpr int kFileId = 1210;
  static constexpr int kChartCountId = 1211;
  static constexpr int kCapacityId = 1212;
  static constexpr int kStageCountId = 1213;

 private:
  // Null without a document or a table for its chart.
  FWaypoints* GetChartWaypoints() const;

  FWaypointRecordList staged_;
  FWaypointListCtrl chartList_;
  FWaypointListCtrl stageList_;
};
