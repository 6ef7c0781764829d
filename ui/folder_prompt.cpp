/*
 * Runs the shell's folder browser and turns the chosen item into a path; the owner window is fixed
 * at construction.
 */
#include "ui/folder_prompt.h"

#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/common_dialogs.h"

FOutputFolderPrompt::FOutputFolderPrompt(UINT titleId, const CWnd* parent)
    : FItem(static_cast<LONG>(titleId), CString()),
      owner_(parent ? parent->m_hWnd : platform::SafeHwnd(AfxGetMainWnd())) {}

CString FOutputFolderPrompt::GetFolder() const {
  CString title;
  if (GetId() != 0) title.LoadString(static_cast<UINT>(GetId()));
  char displayName[260] = {};
  BROWSEINFO info;
  info.hwndOwner = owner_;
  info.pszDisplayName = displayName;
  info.lpszTitle = title.GetString();
  PIDLIST_ABSOLUTE item = SHBrowseForFolder(&info);
  if (!item) return CString();
  char path[260] = {};
  CString folder = SHGetPathFromIDList(item, path) ? CString(path) : CString();
  // The browser hands its item list to the caller, so it is freed even when no path could be made
  // from it.
  CoTaskMemFree(item);
  return folder;
}
