#pragma once
// FBackdropDetailDialog: the backdrop's presentation profile dialog, its colour scheme and its
// texts, each item drawn as a backdrop sample.
#include "map/backdrop_sample_combo.h"
#include "map/layer_profile_dialog.h"
#include "map/part_combo.h"

class FBackdropDetailDialog : public FLayerProfileDialog {
 public:
  static constexpr UINT kTemplate = 1243;
  explicit FBackdropDetailDialog(CWnd* parent);

  FPartCombo<FBkdropSampleCombo> colour{0, "BkdrpClrCmbo:DrwItm"};
  FPartCombo<FBkdropSampleCombo> filter{kFilterPart, "BkdrpFltrCmbo:DrwItm"};

 protected:
  BOOL LoadCombo(int index) override;
  // The schemes are shown without texts, the texts in the photographic scheme.
  void ShowPart(int index) override;
};
