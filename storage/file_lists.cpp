/*
 * Finds the files of one type in a folder by searching for a wildcard made from the type's
 * extension. The names are inserted in order as they are found, and FPathsList joins each to its
 * folder, so the paths keep the order of the names.
 */
#include "storage/file_lists.h"

#include "foundation/file.h"
#include "foundation/file_definitions.h"
#include "foundation/paths.h"
#include "platform/sys/folder_search.h"

CString FFileList::GetPattern(int fileTypeId) {
  if (fileTypeId == kFileTypeAllFiles) return "*.*";
  const FFileDefinitions* table = GetFileDefinitions();
  // Without the definitions the extension is empty and the pattern shrinks to "*.".
  return "*." + (table ? table->GetExtension(fileTypeId) : CString());
}

FFileList::FFileList(const CString& folder, int fileTypeId) {
  AddMatches(PathCombine(folder, GetPattern(fileTypeId)));
}

BOOL FFileList::AddMatches(const CString& pattern) {
  if (pattern.IsEmpty()) return TRUE;
  const auto found = platform::FindFiles(pattern);
  // Sorted insertion lets several calls with different patterns build one ordered list.
  for (const auto& entry : found) InsertSorted(entry.name);
  return !found.empty();
}

FPathsList::FPathsList(const CString& folder, int fileTypeId) : folder_(folder) {
  const FFileList names(folder, fileTypeId);
  for (POSITION at = names.GetHeadPosition(); at;) AddPath(names.GetNext(at));
}

void FPathsList::AddPath(const CString& name) { AddTail(PathCombine(folder_, name)); }

// The caller owns the list and must delete it. It is empty, not null, when no file is newer, and a
// file changed exactly at the given time is left out.
FStringList* FPathsList::SelectAccessedAfter(LONGLONG time) const {
  auto* selected = new FStringList();
  for (POSITION at = GetHeadPosition(); at;) {
    const CString& path = GetNext(at);
    if (FFile(path).GetModifiedTime() > time) selected->AddTail(path);
  }
  return selected;
}
