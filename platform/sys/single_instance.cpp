#include "platform/sys/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

CString SingleInstanceLock::LockFilePath(const char* name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = runtime && runtime[0] == '/' ? runtime : "/tmp";
  std::string file = name ? name : "";
  for (char& c : file)
    if (c == '/' || c == '\\') c = '_';
  return CString(folder + "/" + file + ".lock");
}

bool SingleInstanceLock::Acquire(const char* name) {
  if (IsHeld()) return true;
  CString path = LockFilePath(name);
  int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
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
