#pragma once
// The merge's questions and ends through the windows: the CSV set-up dialog, the choice of the
// CUP styles taken as turn points, and the Merge Completed and Merge Terminated dialogs, the map
// redrawn once with the merged waypoints shown.
#include "waypoints/waypoint_merge.h"

class FWaypointMergeWindows final : public FWaypointMergeFront {
 public:
  bool AskCsvSettings(const CString& sourcePath, const CString& tablePath, FWaypointMergeSettings& settings) override;
  void AskTurnPointStyles(FItemList& turnPointStyles) override;
  void ShowCompleted(const FWaypointMerge& merge) override;
  void ShowStopped(const FWaypointMerge& merge) override;
};

FWaypointMergeFront& WaypointMergeWindows();
