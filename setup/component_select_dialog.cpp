/*
 * Offers a check box for the software and one for each chart, and returns the captions left
 * checked. GetComponents runs the dialog, and OnOK fills chosen_ before closing it, so a cancelled
 * dialog returns an empty list.
 */
#include "setup/component_select_dialog.h"

#include <utility>

#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"

namespace {

// A caption shows '&' as itself, not as a mnemonic ("GB & Ireland").
CString AsButtonText(const CString& caption) {
  CString text = caption;
  text.Replace("&", "&&");
  return text;
}

}  // namespace

FComponentSelectDialog::FComponentSelectDialog(const CString& software, const FStringList& charts, BOOL mandatory,
                                               CWnd* parent)
    : FDialog(kTemplateId, parent), software_(software), charts_(charts), mandatory_(mandatory) {
  m_nIDHelp = kTemplateId;
}

FStringList FComponentSelectDialog::GetComponents() {
  chosen_.RemoveAll();
  DoModal();
  return chosen_;
}

std::vector<std::pair<int, CString>> FComponentSelectDialog::Boxes() const {
  std::vector<std::pair<int, CString>> boxes{{kSoftwareBox, software_}};
  int index = 0;
  // Boxes beyond the charts get an empty caption; charts beyond the boxes are not offered.
  for (int box : kChartBoxes) boxes.emplace_back(box, index < charts_.GetCount() ? charts_.GetAt(index++) : CString());
  return boxes;
}

BOOL FComponentSelectDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  const auto boxes = Boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto& [box, caption] = boxes[i];
    // Box 0 is the software, so with two charts boxes 1 and 2 are used and the rest hidden.
    const bool used = i == 0 || static_cast<int>(i) <= charts_.GetCount();
    if (used) {
      SetItemText(box, AsButtonText(caption));
      CheckButton(box);
    } else {
      // OnOK asks hidden boxes too, so a checked one would add an empty name.
      UncheckButton(box);
      HideItem(box);
    }
  }
  // Already checked above, it can no longer be cleared and stays in the result.
  if (mandatory_) DisableItem(kSoftwareBox);
  UpdateNext();
  return TRUE;
}

void FComponentSelectDialog::UpdateNext() {
  for (const auto& box : Boxes())
    if (IsButtonChecked(box.first)) {
      EnableAndMakeDefault(IDOK);
      return;
    }
  DisableAndSwitchDefault(IDOK, IDCANCEL);
}

BOOL FComponentSelectDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL result = FDialog::OnCommand(wParam, lParam);
  if (HIWORD(wParam) == BN_CLICKED)
    for (const auto& box : Boxes())
      if (LOWORD(wParam) == box.first) UpdateNext();
  return result;
}

void FComponentSelectDialog::OnOK() {
  chosen_.RemoveAll();
  // The plain caption is returned, without the doubled '&' of the button text.
  for (const auto& [box, caption] : Boxes())
    if (IsButtonChecked(box)) chosen_.AddTail(caption);
  EndDialog(IDOK);
}
