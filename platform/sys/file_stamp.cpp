#include "platform/sys/file_stamp.h"

#include <sys/stat.h>

namespace platform {

FileStamp StampOf(const char* path) {
  struct stat st;
  if (!path || ::stat(path, &st) != 0) return {};
  return {true, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size, st.st_ino};
}

}  // namespace platform
