#include "platform/sys/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// A folder the user alone may write to: a real folder (not a link), the user's, closed to
// group and others.
bool IsPrivateFolder(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The private folder of that path, made when missing; false when someone else's is there.
bool MakePrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsPrivateFolder(path);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? std::string(value) : std::string();
}

// The name as one file name.
std::string Plain(const char* name) {
  std::string file = name ? name : "";
  for (char& c : file)
    if (c == '/' || c == '\\') c = '_';
  return file;
}

std::string PrivateFolder(const char* name) {
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  if (!runtime.empty() && IsPrivateFolder(runtime)) return runtime;
  std::string temporary = Variable("TMPDIR");
  if (temporary.empty()) temporary = "/tmp";
  const std::string own = temporary + "/" + Plain(name) + "-" + std::to_string(::geteuid());
  if (MakePrivateFolder(own)) return own;
  // Someone else took that name: the home's cache, which only the user can write.
  const std::string home = Variable("HOME");
  if (home.empty()) return std::string();
  const std::string cache = home + "/.cache";
  ::mkdir(cache.c_str(), 0700);
  const std::string locks = cache + "/" + Plain(name) + "-" + std::to_string(::geteuid());
  return MakePrivateFolder(locks) ? locks : std::string();
}

}  // namespace

CString SingleInstanceLock::LockFilePath(const char* name) {
  const std::string folder = PrivateFolder(name);
  return folder.empty() ? CString() : CString(folder + "/" + Plain(name) + ".lock");
}

bool SingleInstanceLock::Acquire(const char* name) {
  if (IsHeld()) return true;
  const CString path = LockFilePath(name);
  if (path.IsEmpty()) return false;
  int fd = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return false;
  }
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void SingleInstanceLock::Release() {
  if (fd_ < 0) return;
  // The file stays: removing it could let two starts lock two different files.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
