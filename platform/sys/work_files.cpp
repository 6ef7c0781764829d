#include "platform/sys/work_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

#include "platform/core/text_format.h"
#include "platform/sys/file.h"
#include "platform/sys/paths.h"

namespace platform {

namespace {

constexpr char kEnding[] = ".part";
std::atomic<unsigned> workCounter{0};

CString FolderOf(const CString& path) {
  CString folder = PathFolderPart(path);
  return folder.IsEmpty() ? CString(".") : folder;
}

// Reads "<digits>-<digits>" ending at the end of text; the first number is the process.
bool ReadProcessAndCount(std::string_view text, long& process) {
  const std::size_t dash = text.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == text.size()) return false;
  process = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == dash) continue;
    if (c < '0' || c > '9') return false;
    if (i < dash) process = process > (LONG_MAX - 9) / 10 ? LONG_MAX : process * 10 + (c - '0');
  }
  return true;
}

// No process has a number past INT_MAX; one asked of as -1 would be every process.
bool ProcessHasEnded(long process) {
  return process <= 0 || process > INT_MAX || (::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH);
}

// Whether name, in target's folder, is a work file of target left by a writer that has ended.
bool IsStaleWorkFile(std::string_view name, std::string_view targetName) {
  const std::string_view ending(kEnding);
  long process = 0;
  if (name.size() > targetName.size() + 2 + ending.size() && name[0] == '.' &&
      name.substr(1, targetName.size()) == targetName && name[1 + targetName.size()] == '.' &&
      name.substr(name.size() - ending.size()) == ending) {
    const std::string_view middle =
        name.substr(targetName.size() + 2, name.size() - targetName.size() - 2 - ending.size());
    return ReadProcessAndCount(middle, process) && ProcessHasEnded(process);
  }
  if (name.size() <= targetName.size() + 1 || name.substr(0, targetName.size()) != targetName ||
      name[targetName.size()] != '.')
    return false;
  const std::string_view rest = name.substr(targetName.size() + 1);
  if (rest == "~new" || rest == "saving") return true;
  constexpr std::string_view kOldEnding = ".tmp";
  return rest.size() > kOldEnding.size() && rest.substr(rest.size() - kOldEnding.size()) == kOldEnding &&
         ReadProcessAndCount(rest.substr(0, rest.size() - kOldEnding.size()), process) && ProcessHasEnded(process);
}

void SyncFolder(const CString& file) {
  const int fd = ::open(FolderOf(file), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

}  // namespace

CString FinalTarget(const char* path) {
  CString current = NormalizePath(path);
  // As many links as the system itself follows.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (::lstat(current, &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(current, link, sizeof link - 1);
    if (n <= 0) return NormalizePath(path);
    link[n] = '\0';
    current = link[0] == '/' ? NormalizePath(link) : NormalizePath(FolderOf(current) + "/" + link);
  }
  return NormalizePath(path);
}

CString NewWorkFileName(const char* target) {
  const CString path(target);
  return FolderOf(path) + "/." + PathNamePart(path) +
         CString(FormatText(".%d-%u", static_cast<int>(getpid()), workCounter++)) + kEnding;
}

void RemoveStaleWorkFiles(const char* target) {
  const CString path(target);
  const CString folder = FolderOf(path);
  const std::string name = PathNamePart(path).str();
  if (name.empty()) return;
  DIR* dir = ::opendir(folder);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsStaleWorkFile(entry->d_name, name)) ::unlinkat(dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool CanBeReplaced(const char* path) {
  const CString target = FinalTarget(path);
  struct stat st;
  return ::stat(target, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) &&
         ::access(FolderOf(target), W_OK | X_OK) == 0;
}

BOOL PutWorkFileInPlace(const char* work, const char* target, const char* shownPath, CFileException* error) {
  CFileException cause;
  if (!CFile::Rename(work, target, &cause)) {
    if (error) {
      *error = cause;
      error->m_strFileName = shownPath;
    }
    return FALSE;
  }
  SyncFolder(target);
  return TRUE;
}

}  // namespace platform
