#pragma once
// CStdioFile: a CFile with line reading and writing. Opened without typeBinary it is in text
// mode: WriteString writes each "\n" as CR LF (a CR is never touched), and reading takes CR LF
// as one "\n" while a lone CR stays. Read and Write stay handle-level and untranslated.
// Reading from the start ends at the length the file had when opened (as read then, without a
// further read to find the end): what another writer adds after the open is not read.
#include <memory>
#include <string_view>

#include "platform/sys/file.h"
#include "platform/sys/line_end.h"

namespace platform {

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;

  BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;

  // The C library's fgets: at most max - 1 characters, stopping after the first "\n", then a
  // terminating NUL. Null at the end of the file (or on failure: see GetLastError).
  char* ReadString(char* buffer, UINT max);
  // The next line without its "\n"; FALSE at the end of the file. A last line without a
  // line end still arrives.
  BOOL ReadString(CString& line);
  // ReadString's piece (the "\n" kept, no NUL added) left where it lies: in the read-ahead when
  // the line ends there, else copied into buffer. Read-ahead bytes stay as they are until the
  // next read refills it, so the view holds until the next read (one that finds nothing, or any
  // other use of the handle, leaves it whole) and at most until the file is closed or destroyed.
  // Empty at the end of the file or on failure (see GetLastError); max is at least 2.
  // plain tells whether the line is plain ASCII (every byte below 0x80), found in the same pass
  // as its end. Inline for readers of many lines: the common case, a line whose end lies in the
  // read-ahead with no failure left from before, is given here; ReadStringViewAside does the rest.
  [[gnu::always_inline]] std::string_view ReadStringView(char* buffer, UINT max, bool& plain) {
    std::string_view line;
    if (aheadPos_ < aheadEnd_ && buffer && max >= 2 && IsErrorClear() && TakeLineAhead(max, line, plain)) return line;
    return ReadStringViewAside(buffer, max, plain);
  }
  std::string_view ReadStringView(char* buffer, UINT max) {
    bool plain;
    return ReadStringView(buffer, max, plain);
  }
  BOOL WriteString(const char* text);

  // The bytes the last ReadString took from the file (a CR LF counts 2).
  UINT GetLastReadByteCount() const { return lastReadBytes_; }
  bool IsTextMode() const { return text_; }

 protected:
  void BeforeHandleAccess() override;

 private:
  // The next line given where it lies, when its end is among the bytes read ahead and within
  // max - 1 of them; a CR LF becomes its "\n" in place, among bytes already taken. Forced inline,
  // as the search grown inside it would otherwise make it a call of its own.
  [[gnu::always_inline]] bool TakeLineAhead(UINT max, std::string_view& line, bool& plain) {
    char* from = ahead_.get() + aheadPos_;
    const std::size_t left = aheadEnd_ - aheadPos_;
    const std::size_t span = max - 1 < left ? max - 1 : left;
    const std::size_t end = FindLineEnd(from, span, plain);
    if (end == span) return false;
    aheadPos_ += end + 1;
    lastReadBytes_ = static_cast<UINT>(end + 1);
    const bool crLf = text_ && end > 0 && from[end - 1] == '\r';
    if (crLf) from[end - 1] = '\n';
    line = {from, crLf ? end : end + 1};
    return true;
  }
  // ReadStringView's general path: the error cleared, the read-ahead filled when all was taken,
  // and a line that does not end in the read-ahead (or the buffer's room) copied.
  std::string_view ReadStringViewAside(char* buffer, UINT max, bool& plain);
  // Reads ahead when all was taken: false at the end of the file or on failure.
  bool FillAhead();
  // ReadString's work: at most room characters copied, then a NUL; gives the count copied.
  std::size_t CopyLine(char* buffer, std::size_t room);
  // The next byte of the read-ahead, or -1 at the end of the file or on failure.
  int NextByte();
  // The next character with CR LF taken as "\n" in text mode.
  int NextChar();

  bool text_ = true;
  std::unique_ptr<char[]> ahead_;
  std::size_t aheadPos_ = 0;
  std::size_t aheadEnd_ = 0;
  // What is left of the length the file had at its open while the handle has only been read
  // ahead from its start; -1 once it was used otherwise (the end is then found by a read of 0).
  LONGLONG unreadOfOpenLength_ = -1;
  UINT lastReadBytes_ = 0;
};

}  // namespace platform
