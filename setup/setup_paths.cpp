/*
 * Sizes, renames and classifies files and makes folders, on top of the shared path functions. The
 * file-type table serves both directions, type to extension and extension to type, and both uses
 * allow for its absence. MakeFolders leaves each single level to MakeFolder, which does the
 * reporting.
 */
#include "setup/setup_paths.h"

#include <cerrno>

#include "foundation/file_definitions.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "messages/message.h"
#include "messages/trace_format.h"
#include "platform/sys/file.h"
#include "platform/sys/file_operations.h"
#include "platform/sys/paths.h"
#include "setup/setup_strings.h"
#include "setup/string_ids.h"

// A file of 4 GiB and 10 bytes gives 10. An empty file gives 0 too, so 0 does not prove that the
// file is missing.
DWORD PathGetFileSize(const CString& path) {
  platform::CFileStatus status;
  if (path.IsEmpty() || !platform::CFile::GetStatus(path, status)) return 0;
  return static_cast<DWORD>(status.m_size & 0xFFFFFFFFu);
}

CString PathGetDrive(const CString& path) {
  if (path.GetLength() < 2 || path[1] != ':') return CString();
  return StrUpper(path.Left(1));
}

CString PathMakeWithType(const CString& folder, const CString& title, int fileTypeId) {
  const FFileDefinitions* table = GetFileDefinitions();
  return PathMake(folder, title, table ? table->GetExtension(fileTypeId) : CString());
}

CString PathWithTitle(const CString& path, const CString& title) {
  return PathGetExtension(path).IsEmpty() ? PathCombine(PathGetFolder(path), title) : PathReplaceTitle(path, title);
}

// "/data/alps_OLD.wpt" with the ending "old" and the trailing '_' becomes "/data/alps.wpt".
CString PathRemoveTitleSuffix(const CString& path, const CString& ending, char trailing) {
  return PathWithTitle(path, StrRemoveSuffix(PathGetTitle(path), ending, trailing, false));
}

namespace setup {

int PathGetFileTypeId(const CString& path) {
  const CString name = PathGetFileName(path);
  const int dot = name.ReverseFind('.');
  const FFileDefinitions* table = GetFileDefinitions();
  if (dot < 0 || !table) return kFileTypeAllFiles;
  const int id = table->FindByExtension(name.Mid(dot + 1));
  return id ? id : kFileTypeAllFiles;
}

bool MakeFolder(const CString& path) {
  int error = 0;
  if (platform::CreateFolder(path, &error) || error != ENOENT) return true;
  FMessage::WithTwoArguments(kIdsSetupMakeFolderFailed, path, StrFromInt(error)).ShowWarning();
  return false;
}

bool MakeFolders(const CString& path) {
  // The parents first, from the top; the root and existing folders are left alone.
  const CString normal = platform::NormalizePath(path);
  const CString parent = PathGetFolder(normal);
  // For /opt/a/b with only /opt present, the inner call makes /opt/a and this one then makes b.
  // Comparing parent with normal ends the recursion where a path is its own folder.
  if (!parent.IsEmpty() && parent != normal && parent != "/" && !PathExists(parent) && !MakeFolders(parent)) return false;
  return normal.IsEmpty() || MakeFolder(normal);
}

}  // namespace setup
