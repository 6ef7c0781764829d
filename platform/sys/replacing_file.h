#pragma once
// Writing a file whole: the text goes to a temporary file in the target's folder, which
// Commit writes through to the disk and renames over the target in one step. Until then the
// old file stays as it was; a failure, or an object dropped without Commit, leaves it so.
#include <cstddef>

#include "platform/sys/stdio_file.h"

namespace platform {

class ReplacingFile : public CStdioFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() override;

  // Opens the temporary file for writing; of the flags only typeText and typeBinary count.
  // A read-only target is refused at once (accessDenied).
  BOOL Open(const char* target, UINT flags, CFileException* error = nullptr) override;
  // Before Open: write through this file in the target's folder instead of a made-up name;
  // a file left there by an earlier failure is emptied.
  void SetWorkFile(const char* path) { workFile_ = path ? path : ""; }
  // Flushes, closes and renames over the target. FALSE leaves the target unchanged.
  BOOL Commit(CFileException* error = nullptr);
  // Drops the temporary file.
  void Abandon();

  const CString& GetTargetPath() const { return target_; }

 private:
  CString target_;
  CString temporary_;
  CString workFile_;
};

// Replaces the file at path with these bytes through a ReplacingFile.
BOOL ReplaceFileContents(const char* path, const void* data, std::size_t size, CFileException* error = nullptr);

}  // namespace platform
