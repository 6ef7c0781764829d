#pragma once
// What tells that a file was changed or replaced since it was last looked at: its device, inode,
// size and modification time to the nanosecond. A store takes it after reading or writing its
// file and compares it before writing again, so that another writer's change is noticed.
#include "platform/core/types.h"

namespace platform {

struct FileStamp {
  ULONGLONG device = 0;
  ULONGLONG inode = 0;
  LONGLONG size = -1;
  LONGLONG seconds = 0;
  LONGLONG nanoseconds = 0;

  bool IsKnown() const { return size >= 0; }
  bool operator==(const FileStamp&) const = default;
};

// The file's stamp; an unknown one (size -1) when the file cannot be looked at.
FileStamp GetFileStamp(const char* path);

}  // namespace platform
