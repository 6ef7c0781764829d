#pragma once
// An advisory lock on a folder, held while the object lives, so that the writers of a file in
// it (this process's threads and other programs alike) take turns to read the file, change it
// and write it back. A folder that cannot be locked (missing, or on a file system without
// locks) is not waited for: the writer goes on alone, as before.
namespace platform {

class FolderLock {
 public:
  // An empty folder is the current one.
  explicit FolderLock(const char* folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
