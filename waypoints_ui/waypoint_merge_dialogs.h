#pragma once
// The dialogs that end a waypoint merge: "Merge Completed" with the counts of a merge read to
// its end, "Merge Terminated" with the reason a limit or a failed insert stopped it. Neither
// owns the merge it shows.
#include "ui/dialog.h"

class FWaypointMerge;

class CMergeCompDlg : public FDialog {
 public:
  static constexpr UINT kTemplate = 210;
  static constexpr int kViewLog = 348;

  explicit CMergeCompDlg(const FWaypointMerge* merge, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

 private:
  const FWaypointMerge* merge_;
};

class CMergeTerminatedDlg : public FDialog {
 public:
  static constexpr UINT kTemplate = 1028;
  static constexpr int kViewLog = 10226;

  explicit CMergeTerminatedDlg(const FWaypointMerge* merge, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

 private:
  const FWaypointMerge* merge_;
};
