#pragma once
// FLayerProfileDialog: what the presentation profile dialogs share. One toggle button per part
// of the profile, pressed one at a time; each shows its sample combo, all combos lying on the
// placeholders' area; nothing reaches the profile before Save, which writes the style and
// filter values and ends the dialog with 10172.
#include <vector>

#include "map/layer_profile.h"
#include "ui/dialog.h"

class FRadioButton;
class FVectorSampleCombo;

class FLayerProfileDialog : public FDialog {
 public:
  // The part a button's combo edits: a position of the style value, or the filter.
  static constexpr int kFilterPart = -1;
  // The ids the profile templates share.
  static constexpr UINT kColourButton = 10312;
  static constexpr UINT kLineButton = 10311;
  static constexpr UINT kStyleButton = 9045;
  static constexpr UINT kFilterButton = 3;
  static constexpr UINT kColourCombo = 1338;
  static constexpr UINT kLineCombo = 1340;
  static constexpr UINT kStyleCombo = 1350;
  static constexpr UINT kFilterCombo = 1343;
  static constexpr int kCancelButton = 2;
  static constexpr UINT kTopLeftPlaceholder = 1341;
  static constexpr UINT kBottomRightPlaceholder = 1339;
  static constexpr DWORD kPlacement = 0xC0000018u;

  // key: the profile's kind; site: of an unknown button ("AirDtlDlg:nBtnClkd").
  FLayerProfileDialog(UINT templateId, CWnd* parent, const CString& key, const char* site);
  ~FLayerProfileDialog() override;

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The pressed toggle button's id.
  void OnButtonClicked(WPARAM id);
  // Takes the combos' selected texts into the edited values.
  void ReadControls();
  void OnOK() override;

  CString GetStyle() const { return style_; }
  CString GetFilter() const { return filter_; }

 protected:
  // A part in the order Colour, Line, Style, Filter; the combo is the concrete dialog's.
  void AddPart(UINT buttonId, UINT comboId, FVectorSampleCombo* combo, int part);
  // Subclasses and fills the combo of the part (in the placeholders' area); FALSE closes the
  // dialog.
  virtual BOOL LoadCombo(int index) = 0;
  // The values the part's combo gets when its button is pressed.
  virtual void ShowPart(int index);
  // After Save stored the values, before the dialog ends.
  virtual void OnSaved() {}
  FIntegerList GetPlaceholders() const;
  // Loads the part's combo with the list's entries, nested ones bracketed.
  BOOL LoadList(int index, const char* list, BOOL nested);
  FVectorSampleCombo* GetCombo(int index) const { return parts_[static_cast<std::size_t>(index)].combo; }
  UINT GetComboId(int index) const { return parts_[static_cast<std::size_t>(index)].comboId; }

  FLayerProfile profile_;
  CString style_;
  CString filter_;

 private:
  struct Part {
    UINT buttonId;
    UINT comboId;
    FVectorSampleCombo* combo;
    int part;
    FRadioButton* button;
  };
  int FindPart(UINT buttonId) const;

  const char* site_;
  std::vector<Part> parts_;
};
