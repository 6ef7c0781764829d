/*
 * Fills a colour-pair combo from the layer palette and, once a profile is saved, copies the chosen
 * pair into four consecutive document colours before posting a hint that names the layer.
 */
#include "map/track_profile_dialog.h"

#include "foundation/colour.h"
#include "foundation/colour_pair_lists.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "ui/vector_sample_combo.h"

FTrackProfileDialog::FTrackProfileDialog(UINT templateId, CWnd* parent, const CString& key, const char* site,
                                         LONG layerId, LONG firstColourId)
    : FLayerProfileDialog(templateId, parent, key, site), layerId_(layerId), firstColourId_(firstColourId) {}

BOOL FTrackProfileDialog::LoadColours(int index) {
  return GetCombo(index)->LoadColourPairs(GetComboId(index), this, FLayerColours(kPaletteBrightness), GetPlaceholders());
}

void FTrackProfileDialog::OnSaved() {
  const COLORREF light = FLayerProfile::GetColour(style_, 1);
  const COLORREF dark = FLayerProfile::GetColour(style_, 0);
  if (FDocument* document = GetActiveMapDocument()) {
    document->SetColour(firstColourId_, light);
    document->SetColour(firstColourId_ + 1, dark);
    document->SetColour(firstColourId_ + 2, light);
    // The fourth colour is derived from the light one, so it follows any change of the pair. With
    // a first id of 11 the four ids written are 11 to 14.
    document->SetColour(firstColourId_ + 3, FColour(light, 255).VaryBrightness(kZoneBrightness));
  }
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, kHintLayerColour, layerId_);
}
