/*
 * Sets up a two-part dialog, index 0 for colours and any other index for texts: LoadCombo fills a
 * part's list, and ShowPart samples that part with the other held fixed.
 */
#include "map/backdrop_detail_dialog.h"

FBackdropDetailDialog::FBackdropDetailDialog(CWnd* parent)
    : FLayerProfileDialog(kTemplate, parent, "Backdrop", "BkdrpDtlDlg:nBtnClkd") {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kFilterButton, kFilterCombo, &filter, kFilterPart);
}

BOOL FBackdropDetailDialog::LoadCombo(int index) {
  if (index == 0) return LoadList(index, "track,briefing", FALSE);
  return LoadList(index, "text,nothing", TRUE);
}

void FBackdropDetailDialog::ShowPart(int index) {
  if (index == 0)
    colour.SetSampleValues(style_, CString());
  else
    filter.SetSampleValues("photo", filter_);
}
