#pragma once
// FWaypointCollectDialog: the companion of the Collect tool. It counts and lists the waypoints
// picked one by one (Cursor) or circled (Circle) on the map and saves them, in the order
// collected, as a new waypoint file that the chart then uses.
#include "ui/dialog.h"
#include "ui/p_toggle_button.h"
#include "waypoints/waypoints.h"

class FWaypointCollectDialog : public FModelessDialog {
 public:
  static constexpr UINT kTemplate = 1148;
  static constexpr int kWindowKind = 3;
  static constexpr LONG kLayerId = 9349;
  static constexpr int kList = 1219, kCircle = 1215, kCursor = 10218, kCount = 374, kSaveAs = 10237;

  // A new one, modeless, deleting itself when its window goes; null when it could not be made.
  static FWaypointCollectDialog* Open();

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnCancel() override;

  const FWaypointList& GetCollected() const { return collected_; }
  // The collected waypoints' records into a new waypoint file; false when none was made.
  BOOL SaveAs();

 private:
  FWaypointCollectDialog();

  void UpdateButtons();
  void OnToggle(int id);

  FWaypointList collected_;
  PToggleButton circle_;
  PToggleButton cursor_;
};
