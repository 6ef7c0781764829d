/*
 * Removes and renames files by path, answering a refused request with a warning and FALSE. The
 * title functions work out a new path in the same folder and hand it to RenameTo, which calls
 * RemoveFile when a file at the new path has to go first.
 */
#include "setup/setup_file.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "platform/sys/file.h"
#include "setup/setup_paths.h"
#include "setup/string_ids.h"
#include "storage/string_ids.h"

BOOL FSetupFile::RemoveFile(BOOL close) {
  if (!PathExists(GetPath())) return TRUE;
  if (close) Close();
  if (!platform::CFile::Remove(GetPath())) {
    FMessage::WithArgument(kIdsRemoveFailed, GetPath()).ShowWarning();
    return FALSE;
  }
  return TRUE;
}

BOOL FSetupFile::RenameTo(const CString& newPath, BOOL replace) {
  if (replace && PathExists(newPath)) FSetupFile(newPath).RemoveFile(TRUE);
  // Without replace an existing file keeps its name, as a rename on the original system did.
  if ((!replace && PathExists(newPath)) || !platform::CFile::Rename(GetPath(), newPath)) {
    FMessage::WithTwoArguments(kIdsRenameRefused, GetPath(), newPath).ShowWarning();
    return FALSE;
  }
  return TRUE;
}

BOOL PathRenameTitle(const CString& path, const CString& title, BOOL replace) {
  // Checked before RenameTo, whose failed rename would show a warning.
  if (title.IsEmpty() || !PathExists(path)) return FALSE;
  FSetupFile file(path);
  return file.RenameTo(PathWithTitle(path, title), replace);
}

CString PathRenameWithSuffix(const CString& path, const CString& suffix, BOOL replace) {
  CString title = PathGetTitle(path);
  StrAppendWord(title, suffix);
  StrTrim(title);
  // PathRenameTitle returns only a BOOL, so the new path is worked out again here from the same
  // title.
  return PathRenameTitle(path, title, replace) ? PathWithTitle(path, title) : CString();
}
