#include "platform/sys/work_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <functional>
#include <mutex>
#include <set>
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

// Whether name is a work file whose writer has ended: ".<file>.<process>-<n>.part", or a file a
// store kept beside one (that name followed by '-' and a word, as a journal).
bool IsStaleWorkFile(std::string_view name) {
  const std::string_view ending(kEnding);
  const std::size_t at = name.rfind(ending);
  if (name.size() < 2 || name[0] != '.' || at == std::string_view::npos) return false;
  const std::string_view after = name.substr(at + ending.size());
  if (!after.empty() && (after[0] != '-' || after.size() == 1)) return false;
  const std::string_view stem = name.substr(0, at);
  const std::size_t dot = stem.rfind('.');
  long process = 0;
  return dot != std::string_view::npos && dot > 1 && ReadProcessAndCount(stem.substr(dot + 1), process) &&
         ProcessHasEnded(process);
}

// Whether name is "<file>.<process>-<n>.tmp" of an ended writer, with <file> beside it (the
// names an older program gave its work files).
bool IsStaleOlderWorkFile(std::string_view name, const std::set<std::string, std::less<>>& names) {
  constexpr std::string_view kOldEnding = ".tmp";
  if (name.size() <= kOldEnding.size() || name.substr(name.size() - kOldEnding.size()) != kOldEnding) return false;
  const std::string_view stem = name.substr(0, name.size() - kOldEnding.size());
  const std::size_t dot = stem.rfind('.');
  long process = 0;
  return dot != std::string_view::npos && dot > 0 && names.count(stem.substr(0, dot)) > 0 &&
         ReadProcessAndCount(stem.substr(dot + 1), process) && ProcessHasEnded(process);
}

// Whether this process has yet to sweep the folder; a forked child is a process of its own.
bool FirstSweepOf(const CString& folder) {
  static std::mutex lock;
  static std::set<std::string> swept;
  static pid_t sweeper = 0;
  const std::lock_guard<std::mutex> hold(lock);
  if (sweeper != getpid()) {
    swept.clear();
    sweeper = getpid();
  }
  return swept.insert(folder.str()).second;
}

void SweepFolder(const CString& folder) {
  DIR* dir = ::opendir(folder);
  if (!dir) return;
  std::set<std::string, std::less<>> names;
  while (const dirent* entry = ::readdir(dir)) names.insert(entry->d_name);
  for (const std::string& name : names)
    if (IsStaleWorkFile(name) || IsStaleOlderWorkFile(name, names)) ::unlinkat(dirfd(dir), name.c_str(), 0);
  ::closedir(dir);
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
  if (PathNamePart(path).IsEmpty()) return;
  // The fixed names older programs gave need no listing of the folder.
  for (const char* ending : {".~new", ".saving"}) ::unlink(path + ending);
  const CString folder = FolderOf(path);
  if (FirstSweepOf(folder)) SweepFolder(folder);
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
