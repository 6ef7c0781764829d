#pragma once
// What shows that another writer changed a file since it was read: its modification time to the
// nanosecond, its size and its inode (a file replaced by a rename has another).
namespace platform {

struct FileStamp {
  bool present = false;
  long long seconds = 0;
  long long nanoseconds = 0;
  long long size = 0;
  unsigned long long inode = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path (followed through links); not present when it is missing.
FileStamp StampOf(const char* path);

}  // namespace platform
