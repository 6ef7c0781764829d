#pragma once
// FAirspaceDetailDialog: the airspace's presentation profile dialog, its colours, lines,
// shading and filter, each item drawn as a sample zone of the airspace layer.
#include "airspace_ui/air_sample_combo.h"
#include "foundation/dword_list.h"
#include "map/layer_profile_dialog.h"
#include "map/part_combo.h"

// The airspace shading codes offered: 0 and 1.
class FAirShadingStyles : public FDWORDList {
 public:
  FAirShadingStyles();
};

// The line combo's list starts at its top whatever item it selects.
class FAirLineCombo : public FPartCombo<FAirSampleCombo> {
 public:
  FAirLineCombo() : FPartCombo<FAirSampleCombo>(1, "AirLneCmbo:DrwItm") {}
  void SetSampleValues(const CString& style, const CString& filter) override;
};

class FAirspaceDetailDialog : public FLayerProfileDialog {
 public:
  static constexpr UINT kTemplate = 1242;
  explicit FAirspaceDetailDialog(CWnd* parent);

  FPartCombo<FAirSampleCombo> colour{0, "AirClrCmbo:DrwItm"};
  FAirLineCombo line;
  FPartCombo<FAirSampleCombo> style{2, "AirStylCmbo:DrwItm"};
  FPartCombo<FAirSampleCombo> filter{kFilterPart, "AirFltrCmbo:DrwItm"};

 protected:
  BOOL LoadCombo(int index) override;
};
