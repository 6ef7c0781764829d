/*
 * Builds a presentation profile dialog from four button and combo pairs and fills each combo from
 * its own list. The constructor gives each pair a part number and LoadCombo picks the list by that
 * number, so the two must agree.
 */
#include "airspace_ui/airspace_detail_dialog.h"

#include "foundation/colour_pair_lists.h"
#include "platform/win/control_messages.h"

FAirShadingStyles::FAirShadingStyles() : FDWORDList(TRUE) {
  AddValue(0);
  AddValue(1);
}

void FAirLineCombo::SetSampleValues(const CString& style, const CString& filter) {
  FPartCombo<FAirSampleCombo>::SetSampleValues(style, filter);
  // Skipped while there is no window; it follows the base call so that the scroll comes last.
  if (m_hWnd) SendMessage(CB_SETTOPINDEX, 0, 0);
}

FAirspaceDetailDialog::FAirspaceDetailDialog(CWnd* parent)
    : FLayerProfileDialog(kTemplate, parent, "Airspace", "AirDtlDlg:nBtnClkd") {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kLineButton, kLineCombo, &line, 1);
  AddPart(kStyleButton, kStyleCombo, &style, 2);
  AddPart(kFilterButton, kFilterCombo, &filter, kFilterPart);
}

BOOL FAirspaceDetailDialog::LoadCombo(int index) {
  switch (index) {
    case 0:
      return colour.LoadColourPairs(kColourCombo, this, FAirLineColours(), GetPlaceholders());
    case 1:
      return LoadList(index, "(2,1),(3,1),(4,2),(5,2)", TRUE);
    case 2:
      return style.LoadCodeList(kStyleCombo, this, FAirShadingStyles(), GetPlaceholders());
    default:
      return LoadList(index, "waypoints,nothing", FALSE);
  }
}
