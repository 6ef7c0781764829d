#pragma once
// A text file opened at its end for one batch of writes and closed again: the log's and the
// report's way of writing. It never creates the file. Held open across many batches it may
// keep its writes in memory until Flush (or its end), so a long run of lines costs one write.
#include <string>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/sys/stdio_file.h"

class FAppendFile {
 public:
  explicit FAppendFile(const CString& path, bool buffered = false);
  ~FAppendFile();
  FAppendFile(const FAppendFile&) = delete;
  FAppendFile& operator=(const FAppendFile&) = delete;

  bool IsOpen() const { return open_; }
  // The text as it is, each "\n" written as CR LF.
  void Write(const CString& text);
  // The text and a line end, unless it already ends with one.
  void WriteLine(const CString& text);
  // The file's length in bytes after the last write, what is kept in memory included.
  LONGLONG Length();
  // What is kept in memory written to the file.
  void Flush();

 private:
  platform::CStdioFile file_;
  bool open_ = false;
  bool buffered_ = false;
  std::string pending_;
  LONGLONG pendingBytes_ = 0;  // as written: each "\n" a CR LF
  LONGLONG flushedLength_ = 0;
};
