/*
 * Turns the folder a user types or browses to into an absolute path ending with '/', or an empty
 * string when the page is left without being accepted. The edit's text decides through UpdateNext
 * which button is the default, and OnOK alone fills the result that GetFolder hands back.
 */
#include "setup/install_path_dialog.h"

#include "foundation/paths.h"
#include "messages/message.h"
#include "messages/str_edit.h"
#include "platform/sys/paths.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "setup/string_ids.h"
#include "ui/folder_prompt.h"

FInstallPathDialog::FInstallPathDialog(const CString& proposed, CWnd* parent)
    : FDialog(kTemplateId, parent), proposed_(platform::ExpandHomeFolder(proposed)) {
  m_nIDHelp = kTemplateId;
  OnCommandId(kBrowseId, [this] { OnBrowse(); });
}

CString FInstallPathDialog::GetFolder() {
  // Cleared first, so a cancelled second run cannot return the folder accepted in the first.
  folder_.Empty();
  DoModal();
  return folder_;
}

CString FInstallPathDialog::AddProgramFolderName(const CString& chosen) {
  const CString name = "skovln";
  if (chosen.GetLength() >= name.GetLength() && chosen.Right(name.GetLength()).CompareNoCase(name) == 0) return chosen;
  return PathCombine(chosen, name);
}

BOOL FInstallPathDialog::OnInitDialog() {
  SetItemText(kFolderId, proposed_);
  FDialog::OnInitDialog();
  FocusItem(kFolderId);
  UpdateNext();
  // FALSE keeps the focus just set on the edit; TRUE would let the dialog choose the focused
  // control itself.
  return FALSE;
}

void FInstallPathDialog::UpdateNext() {
  if (GetItemText(kFolderId).IsEmpty())
    DisableAndSwitchDefault(IDOK, IDCANCEL);
  else
    EnableAndMakeDefault(IDOK);
}

void FInstallPathDialog::OnBrowse() {
  const CString chosen = FOutputFolderPrompt(kIdsInstallFolderTitle, this).GetFolder();
  if (!chosen.IsEmpty()) SetItemText(kFolderId, AddProgramFolderName(chosen));
  UpdateNext();
}

BOOL FInstallPathDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kFolderId && HIWORD(wParam) == EN_CHANGE) {
    UpdateNext();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FInstallPathDialog::OnOK() {
  const CString text = GetItemText(kFolderId);
  CString folder = platform::ExpandHomeFolder(text);
  // Tested after expansion, so "~/x" can pass. The box quotes the text as typed, and returning
  // without EndDialog leaves the page open for another try.
  if (folder.IsEmpty() || folder[0] != '/') {
    FMessage::WithArgument(kIdsInstallFolderRefused, text).ShowWarning();
    return;
  }
  if (folder[folder.GetLength() - 1] != '/') folder += '/';
  folder_ = folder;
  EndDialog(IDOK);
}
