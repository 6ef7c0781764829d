/*
 * Runs a dialog that edits a layer profile part by part, with a toggle button and a sample combo
 * for each. Parts have to be added before OnInitDialog, which attaches the buttons, reads the
 * stored values and fills the combos. Edits gather in style_ and filter_: a button press first
 * reads the combos back, then shows the checked part. OnOK reads them once more before saving.
 */
#include "map/layer_profile_dialog.h"

#include "foundation/csv_list.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/private_messages.h"
#include "messages/trace_format.h"
#include "platform/win/control_messages.h"
#include "ui/radio_button.h"
#include "ui/vector_sample_combo.h"

FLayerProfileDialog::FLayerProfileDialog(UINT templateId, CWnd* parent, const CString& key, const char* site)
    : FDialog(templateId, parent), profile_(key), site_(site) {
  OnCommandId(kSaveButton, [this] { OnOK(); });
}

FLayerProfileDialog::~FLayerProfileDialog() {
  // Only the buttons are owned here; the combos belong to the concrete dialog. If the dialog was
  // never opened the pointers are still null, and deleting null does nothing.
  for (Part& part : parts_) delete part.button;
}

void FLayerProfileDialog::AddPart(UINT buttonId, UINT comboId, FVectorSampleCombo* combo, int part) {
  parts_.push_back(Part{buttonId, comboId, combo, part, nullptr});
}

FIntegerList FLayerProfileDialog::GetPlaceholders() const {
  return FIntegerList::FromValues(kTopLeftPlaceholder, kBottomRightPlaceholder);
}

BOOL FLayerProfileDialog::LoadList(int index, const char* list, BOOL nested) {
  const FStringList texts = nested ? FStringList(FNestedCSVList(list, FALSE, TRUE)) : FStringList(FCSVList(list, TRUE));
  return GetCombo(index)->LoadSampleItems(GetComboId(index), this, texts, GetPlaceholders());
}

int FLayerProfileDialog::FindPart(UINT buttonId) const {
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].buttonId == buttonId) return static_cast<int>(i);
  return -1;
}

BOOL FLayerProfileDialog::OnInitDialog() {
  FIntegerList group;
  // The ids are collected in a loop of their own because each button is handed the whole group
  // when it is attached.
  for (const Part& part : parts_) group.AddValue(static_cast<LONG>(part.buttonId));
  for (Part& part : parts_) {
    part.button = new FRadioButton;
    part.button->SubclassItem(part.buttonId, this, group, 0);
    part.button->SetDisableWhenChecked(TRUE);
  }
  // Read ahead of the LoadCombo calls, so an override can already use both values.
  style_ = profile_.ReadStyle();
  filter_ = profile_.ReadFilter();
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (!LoadCombo(static_cast<int>(i))) {
      CloseDialog();
      return FALSE;
    }
  }
  for (Part& part : parts_) {
    part.combo->SetSampleValues(style_, filter_);
    part.combo->ShowWindow(SW_HIDE);
  }
  placementCode_ = kPlacement;
  const BOOL result = FDialog::OnInitDialog();
  const int colour = FindPart(kColourButton);
  if (colour >= 0) parts_[static_cast<std::size_t>(colour)].button->Check();
  SetDefaultButton(kCancelButton);
  // Nothing has changed yet. OnWndMsg enables Save and makes it the default once an entry is
  // chosen in the combo of a part.
  DisableItem(kSaveButton);
  return result;
}

BOOL FLayerProfileDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_BUTTON_CLICKED) {
    OnButtonClicked(wParam);
    *result = 0;
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
      for (const Part& part : parts_) {
        if (part.comboId != id) continue;
        EnableAndMakeDefault(kSaveButton);
        *result = 0;
        return TRUE;
      }
    }
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}

void FLayerProfileDialog::OnButtonClicked(WPARAM id) {
  // Has to come before ShowPart, which sets the combo from style_ and filter_: a choice not read
  // back by then would be overwritten with the old value.
  ReadControls();
  if (FindPart(static_cast<UINT>(id)) < 0) {
    ReportLogic(CString(site_) + ":E001", StrTraceLong(static_cast<LONG>(id)));
    return;
  }
  for (const Part& part : parts_) part.combo->ShowWindow(SW_HIDE);
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (!parts_[i].button->IsChecked()) continue;
    ShowPart(static_cast<int>(i));
    return;
  }
}

void FLayerProfileDialog::ShowPart(int index) { GetCombo(index)->SetSampleValues(style_, filter_); }

void FLayerProfileDialog::ReadControls() {
  // Only the entry at a combo's part number is replaced. With the style
  // "((32,32,80),(255,255,255)),(3,1),0", the text "2,2" for part 1 gives
  // "((32,32,80),(255,255,255)),(2,2),0".
  FStringList parts = FLayerProfile::SplitValue(style_);
  for (const Part& part : parts_) {
    if (!part.combo->m_hWnd) continue;
    const CString text = part.combo->GetText();
    // An empty text leaves the earlier value of the part standing instead of erasing it.
    if (text.IsEmpty()) continue;
    if (part.part == kFilterPart)
      filter_ = text;
    else
      parts.SetAtGrow(part.part, text);
  }
  style_ = FLayerProfile::JoinValue(parts);
}

void FLayerProfileDialog::OnOK() {
  ReadControls();
  profile_.Save(style_, filter_);
  OnSaved();
  // The dialog is ended here and not through FDialog::OnOK, so that its result is the Save
  // button's id.
  EndDialog(kSaveButton);
}
