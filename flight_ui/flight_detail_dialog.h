#pragma once
// FFlightDetailDialog: the flight's presentation profile dialog, its colours, lines and symbol,
// each item drawn as the legend track of the flight layer.
#include "flight_ui/flight_sample_combo.h"
#include "map/part_combo.h"
#include "map/track_profile_dialog.h"

class FFlightDetailDialog : public FTrackProfileDialog {
 public:
  static constexpr UINT kTemplate = 1272;
  static constexpr UINT kSymbolButton = 1345;
  explicit FFlightDetailDialog(CWnd* parent);

  FPartCombo<FFlightSampleCombo> colour{0, "FliClrCmbo:DrwItm"};
  FPartCombo<FFlightSampleCombo> line{1, "FliLneCmbo:DrwItm"};
  FPartCombo<FFlightSampleCombo> symbol{2, "FliSymblCmbo:DrwItm"};

 protected:
  BOOL LoadCombo(int index) override;
};
