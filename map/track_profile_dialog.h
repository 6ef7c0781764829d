#pragma once
// FTrackProfileDialog: what the task, waypoint and flight profile dialogs share: the
// colour-pair items of the layer palette and, on Save, the kind's document colours and the
// redraw hint of its layer.
#include "map/layer_profile_dialog.h"

class FTrackProfileDialog : public FLayerProfileDialog {
 public:
  static constexpr BYTE kPaletteBrightness = 40;
  static constexpr BYTE kZoneBrightness = 224;

  FTrackProfileDialog(UINT templateId, CWnd* parent, const CString& key, const char* site, LONG layerId,
                      LONG firstColourId);

 protected:
  // Element 1 of the colour pair at the first id, element 0 at the next, element 1 again and
  // element 1 at brightness 224; then hint 18 with the layer.
  void OnSaved() override;
  BOOL LoadColours(int index);

 private:
  LONG layerId_;
  LONG firstColourId_;
};
