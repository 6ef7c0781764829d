#include "platform/sys/stdio_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

namespace {
constexpr std::size_t kReadAhead = 16384;
}

BOOL CStdioFile::Open(const char* path, UINT flags, CFileException* error) {
  aheadPos_ = aheadEnd_ = 0;
  lastReadBytes_ = 0;
  text_ = (flags & typeBinary) == 0;
  unreadOfOpenLength_ = -1;
  if (!CFile::Open(path, flags, error)) return FALSE;
  // A length of 0 may be a file the system makes as it is read (/proc): read to its end.
  unreadOfOpenLength_ = GetLengthAtOpen() > 0 ? GetLengthAtOpen() : -1;
  return TRUE;
}

void CStdioFile::BeforeHandleAccess() {
  // Give back what was read ahead, so the handle stands where the reader stands.
  if (aheadEnd_ > aheadPos_ && Handle() >= 0)
    ::lseek(Handle(), -static_cast<off_t>(aheadEnd_ - aheadPos_), SEEK_CUR);
  aheadPos_ = aheadEnd_ = 0;
  unreadOfOpenLength_ = -1;
}

bool CStdioFile::FillAhead() {
  if (aheadPos_ < aheadEnd_) return true;
  if (Handle() < 0) {
    Fail(EBADF);
    return false;
  }
  // Left unfilled: every opened file would otherwise clear the 16 KB before its first read.
  if (!ahead_) ahead_ = std::make_unique_for_overwrite<char[]>(kReadAhead);
  aheadPos_ = aheadEnd_ = 0;
  if (unreadOfOpenLength_ == 0) return false;
  const std::size_t want = unreadOfOpenLength_ > 0 && static_cast<std::size_t>(unreadOfOpenLength_) < kReadAhead
                               ? static_cast<std::size_t>(unreadOfOpenLength_)
                               : kReadAhead;
  ssize_t n;
  do {
    n = ::read(Handle(), ahead_.get(), want);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    Fail(errno);
    return false;
  }
  aheadEnd_ = static_cast<std::size_t>(n);
  if (unreadOfOpenLength_ > 0) unreadOfOpenLength_ = n < unreadOfOpenLength_ ? unreadOfOpenLength_ - n : 0;
  return n > 0;
}

int CStdioFile::NextByte() {
  if (!FillAhead()) return -1;
  ++lastReadBytes_;
  return static_cast<unsigned char>(ahead_[aheadPos_++]);
}

int CStdioFile::NextChar() {
  int c = NextByte();
  if (c != '\r' || !text_) return c;
  if (aheadPos_ == aheadEnd_) {
    // Refill only when the CR was the last byte read ahead; a failure ends the line here.
    int next = NextByte();
    if (next < 0) return '\r';
    --aheadPos_;
    --lastReadBytes_;
  }
  if (ahead_[aheadPos_] == '\n') {
    ++aheadPos_;
    ++lastReadBytes_;
    return '\n';
  }
  return '\r';
}

std::size_t CStdioFile::CopyLine(char* buffer, std::size_t room) {
  // Whole runs of the read-ahead up to the line end are copied at once; in text mode only a
  // CR right before an LF changes, and only the last byte stored can be one whose LF is still
  // unread (at the end of the read-ahead or of the buffer).
  std::size_t n = 0;
  bool ended = false;
  while (n < room && !ended && FillAhead()) {
    const char* from = ahead_.get() + aheadPos_;
    const std::size_t span = std::min(room - n, aheadEnd_ - aheadPos_);
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', span));
    const std::size_t count = lf ? static_cast<std::size_t>(lf - from) + 1 : span;
    std::memcpy(buffer + n, from, count);
    n += count;
    aheadPos_ += count;
    lastReadBytes_ += static_cast<UINT>(count);
    if (!lf) continue;
    ended = true;
    if (text_ && n >= 2 && buffer[n - 2] == '\r') {
      buffer[n - 2] = '\n';
      --n;
    }
  }
  if (!ended && text_ && n > 0 && buffer[n - 1] == '\r' && FillAhead() && ahead_[aheadPos_] == '\n') {
    buffer[n - 1] = '\n';
    ++aheadPos_;
    ++lastReadBytes_;
  }
  buffer[n] = '\0';
  return n;
}

char* CStdioFile::ReadString(char* buffer, UINT max) {
  ClearError();
  lastReadBytes_ = 0;
  if (!buffer || max == 0) return nullptr;
  const std::size_t n = CopyLine(buffer, max - 1);
  if (n == 0 && max > 1) return nullptr;
  return GetLastError().m_cause == CFileException::none ? buffer : nullptr;
}

std::string_view CStdioFile::ReadStringViewAside(char* buffer, UINT max, bool& plain) {
  ClearError();
  lastReadBytes_ = 0;
  plain = true;
  if (!buffer || max < 2 || (aheadPos_ == aheadEnd_ && !FillAhead())) return {};
  std::string_view line;
  if (TakeLineAhead(max, line, plain)) return line;
  const std::size_t n = CopyLine(buffer, max - 1);
  if (n == 0 || GetLastError().m_cause != CFileException::none) return {};
  // A copied line holds a "\n" at most at its end.
  FindLineEnd(buffer, n, plain);
  return {buffer, n};
}

BOOL CStdioFile::ReadString(CString& line) {
  ClearError();
  lastReadBytes_ = 0;
  std::string text;
  int c;
  while ((c = NextChar()) >= 0 && c != '\n') text += static_cast<char>(c);
  line = CString(std::move(text));
  if (GetLastError().m_cause != CFileException::none) return FALSE;
  return c == '\n' || !line.IsEmpty();
}

BOOL CStdioFile::WriteString(const char* text) {
  if (!text) return Fail(EINVAL);
  if (!text_) return Write(text, static_cast<UINT>(std::strlen(text)));
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') out += '\r';
    out += *p;
  }
  return Write(out.data(), static_cast<UINT>(out.size()));
}

}  // namespace platform
