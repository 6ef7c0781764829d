#pragma once
// ROroLayersDialog: "Map Layers" (1068), one row per map layer: whether it is shown (a check box
// bound to its "MAP LAYERS" option), whether it is the active layer (one radio group) and a
// "..." button opening the layer kind's presentation profile dialog. Shown flags and the
// active layer reach the profile and the document only on Save; a profile saved from its own
// dialog is kept even when this one is cancelled.
#include <memory>
#include <vector>

#include "foundation/integer_list.h"
#include "ui/dialog.h"

class FCheckboxOption;
class FLayerProfileDialog;

class ROroLayersDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1068;
  static constexpr UINT kDefaultButton = 113;
  static constexpr int kFirstRadio = 1108;
  static constexpr LONG kThermalsLayer = 1095;

  ROroLayersDialog();
  ~ROroLayersDialog() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;

  // The layer of the radio group's chosen index; the first layer after a logic error when the
  // index is outside the list.
  LONG GetActiveLayer() const;
  // The index of the layer in the list; an id not in it is a logic error and the index stays.
  void SetActiveLayer(LONG id);
  int GetActiveIndex() const { return activeIndex_; }

  void OnDefaults();
  void OnLayerButton();
  // The "..." button's profile dialog, run modally; its Save posts the layer's hint.
  void OnProfileButton(UINT id);

 private:
  // Every check box among the tab stops becomes an option; the boxes then show the document's
  // hidden flags.
  void BindShowBoxes();
  void DisableLockedBoxes();
  static std::unique_ptr<FLayerProfileDialog> MakeProfileDialog(UINT id, CWnd* parent);

  std::vector<std::unique_ptr<FCheckboxOption>> options_;
  FIntegerList layers_;
  int activeIndex_ = -1;
  BOOL changed_ = FALSE;
};
