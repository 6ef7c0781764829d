#pragma once
// The free space of the file system that holds a path, and where that file system is mounted:
// what a page shows before copying large files onto it.
#include "platform/core/cstring.h"

namespace platform {

struct DiskSpace {
  bool known = false;
  unsigned long long freeBytes = 0;  // blocks free (to the superuser too) times the block size
  CString mountPoint;                // the topmost folder of the path on the same file system
};

// For the path, or for its nearest existing parent when it does not exist yet.
DiskSpace GetDiskSpace(const char* path);

}  // namespace platform
