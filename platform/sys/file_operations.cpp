/*
 * Copies files and makes, finds and removes folders by path. CopyFile reads blocks through a
 * CFile, writes them to a ReplacingFile, commits it and then lets CopyExecutableMode set the mode.
 * The folder functions call the system directly and hand errno values back through Report;
 * CreateFolders calls CreateFolder on one longer prefix after another.
 */
#include "platform/sys/file_operations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/sys/file.h"
#include "platform/sys/file_ownership.h"
#include "platform/sys/paths.h"
#include "platform/sys/replacing_file.h"

namespace platform {

namespace {

bool Report(int* osError, int value) {
  if (osError) *osError = value;
  return false;
}

}  // namespace

BOOL CopyFile(const char* from, const char* to, BOOL failIfExists, CFileException* error) {
  CFile source;
  if (!source.Open(from, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, error)) return FALSE;
  if (failIfExists && PathIsPresent(to)) {
    if (error) error->SetFromOsError(EEXIST, to);
    return FALSE;
  }
  ReplacingFile target;
  if (!target.Open(to, CFile::typeBinary, error)) return FALSE;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    UINT n = source.Read(buffer.data(), static_cast<UINT>(buffer.size()));
    // Read gives 0 at the end and on failure alike, so the cause is tested before n is taken as
    // the end.
    if (source.GetLastError().m_cause != CFileException::none) {
      if (error) *error = source.GetLastError();
      return FALSE;
    }
    if (n == 0) break;
    if (!target.Write(buffer.data(), n)) {
      if (error) *error = target.GetLastError();
      return FALSE;
    }
  }
  BOOL done = target.Commit(error);
  if (done) CopyExecutableMode(source.GetFilePath(), target.GetTargetPath());
  return done;
}

bool CopyExecutableMode(const char* from, const char* to) {
  struct stat st;
  if (::stat(ResolvePath(from), &st) != 0) return false;
  // One execute bit of the three is enough: 0100 & 0111 is not 0.
  return ::chmod(ResolvePath(to), NewFileMode((st.st_mode & 0111) != 0)) == 0;
}

bool CreateFolder(const char* path, int* osError) {
  CString resolved = ResolvePath(path);
  if (resolved.IsEmpty()) return Report(osError, ENOENT);
  if (::mkdir(resolved, 0777) == 0) return true;
  int e = errno;
  struct stat st;
  // EEXIST also comes when a plain file has the name, so stat decides; e was saved because stat
  // may change errno.
  if (e == EEXIST && ::stat(resolved, &st) == 0 && S_ISDIR(st.st_mode)) return true;
  return Report(osError, e);
}

bool CreateFolders(const char* path, int* osError) {
  std::string text = ResolvePath(path).str();
  if (text.empty()) return Report(osError, ENOENT);
  // Starts past the root slash. For "/a//b" the prefixes made are "/a" and "/a//b"; the empty part
  // between the slashes fails stop > pos and is skipped, as is the one after a trailing slash.
  std::size_t pos = text[0] == '/' ? 1 : 0;
  while (pos <= text.size()) {
    std::size_t slash = text.find('/', pos);
    std::size_t stop = slash == std::string::npos ? text.size() : slash;
    if (stop > pos && !CreateFolder(text.substr(0, stop).c_str(), osError)) return false;
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return true;
}

bool RemoveFolder(const char* path, int* osError) {
  if (::rmdir(ResolvePath(path)) == 0) return true;
  return Report(osError, errno);
}

bool PathIsPresent(const char* path) {
  CString resolved = ResolvePath(path);
  struct stat st;
  return !resolved.IsEmpty() && ::stat(resolved, &st) == 0;
}

}  // namespace platform
