#pragma once
// The five presentation profile dialogs the Map Layers dialog opens: backdrop (colour scheme
// and texts), airspace (colours, lines, shading, filter), task (colours, lines, filter),
// waypoints (colours, filter) and flight (colours, lines, symbol). The task, waypoint and flight
// dialogs also set their kind's four colours of the document and ask the map to redraw the
// layer when they save.
#include "foundation/dword_list.h"
#include "map/air_sample_combo.h"
#include "map/backdrop_sample_combo.h"
#include "map/flight_sample_combo.h"
#include "map/layer_profile_dialog.h"
#include "map/part_combo.h"
#include "map/task_sample_combo.h"
#include "map/waypoint_sample_combo.h"

// The airspace shading codes offered: 0 and 1.
class FAirShadingStyles : public FDWORDList {
 public:
  FAirShadingStyles();
};

class FBackdropDetailDialog : public FLayerProfileDialog {
 public:
  static constexpr UINT kTemplate = 1243;
  static constexpr UINT kFilterButton = 3;
  explicit FBackdropDetailDialog(CWnd* parent);

  FPartCombo<FBkdropSampleCombo> colour{0, "BkdrpClrCmbo:DrwItm"};
  FPartCombo<FBkdropSampleCombo> filter{kFilterPart, "BkdrpFltrCmbo:DrwItm"};

 protected:
  BOOL LoadCombo(int index) override;
  // The schemes are shown without texts, the texts in the photographic scheme.
  void ShowPart(int index) override;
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

// What the task, waypoint and flight dialogs share: the colour-pair items of the layer palette
// and, on Save, the kind's document colours and the redraw hint of its layer.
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
  BOOL LoadList(int index, const char* list, BOOL nested);

 private:
  LONG layerId_;
  LONG firstColourId_;
};

class FTaskDetailDialog : public FTrackProfileDialog {
 public:
  static constexpr UINT kTemplate = 1269;
  explicit FTaskDetailDialog(CWnd* parent);

  FPartCombo<FTaskSampleCombo> colour{0, "TskClrCmbo:DrwItm"};
  FPartCombo<FTaskSampleCombo> line{1, "TskLneCmbo:DrwItm"};
  FPartCombo<FTaskSampleCombo> filter{kFilterPart, "TskFltrCmbo:DrwItm"};

 protected:
  BOOL LoadCombo(int index) override;
};

class FWaypointDetailDialog : public FTrackProfileDialog {
 public:
  static constexpr UINT kTemplate = 1271;
  explicit FWaypointDetailDialog(CWnd* parent);

  FPartCombo<FWptSampleCombo> colour{0, "WptClrCmbo:DrwItm"};
  FPartCombo<FWptSampleCombo> filter{kFilterPart, "WptFltrCmbo:DrwItm"};

 protected:
  BOOL LoadCombo(int index) override;
};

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
