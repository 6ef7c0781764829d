/*
 * Ties the waypoint layer's colour and filter buttons to their combos and fills these on the base
 * dialog's request.
 */
#include "waypoints_ui/waypoint_detail_dialog.h"

#include "map/map_document.h"

namespace {

constexpr LONG kWaypointColours = 7;

}  // namespace

FWaypointDetailDialog::FWaypointDetailDialog(CWnd* parent)
    : FTrackProfileDialog(kTemplate, parent, "Waypoints", "WptDtlDlg:nBtnClkd", kLayerWaypoints, kWaypointColours) {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kFilterButton, kFilterCombo, &filter, kFilterPart);
}

// Index 0 is the colour part; any other gets the filter lists.
BOOL FWaypointDetailDialog::LoadCombo(int index) {
  if (index == 0) return LoadColours(index);
  return LoadList(index, "ADFfHLPSsTtXYyZz2,ADHLPXYyZz2,FfSsTt", FALSE);
}
