#pragma once
// FWaypointBrowser: the dialog that lists a waypoint table's records in table order (template
// 1187 "Waypoints"). So far it serves as a picker: the pilot selects a record and closes with
// "&Close".
#include "ui/dialog.h"
#include "ui/list_box.h"
#include "waypoints/waypoint.h"

class FWaypoints;

class FWaypointBrowser : public FDialog {
 public:
  // The table may be null; the browser shows nothing then.
  FWaypointBrowser(FWaypoints* table, CWnd* parent = nullptr);
  ~FWaypointBrowser() override = default;

  // Runs modally for a selection: the selected record's waypoint when the pilot closed with
  // "&Close"; an undefined waypoint otherwise, and without a table.
  FWaypoint SelectWaypoint();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  static constexpr UINT kTemplateId = 1187;
  static constexpr int kListId = 10109;
  static constexpr int kCloseId = 9001;

 private:
  FWaypoints* table_;
  FListBox list_;
  // The selected row's record number when the dialog ended; 0 for none.
  LONG selected_ = 0;
};
