#pragma once
// Listing a folder: the entries whose names match the last component of a pattern (the
// wildcards, without regard to case). Files and folders alike; "." and ".." are left out.
#include <vector>

#include "platform/sys/file_status.h"

namespace platform {

struct FileFindData {
  CString name;  // as on disk, without the folder
  CFileStatus status;
  bool IsFolder() const;
};

// Entries in byte order of their names. The folder part is found without regard to case; a
// last component without wildcards finds the one entry of that name.
std::vector<FileFindData> FindFiles(const char* pattern);

}  // namespace platform
