#pragma once
// FWaypointDetailDialog: the waypoints' presentation profile dialog, their colours and filter,
// each item drawn as the sample waypoints of the waypoint layer.
#include "map/part_combo.h"
#include "map/track_profile_dialog.h"
#include "waypoints_ui/waypoint_sample_combo.h"

class FWaypointDetailDialog : public FTrackProfileDialog {
 public:
  static constexpr UINT kTemplate = 1271;
  explicit FWaypointDetailDialog(CWnd* parent);

  FPartCombo<FWptSampleCombo> colour{0, "WptClrCmbo:DrwItm"};
  FPartCombo<FWptSampleCombo> filter{kFilterPart, "WptFltrCmbo:DrwItm"};

 protected:
  BOOL LoadCombo(int index) override;
};
