/*
 * Splits paths at the last slash and the last dot and puts the parts back together. Folders are
 * first brought to '/' separators, title and extension are cut from the file name alone, and the
 * replacing functions take a path apart with the getters and rebuild it with PathCombine or
 * PathMake. The type functions ask the application's file-definition table for extensions and have
 * an answer ready for when there is no table.
 */
#include "foundation/paths.h"

#include "foundation/file_definitions.h"
#include "platform/core/cstring.h"

namespace {

CString WithSlashes(const CString& path) {
  CString result(path);
  result.Replace('\\', '/');
  return result;
}

// first + separator + second, by the joining rule.
CString JoinWith(const CString& first, const CString& second, char separator) {
  // These two tests also make sure that the character reads below meet non-empty texts.
  if (first.IsEmpty()) return second;
  if (second.IsEmpty()) return first;
  if (first[first.GetLength() - 1] == separator || second[0] == separator) return first + second;
  return first + separator + second;
}

}  // namespace

void StrAssignLower(CString& target, const CString& text) { target = StrLower(text); }

CString& StrSetLower(CString& target, const CString& text) {
  target = StrLower(text);
  return target;
}

CString PathGetFileName(const CString& path) {
  const CString p = WithSlashes(path);
  // ReverseFind gives -1 without a slash, and + 1 then takes the whole text.
  return p.Mid(p.ReverseFind('/') + 1);
}

CString PathGetFolder(const CString& path) {
  const CString p = WithSlashes(path);
  const int slash = p.ReverseFind('/');
  // A file in the root keeps "/" as its folder, so that joining again gives the same path.
  if (slash == 0) return CString("/");
  return slash < 0 ? CString() : p.Left(slash);
}

CString PathGetExtension(const CString& path) {
  const CString name = PathGetFileName(path);
  const int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString PathGetTitle(const CString& path) {
  const CString name = PathGetFileName(path);
  const int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

CString PathJoinExtension(const CString& title, const CString& extension) {
  return JoinWith(title, extension, '.');
}

CString PathCombine(const CString& folder, const CString& name) {
  return JoinWith(WithSlashes(folder), WithSlashes(name), '/');
}

CString PathMake(const CString& folder, const CString& name, const CString& extension) {
  CString path = PathCombine(folder, name);
  // Unlike PathJoinExtension, this writes the dot even for an empty extension. The emptiness test
  // comes first so that extension[0] is read only when it exists.
  if (extension.IsEmpty() || extension[0] != '.') path += '.';
  return path + extension;
}

CString PathReplaceFolder(const CString& path, const CString& folder) {
  return PathCombine(folder, PathGetFileName(path));
}

CString PathReplaceFileName(const CString& path, const CString& name) {
  return PathCombine(PathGetFolder(path), name);
}

CString PathReplaceTitle(const CString& path, const CString& title) {
  return PathMake(PathGetFolder(path), title, PathGetExtension(path));
}

CString PathReplaceExtension(const CString& path, const CString& extension) {
  // Built with PathJoinExtension, so an empty extension drops the dot as well: "/a/Task.txt"
  // becomes "/a/Task".
  return PathReplaceFileName(path, PathJoinExtension(PathGetTitle(path), extension));
}

CString PathAddToTitle(const CString& path, const CString& suffix, char separator) {
  return PathMake(PathGetFolder(path), JoinWith(PathGetTitle(path), suffix, separator), PathGetExtension(path));
}

CString PathWorkName(const CString& path, char ch) {
  CString extension = PathGetExtension(path);
  // SetAt needs a last character to change, so an empty extension is replaced whole.
  if (extension.IsEmpty())
    extension = CString(ch);
  else
    extension.SetAt(extension.GetLength() - 1, ch);
  return PathReplaceExtension(path, extension);
}

CString PathReplaceTypeExtension(const CString& path, int fileTypeId) {
  const FFileDefinitions* table = GetFileDefinitions();
  // Without a table the extension is removed, while PathAddTypeExtension returns its title
  // unchanged.
  return PathReplaceExtension(path, table ? table->GetExtension(fileTypeId) : CString());
}

CString PathAddTypeExtension(const CString& title, int fileTypeId) {
  const FFileDefinitions* table = GetFileDefinitions();
  return table ? PathJoinExtension(title, table->GetExtension(fileTypeId)) : title;
}

int PathGetFileTypeId(const CString& path) {
  const FFileDefinitions* table = GetFileDefinitions();
  return table ? table->FindByExtension(PathGetExtension(path)) : kFileTypeAllFiles;
}

bool PathIsValid(const CString& path) {
  // Only a colon at index 1 opens this case. For "::x" the first colon is at index 0, so ":x" is
  // examined and fails.
  const CString examined = path.GetLength() > 1 && path[1] == ':' ? path.Mid(path.Find(':') + 1) : path;
  return examined.FindOneOf(":*?<>|") < 0;
}

bool PathIsPlainName(const CString& name) {
  return !name.IsEmpty() && name != "." && name != ".." && name.FindOneOf("/\\:") < 0;
}
