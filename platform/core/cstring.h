#pragma once
// CString: the framework's 8-bit string. Text is UTF-8; indices and lengths count bytes,
// as the framework's do. Character classes and case conversion are ASCII plus the Latin-1
// letters; nothing here depends on the process locale.
#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/core/types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : s_(text ? text : "") {}
  CString(const char* text, int length) : s_(text ? std::string(text, length > 0 ? length : 0) : std::string()) {}
  CString(char ch, int repeat = 1) : s_(repeat > 0 ? repeat : 0, ch) {}
  CString(std::string text) : s_(std::move(text)) {}
  CString(std::string_view text) : s_(text) {}

  // Size and access.
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  char GetAt(int index) const { return s_.at(static_cast<std::size_t>(index)); }
  void SetAt(int index, char ch) { s_.at(static_cast<std::size_t>(index)) = ch; }
  char operator[](int index) const { return GetAt(index); }
  operator const char*() const { return s_.c_str(); }
  const char* GetString() const { return s_.c_str(); }
  const std::string& str() const { return s_; }
  std::string_view view() const { return s_; }

  // Comparison: bytes compare unsigned; a CString argument counts its whole length, NULs too.
  int Compare(const char* other) const;
  int Compare(const CString& other) const;
  int CompareNoCase(const char* other) const;
  int CompareNoCase(const CString& other) const;
  int Collate(const char* other) const { return Compare(other); }
  int CollateNoCase(const char* other) const { return CompareNoCase(other); }

  // Search; -1 when absent.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int Find(const CString& sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* chars) const;

  // Extraction.
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* chars) const;
  CString SpanExcluding(const char* chars) const;
  // The next token from start on, delimited by any of the characters in tokens (leading
  // delimiters skipped); start moves past it, and to -1 with an empty result at the end.
  CString Tokenize(const char* tokens, int& start) const;

  // Editing; each returns the object for chaining where the framework does.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  CString& TrimLeft();
  CString& TrimLeft(char ch);
  CString& TrimLeft(const char* chars);
  CString& TrimRight();
  CString& TrimRight(char ch);
  CString& TrimRight(const char* chars);
  CString& Trim() { return TrimRight().TrimLeft(); }
  CString& Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
  CString& Trim(const char* chars) { return TrimRight(chars).TrimLeft(chars); }
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);
  int Replace(char from, char to);
  int Replace(const char* from, const char* to);
  int Remove(char ch);

  // printf-style formatting, independent of the process locale.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Loads a text of the string table; false (and empty) when the id has none.
  BOOL LoadString(UINT id);

  // Raw buffer access as the framework gives it.
  char* GetBuffer();
  char* GetBuffer(int minLength);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
  void Preallocate(int length) { s_.reserve(static_cast<std::size_t>(length > 0 ? length : 0)); }
  void FreeExtra() { s_.shrink_to_fit(); }

  CString& operator=(const char* text) {
    s_ = text ? text : "";
    return *this;
  }
  CString& operator=(char ch) {
    s_.assign(1, ch);
    return *this;
  }
  CString& operator+=(const CString& other) {
    s_ += other.s_;
    return *this;
  }
  CString& operator+=(const char* text) {
    if (text) s_ += text;
    return *this;
  }
  CString& operator+=(char ch) {
    s_ += ch;
    return *this;
  }
  void Append(const char* text, int length) {
    if (text && length > 0) s_.append(text, static_cast<std::size_t>(length));
  }
  void Append(const char* text) { *this += text; }
  void Append(const CString& other) { s_ += other.s_; }
  void AppendChar(char ch) { s_ += ch; }
  void SetString(const char* text) { *this = text; }
  void SetString(const char* text, int length) { *this = CString(text, length); }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.s_ + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.s_); }
  friend CString operator+(const CString& a, char b) { return CString(a.s_ + b); }
  friend CString operator+(char a, const CString& b) { return CString(a + b.s_); }

  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  friend bool operator==(const CString& a, const char* b) { return a.s_ == (b ? b : ""); }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
    int c = a.Compare(b);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

 private:
  std::string s_;
};

template <>
struct std::hash<CString> {
  std::size_t operator()(const CString& s) const noexcept { return std::hash<std::string_view>()(s.view()); }
};

namespace platform {

// ASCII character classes; bytes of 0x80 and above are never letters, digits or blanks.
inline bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsAsciiAlnum(unsigned char c) { return IsAsciiDigit(c) || IsAsciiAlpha(c); }
inline bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
inline char AsciiToUpper(char c) { return IsAsciiLower(static_cast<unsigned char>(c)) ? static_cast<char>(c - 32) : c; }
inline char AsciiToLower(char c) { return IsAsciiUpper(static_cast<unsigned char>(c)) ? static_cast<char>(c + 32) : c; }

// Upper / lower case of UTF-8 text, for ASCII and the Latin-1 letters.
std::string ToUpperText(std::string_view text);
std::string ToLowerText(std::string_view text);

// Compares without regard to case (ASCII and Latin-1 letters); <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b);

// The number of bytes of the UTF-8 sequence that starts with lead byte c (1 for a stray byte).
int Utf8SequenceLength(unsigned char c);

// The number of characters (UTF-8 sequences) of text.
int Utf8CharCount(std::string_view text);

// Byte offset of the start of the character that holds byte offset pos.
int Utf8CharStart(std::string_view text, int pos);

// The number of bytes of the character that starts at byte offset pos (a broken sequence
// counts as one byte per byte); 0 at or past the end.
int Utf8CharLength(std::string_view text, int pos);

}  // namespace platform
