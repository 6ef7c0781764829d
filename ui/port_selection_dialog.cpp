/*
 * Settles on one serial port and opens a dialog only when the probed list and the stored options
 * leave the choice open. SelectPort first tries the answers that need no dialog, then runs
 * DoModal. During it OnInitDialog fills and preselects the combo and OnOK copies the controls into
 * members, which SelectPort stores only after IDOK, so cancelling writes nothing.
 */
#include "ui/port_selection_dialog.h"

#include "foundation/dword_option.h"
#include "platform/win/command_ids.h"
#include "ui/prompt_settings.h"

namespace {

constexpr UINT kPortTemplate = 10218;

}  // namespace

FPortSelectionDialog::FPortSelectionDialog(const CString& section, const CString& key)
    : FDialog(kPortTemplate), section_(section), key_(key) {}

LONG FPortSelectionDialog::SelectPort(BOOL allowAll) {
  // Dropped before the counting, so that < all > neither passes for a second port nor shows in the
  // dialog.
  if (FItem* all = ports_.FindById(FSerialPorts::kAllPorts); all && !allowAll) ports_.DeleteElement(all);
  if (ports_.GetCount() == 0) return FSerialPorts::kNoPort;
  if (ports_.GetCount() == 1) return ports_.GetIdAt(0);
  const FDwordOption stored(section_, key_, 0);
  const LONG storedPort = static_cast<LONG>(stored.GetValue());
  if (NoPromptsOption(key_).IsNonZero() && ports_.ContainsId(storedPort)) return storedPort;
  if (DoModal() != IDOK) return FSerialPorts::kCancelled;
  stored.SetValue(static_cast<DWORD>(selectedPort_));
  NoPromptsOption(key_).SetValue(static_cast<DWORD>(dontPrompt_));
  return selectedPort_;
}

BOOL FPortSelectionDialog::OnInitDialog() {
  if (!portCombo_.SubclassWithItems(kComboItem, this, ports_, 0)) return TRUE;
  const DWORD stored = FDwordOption(section_, key_, 0).GetValue();
  // Loading selected the first entry; a stored port that is gone must not pass for a choice.
  if (!portCombo_.SelectByData(stored) && !portCombo_.SelectByData(static_cast<DWORD_PTR>(FSerialPorts::kAllPorts)))
    portCombo_.SetCurSel(-1);
  FDialog::OnInitDialog();
  return TRUE;
}

void FPortSelectionDialog::OnOK() {
  // Copied while the controls still exist; SelectPort reads the members after DoModal has
  // returned.
  selectedPort_ = static_cast<LONG>(portCombo_.GetSelectedValue());
  dontPrompt_ = IsButtonChecked(kNoPromptItem) ? 1 : 0;
  FDialog::OnOK();
}
