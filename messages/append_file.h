#pragma once
// A text file opened at its end for one batch of writes and closed again: the log's and the
// report's way of writing. It never creates the file.
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/sys/stdio_file.h"

class FAppendFile {
 public:
  explicit FAppendFile(const CString& path);
  ~FAppendFile();
  FAppendFile(const FAppendFile&) = delete;
  FAppendFile& operator=(const FAppendFile&) = delete;

  bool IsOpen() const { return open_; }
  // The text as it is, each "\n" written as CR LF.
  void Write(const CString& text);
  // The text and a line end, unless it already ends with one.
  void WriteLine(const CString& text);
  // The file's length in bytes after the last write.
  LONGLONG Length();

 private:
  platform::CStdioFile file_;
  bool open_ = false;
};
