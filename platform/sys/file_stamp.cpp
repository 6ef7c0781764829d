/*
 * Turns one stat call into a FileStamp, or the default unknown stamp when the path is null or stat
 * fails.
 */
#include "platform/sys/file_stamp.h"

#include <sys/stat.h>

namespace platform {

FileStamp GetFileStamp(const char* path) {
  struct stat st {};
  if (!path || ::stat(path, &st) != 0) return FileStamp();
  return {static_cast<ULONGLONG>(st.st_dev), static_cast<ULONGLONG>(st.st_ino), static_cast<LONGLONG>(st.st_size),
          static_cast<LONGLONG>(st.st_mtim.tv_sec), static_cast<LONGLONG>(st.st_mtim.tv_nsec)};
}

}  // namespace platform
