/*
 * Asks stat, which follows symbolic links, for both paths and compares device and inode; a failed
 * stat gives false.
 */
#include "platform/sys/same_file.h"

#include <sys/stat.h>

namespace platform {

bool IsSameFile(const char* first, const char* second) {
  struct stat a {};
  struct stat b {};
  if (!first || !second || ::stat(first, &a) != 0 || ::stat(second, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace platform
