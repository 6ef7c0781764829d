/*
 * Carries out the text class's operations on a std::string of bytes read as UTF-8. Case changes
 * and caseless comparison share one byte converter that covers ASCII and the two-byte Latin-1
 * letters and never changes a length. Reversal and the character functions find their boundaries
 * with CharLengthAt, which takes broken bytes singly. The methods' positions and lengths count
 * bytes, not characters, and searches give -1 for no match. Whoever writes through GetBuffer sets
 * the length afterwards with ReleaseBuffer.
 */
#include "platform/core/cstring.h"

#include <algorithm>
#include <cstring>

#include "platform/core/text_format.h"

namespace platform {

namespace {

// Latin-1 letters in UTF-8 are C3 80..C3 BE; upper and lower differ by 0x20 in the second
// byte. × (C3 97) and ÷ (C3 B7) are not letters; ß and ÿ have no single-byte partner.
// Converts text[i], and sets paired when it is a C3 lead whose next byte is its letter's.
template <bool Upper>
unsigned char ConvertedByte(std::string_view text, std::size_t i, bool& paired) {
  auto c = static_cast<unsigned char>(text[i]);
  // The byte before was C3, so this one may be the second half of a letter: é, C3 A9, becomes C3
  // 89 in upper case. The flag is cleared first, as it holds for one byte only.
  if (paired) {
    paired = false;
    if (Upper && c >= 0xA0 && c <= 0xBE && c != 0xB7 && c != 0xBF) return static_cast<unsigned char>(c - 0x20);
    if (!Upper && c >= 0x80 && c <= 0x9E && c != 0x97) return static_cast<unsigned char>(c + 0x20);
    return c;
  }
  if (c < 0x80) return static_cast<unsigned char>(Upper ? AsciiToUpper(text[i]) : AsciiToLower(text[i]));
  paired = c == 0xC3 && i + 1 < text.size();
  return c;
}

template <bool Upper>
std::string ConvertCase(std::string_view text) {
  // Each byte is replaced by one byte, so the length and all offsets into the text stay the same.
  std::string out(text.size(), '\0');
  bool paired = false;
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(ConvertedByte<Upper>(text, i, paired));
  return out;
}

}  // namespace

std::string ToUpperText(std::string_view text) { return ConvertCase<true>(text); }
std::string ToLowerText(std::string_view text) { return ConvertCase<false>(text); }

// As the lowered texts compare, without making them: it is asked for in loops over word lists.
int CompareNoCase(std::string_view a, std::string_view b) {
  // Each text needs its own flag, since one may be inside a pair where the other is not.
  bool pairedA = false, pairedB = false;
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = ConvertedByte<false>(a, i, pairedA), y = ConvertedByte<false>(b, i, pairedB);
    // The bytes are compared unsigned, so accented letters sort after all of ASCII.
    if (x != y) return x < y ? -1 : 1;
  }
  // Equal up to the shorter length: the shorter text comes first.
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int Utf8SequenceLength(unsigned char c) {
  // C0 and C1 could only start overlong forms, and bytes from F5 lie past the last code point;
  // like stray continuation bytes they count as 1.
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 1;
}

namespace {
// Length of the character at pos: a lead byte counts its continuation bytes only when they
// are really there, so a broken sequence never swallows following text.
int CharLengthAt(std::string_view text, std::size_t pos) {
  int n = Utf8SequenceLength(static_cast<unsigned char>(text[pos]));
  // A sequence cut off by the end of the text is taken byte by byte.
  if (pos + static_cast<std::size_t>(n) > text.size()) return 1;
  for (int k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(text[pos + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}
}  // namespace

int Utf8CharLength(std::string_view text, int pos) {
  // 0 tells a position outside the text from any character, whose length is at least 1.
  if (pos < 0 || static_cast<std::size_t>(pos) >= text.size()) return 0;
  return CharLengthAt(text, static_cast<std::size_t>(pos));
}

int Utf8CharCount(std::string_view text) {
  int count = 0;
  // Each step is at least 1, so the loop ends on any bytes.
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) ++count;
  return count;
}

int Utf8CharStart(std::string_view text, int pos) {
  if (pos <= 0) return 0;
  // Boundaries are found by walking from the beginning, so the cost grows with pos. In "aé"
  // position 2 lies inside the é and gives 1; a position at or past the end gives the size.
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t next = i + CharLengthAt(text, i);
    if (next > static_cast<std::size_t>(pos)) return static_cast<int>(i);
    i = next;
  }
  return static_cast<int>(text.size());
}

}  // namespace platform

int CString::Compare(const char* other) const {
  int c = s_.compare(other ? other : "");
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CString::Compare(const CString& other) const {
  int c = s_.compare(other.s_);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CString::CompareNoCase(const char* other) const { return platform::CompareNoCase(s_, other ? other : ""); }

int CString::CompareNoCase(const CString& other) const { return platform::CompareNoCase(s_, other.s_); }

int CString::Find(char ch, int start) const {
  // A start at the very end is refused here, while the searches for a text allow it: an empty text
  // is found there.
  if (start < 0 || start >= GetLength()) return -1;
  auto p = s_.find(ch, static_cast<std::size_t>(start));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  auto p = s_.find(sub, static_cast<std::size_t>(start));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const CString& sub, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  auto p = s_.find(sub.s_, static_cast<std::size_t>(start));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const {
  auto p = s_.rfind(ch);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* chars) const {
  if (!chars) return -1;
  auto p = s_.find_first_of(chars);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(s_.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // A negative start moves to 0 without shortening count: Mid(-2, 3) of "abcdef" is "abc".
  first = std::max(first, 0);
  if (first >= GetLength() || count <= 0) return CString();
  // Limits count by subtraction, because first + count could overflow for a large count.
  count = std::min(count, GetLength() - first);
  return CString(s_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(s_.substr(s_.size() - static_cast<std::size_t>(count)));
}

CString CString::SpanIncluding(const char* chars) const {
  // With a null or empty set the first byte already fails to match, so the result is empty;
  // SpanExcluding gives the whole text in that case.
  auto p = s_.find_first_not_of(chars ? chars : "");
  return Left(p == std::string::npos ? GetLength() : static_cast<int>(p));
}

CString CString::SpanExcluding(const char* chars) const {
  auto p = s_.find_first_of(chars ? chars : "");
  return Left(p == std::string::npos ? GetLength() : static_cast<int>(p));
}

CString CString::Tokenize(const char* tokens, int& start) const {
  // The end shows in start, not in the text returned: the last token comes back with start still 0
  // or more, and only the call after it sets -1.
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CString();
  }
  std::string_view delimiters(tokens ? tokens : "");
  auto first = s_.find_first_not_of(delimiters, static_cast<std::size_t>(start));
  if (first == std::string::npos) {
    start = -1;
    return CString();
  }
  auto end = s_.find_first_of(delimiters, first);
  if (end == std::string::npos) end = s_.size();
  // Steps over one delimiter, and the next call skips any others. "a,,b" gives "a" with start 2,
  // then "b" with start 4, then -1.
  start = static_cast<int>(std::min(end + 1, s_.size()));
  return CString(s_.substr(first, end - first));
}

CString& CString::MakeUpper() {
  s_ = platform::ToUpperText(s_);
  return *this;
}

CString& CString::MakeLower() {
  s_ = platform::ToLowerText(s_);
  return *this;
}

CString& CString::MakeReverse() {
  // Reverses characters, keeping each UTF-8 sequence intact.
  std::string out;
  out.reserve(s_.size());
  std::size_t end = s_.size();
  while (end > 0) {
    // end - 1 lies within the last character not yet copied, so this finds where it begins; "aé"
    // becomes "éa", with the bytes of é in order.
    auto start = static_cast<std::size_t>(platform::Utf8CharStart(s_, static_cast<int>(end - 1)));
    out.append(s_, start, end - start);
    end = start;
  }
  s_ = std::move(out);
  return *this;
}

CString& CString::TrimLeft() {
  std::size_t i = 0;
  while (i < s_.size() && platform::IsAsciiSpace(static_cast<unsigned char>(s_[i]))) ++i;
  s_.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(char ch) {
  std::size_t i = 0;
  while (i < s_.size() && s_[i] == ch) ++i;
  s_.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(const char* chars) {
  auto p = s_.find_first_not_of(chars ? chars : "");
  // No other character found means that the whole text goes. A null or empty set matches at 0 and
  // removes nothing.
  s_.erase(0, p == std::string::npos ? s_.size() : p);
  return *this;
}

CString& CString::TrimRight() {
  std::size_t n = s_.size();
  while (n > 0 && platform::IsAsciiSpace(static_cast<unsigned char>(s_[n - 1]))) --n;
  s_.resize(n);
  return *this;
}

CString& CString::TrimRight(char ch) {
  std::size_t n = s_.size();
  while (n > 0 && s_[n - 1] == ch) --n;
  s_.resize(n);
  return *this;
}

CString& CString::TrimRight(const char* chars) {
  // p + 1 keeps the last character outside the set; a null or empty set makes that the last byte,
  // so nothing is cut.
  auto p = s_.find_last_not_of(chars ? chars : "");
  s_.resize(p == std::string::npos ? 0 : p + 1);
  return *this;
}

int CString::Insert(int index, char ch) {
  index = std::clamp(index, 0, GetLength());
  s_.insert(static_cast<std::size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const char* text) {
  index = std::clamp(index, 0, GetLength());
  if (text) s_.insert(static_cast<std::size_t>(index), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  index = std::max(index, 0);
  if (index < GetLength() && count > 0) {
    // erase stops at the end of the text by itself, so count may be larger than the rest.
    s_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  }
  return GetLength();
}

int CString::Replace(char from, char to) {
  int n = 0;
  for (char& c : s_) {
    if (c == from) {
      c = to;
      ++n;
    }
  }
  return n;
}

int CString::Replace(const char* from, const char* to) {
  // An empty search text would be found at the same place for ever, as pos would not move.
  if (!from || !*from) return 0;
  std::string_view f(from);
  std::string_view t(to ? to : "");
  std::string out;
  int n = 0;
  std::size_t pos = 0;
  for (;;) {
    auto hit = s_.find(f, pos);
    if (hit == std::string::npos) break;
    out.append(s_, pos, hit - pos);
    out.append(t);
    // Goes on behind the hit in the old text, so what was put in is not searched again: replacing
    // "a" by "aa" ends.
    pos = hit + f.size();
    ++n;
  }
  // Without a hit the text is left alone; otherwise the part after the last hit still has to be
  // added.
  if (n) {
    out.append(s_, pos, std::string::npos);
    s_ = std::move(out);
  }
  return n;
}

int CString::Remove(char ch) {
  auto before = s_.size();
  s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
  return static_cast<int>(before - s_.size());
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// The result is complete before it replaces the text, so an argument may point into this string's
// own bytes.
void CString::FormatV(const char* format, va_list args) { s_ = platform::FormatTextV(format, args); }

void CString::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  s_ += platform::FormatTextV(format, args);
  va_end(args);
}

char* CString::GetBuffer() { return s_.data(); }

char* CString::GetBuffer(int minLength) {
  // Only ever grows the text, filling with zeros, and the longer length stays until ReleaseBuffer.
  // The pointer holds until the text next changes its storage.
  if (minLength > GetLength()) s_.resize(static_cast<std::size_t>(minLength));
  return s_.data();
}

char* CString::GetBufferSetLength(int length) {
  s_.resize(static_cast<std::size_t>(std::max(length, 0)));
  return s_.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // Cuts at the first zero: after GetBuffer(10) and writing "abc" with its zero the length is 3.
    // If none was written, the string's own closing zero ends the count.
    s_.resize(std::strlen(s_.c_str()));
  } else {
    // Takes the length as given, so zeros within it are kept; a length beyond the present one adds
    // zeros.
    s_.resize(static_cast<std::size_t>(newLength));
  }
}
