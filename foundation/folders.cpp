/*
 * Tests for paths and makes folders, one or a whole chain. PathMakeFolders hands each prefix to
 * PathMakeFolder, which shows the warning, so a failure is shown once and ends the chain.
 */
#include "foundation/folders.h"

#include "foundation/string_ids.h"
#include "messages/message.h"
#include "messages/trace_format.h"
#include "platform/sys/file_operations.h"
#include "platform/sys/folder_search.h"
#include "platform/sys/paths.h"

bool PathExists(const CString& path) {
  if (path.IsEmpty()) return false;
  // Only a path with wildcards needs a search; others are looked up directly.
  if (path.FindOneOf("*?") < 0) return platform::PathIsPresent(path);
  return !platform::FindFiles(path).empty();
}

bool PathMakeFolder(const CString& path) {
  int error = 0;
  if (platform::CreateFolder(path, &error)) return true;
  FMessage::WithTwoArguments(kIdsMakeFolderFailed, path, StrFromInt(error)).ShowWarning();
  return false;
}

bool PathMakeFolders(const CString& path) {
  const CString normal = platform::NormalizePath(path);
  // Every prefix that ends before a '/', then the whole path; "/" itself is never made.
  for (int slash = normal.Find('/', 1); slash >= 0; slash = normal.Find('/', slash + 1))
    if (normal[slash - 1] != '/' && !PathMakeFolder(normal.Left(slash))) return false;
  // With a trailing '/', the loop has already made the last folder: "a/b/" gives "a", then "a/b".
  if (normal.IsEmpty() || normal[normal.GetLength() - 1] == '/') return true;
  return PathMakeFolder(normal);
}
