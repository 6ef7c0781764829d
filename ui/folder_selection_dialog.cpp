/*
 * Runs one modal question about a folder and keeps its answer in two options under the caller's
 * key, the folder and the tick. SelectFolder reads the stored folder first and may return it at
 * once; otherwise the modal loop runs, OnOK copies the controls into folder_ and dontPrompt_, and
 * SelectFolder writes both. Typing and browsing both end in UpdateButtons, which ties OK and the
 * tick to the text.
 */
#include "ui/folder_selection_dialog.h"

#include "foundation/dword_option.h"
#include "foundation/string_option.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "ui/folder_prompt.h"
#include "ui/prompt_settings.h"

namespace {

constexpr UINT kFolderTemplate = 10217;
constexpr int kFolderLimit = 260;
constexpr int kFolderEditMargin = 4;

FStringOption StoredFolder(const CString& key) { return FStringOption(kPathsSection, key, CString()); }

}  // namespace

FFolderSelectionDialog::FFolderSelectionDialog(const CString& purpose, const CString& key)
    : FDialog(kFolderTemplate), purpose_(purpose), key_(key) {
  OnCommandId(kBrowseItem, [this] { OnBrowse(); });
}

CString FFolderSelectionDialog::SelectFolder() {
  folder_ = StoredFolder(key_).GetValue();
  // A tick without a stored folder still opens the dialog, since there would be nothing to return.
  if (!folder_.IsEmpty() && NoPromptsOption(key_).IsNonZero()) return folder_;
  // After Cancel folder_ still holds the stored folder; the empty result alone tells the caller.
  if (DoModal() != IDOK) return CString();
  StoredFolder(key_).SetValue(folder_);
  NoPromptsOption(key_).SetValue(static_cast<DWORD>(dontPrompt_));
  return folder_;
}

BOOL FFolderSelectionDialog::OnInitDialog() {
  AppendWordToItem(kGroupItem, purpose_);
  if (!edit_.SubclassItemLimited(kEditItem, this, kFolderLimit, kFolderEditMargin)) {
    CloseDialog();
    return FALSE;
  }
  edit_.SetTextAndScroll(StoredFolder(key_).GetValue(), FALSE);
  FDialog::OnInitDialog();
  UpdateButtons();
  return TRUE;
}

BOOL FFolderSelectionDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kEditItem && HIWORD(wParam) == EN_CHANGE) {
    UpdateButtons();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FFolderSelectionDialog::UpdateButtons() {
  CString text = GetItemText(kEditItem);
  text.Trim();
  const BOOL hasFolder = !text.IsEmpty();
  if (hasFolder)
    EnableAndMakeDefault(IDOK);
  else
    DisableAndSwitchDefault(IDOK, IDCANCEL);
  EnableItem(kNoPromptItem, hasFolder);
}

void FFolderSelectionDialog::OnBrowse() {
  const CString chosen = FOutputFolderPrompt(0, this).GetFolder();
  if (!chosen.IsEmpty()) edit_.SetTextAndScroll(chosen, FALSE);
  UpdateButtons();
}

void FFolderSelectionDialog::OnOK() {
  // Read before the base ends the dialog, because SelectFolder has only these members once DoModal
  // returns.
  folder_ = GetItemText(kEditItem);
  dontPrompt_ = IsButtonChecked(kNoPromptItem) ? 1 : 0;
  FDialog::OnOK();
}
