#pragma once
// Writing a file whole: the text goes to a work file of this writer's own beside the target
// (beside the file a symbolic link leads to, so the link stays), which Commit writes through to
// the disk and renames over the target in one step. Until then the old file stays as it was; a
// failure, or an object dropped without Commit, leaves it so. Every failure names the target,
// never the work file.
#include <cstddef>

#include "platform/sys/stdio_file.h"

namespace platform {

class ReplacingFile : public CStdioFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() override;

  // Opens the work file for writing; of the flags only typeText and typeBinary count. A
  // read-only target is refused at once (accessDenied). Work files earlier writers left
  // beside the target are removed first.
  BOOL Open(const char* target, UINT flags, CFileException* error = nullptr) override;
  // Flushes, closes and renames over the target. FALSE leaves the target unchanged.
  BOOL Commit(CFileException* error = nullptr);
  // Drops the work file.
  void Abandon();

  const CString& GetTargetPath() const { return target_; }

 private:
  CString target_;
  CString final_;
  CString temporary_;
};

// Replaces the file at path with these bytes through a ReplacingFile.
BOOL ReplaceFileContents(const char* path, const void* data, std::size_t size, CFileException* error = nullptr);

}  // namespace platform
