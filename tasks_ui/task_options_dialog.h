#pragma once
// "Task Options": the waypoint new tasks start from (kept per chart, under the current chart's
// section of the chart definitions file), whether new tasks use it, and whether a task's name is
// built from waypoint names or labels. Its three zone buttons open the stored zone and
// finish-line defaults over it.
#include "platform/core/cstring.h"
#include "ui/dialog.h"

class FTaskOptionsDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 218;
  static constexpr int kStartZone = 3;
  static constexpr int kTurnPointZones = 4;
  static constexpr int kFinishLine = 5;
  static constexpr int kStartShown = 354;
  static constexpr int kStartName = 355;
  static constexpr int kUseForNewTasks = 356;
  static constexpr int kWaypointNames = 1031;
  static constexpr int kWaypointLabels = 1032;
  static constexpr int kBrowse = 10267;

  explicit FTaskOptionsDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void GetProfileValues();
  void OnBrowse();
  void OnSave();

  const CString& GetStartName() const { return startName_; }
  // 0 waypoint names, 1 labels; -1 before opening.
  int GetNameType() const { return nameType_; }

 private:
  // The waypoint's name in 354, shortened to fit.
  void ShowWaypoint(const CString& displayName);

  CString startName_;
  int useForNewTasks_ = 0;
  int nameType_ = -1;
};
