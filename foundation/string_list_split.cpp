// Splitting texts into string lists, and lists into new lists.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/quoted_piece.h"
#include "foundation/string_list.h"
#include "messages/str_edit.h"
#include "messages/str_numeric.h"
#include "messages/str_search.h"
#include "messages/str_units.h"

namespace {

bool IsBlank(char c) { return platform::IsAsciiSpace(static_cast<unsigned char>(c)); }

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// ASCII separators as a set of bytes: a reader splits every line, and one look-up a character
// is far cheaper than searching the separators for each.
class AsciiSet {
 public:
  explicit AsciiSet(std::string_view members) {
    for (char c : members) bits_[static_cast<unsigned char>(c) >> 6] |= std::uint64_t{1} << (static_cast<unsigned char>(c) & 63);
  }
  bool Contains(char c) const {
    const auto byte = static_cast<unsigned char>(c);
    return ((bits_[byte >> 6] >> (byte & 63)) & 1) != 0;
  }

 private:
  std::uint64_t bits_[4] = {};
};

// The first separator at or after from; the text's length when none. The set is that of the
// separators when they are all ASCII.
std::size_t FindSeparator(std::string_view text, std::size_t from, const CString& separators, const AsciiSet* ascii) {
  if (ascii) {
    while (from < text.size() && !ascii->Contains(text[from])) ++from;
    return from;
  }
  return from + static_cast<std::size_t>(StrFindFirstOf(CString(text.substr(from)), separators));
}

// With keepNumbers, a '.' inside a decimal number and a '/' between digits do not cut.
bool KeepsNumberWhole(std::string_view text, std::size_t at) {
  if (at == 0 || at + 1 >= text.size()) return false;
  const char before = text[at - 1];
  const char after = text[at + 1];
  if (text[at] == '.') return StrIsNumeric(CString(text.substr(at - 1, 3)), false);
  if (text[at] == '/') return platform::IsAsciiDigit(static_cast<unsigned char>(before)) &&
                              platform::IsAsciiDigit(static_cast<unsigned char>(after));
  return false;
}

std::string_view Trimmed(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsBlank(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

// The length of the separator at the index: one byte for an ASCII one.
std::size_t SeparatorLength(std::string_view text, std::size_t at) {
  if (static_cast<unsigned char>(text[at]) < 0x80) return 1;
  return static_cast<std::size_t>(str_units::Length(text, static_cast<int>(at)));
}

// The general splitter's walk: each part goes to take, as a text it may keep or leave. A part
// is handed as it stands in the text; only a quoted one, or one whose number is kept whole
// across a separator, is put together in a buffer, one for every part.
template <class Take>
void SplitParts(std::string_view source, const CString& separators, bool keepNumbers, bool trim, Take&& take) {
  const std::string_view text = trim ? Trimmed(source) : source;  // the right end stays trimmed from here on
  const AsciiSet asciiSet(separators.view());
  const AsciiSet* ascii = IsAscii(separators.view()) ? &asciiSet : nullptr;
  const bool quotesRead = separators.Find('"') < 0;
  auto isSeparatorAt = [&](std::size_t i) {
    return separators.view().find(str_units::At(text, static_cast<int>(i))) != std::string_view::npos;
  };
  auto skipBlanks = [&](std::size_t& at) {
    if (trim) {
      while (at < text.size() && IsBlank(text[at])) ++at;
    }
  };

  std::string part;
  std::size_t at = 0;
  while (at < text.size()) {
    if (quotesRead && text[at] == '"') {
      const std::string piece = TakeQuotedPiece(text, at, true);
      if (!piece.empty()) {
        part += piece;
        take(std::string_view(part));
        part.clear();
        if (at < text.size() && isSeparatorAt(at)) at += SeparatorLength(text, at);
        continue;  // the rest is not trimmed: a blank before a quote makes an ordinary field
      }
      // Two quotes in a row: what follows up to the separator is the (empty) field.
    }
    const std::size_t separator = FindSeparator(text, at, separators, ascii);
    if (keepNumbers && separator < text.size() && KeepsNumberWhole(text, separator)) {
      part.append(text, at, separator + 1 - at);
      at = separator + 1;
      skipBlanks(at);
      continue;
    }
    std::string_view whole = text.substr(at, separator - at);
    if (!part.empty()) {
      part.append(whole);
      whole = part;
    }
    take(trim ? Trimmed(whole) : whole);
    part.clear();
    at = separator < text.size() ? separator + SeparatorLength(text, separator) : text.size();
    skipBlanks(at);
  }
}

}  // namespace

void FStringList::SplitAtChars(const CString& source, const CString& separators, BOOL keepNumbers, BOOL trim) {
  SplitParts(source.view(), separators, keepNumbers, trim, [this](std::string_view part) { AddTail(CString(part)); });
}

void FStringList::ResplitAtChars(const CString& text, const CString& separators, BOOL keepNumbers, BOOL trim) {
#ifndef NDEBUG
  // An entry as the text would be overwritten while it is read.
  for (POSITION p = GetHeadPosition(); p;) assert(&GetNext(p) != &text);
#endif
  POSITION next = GetHeadPosition();
  SplitParts(text.view(), separators, keepNumbers, trim, [&](std::string_view part) {
    if (!next) {
      AddTail(CString(part));
      return;
    }
    CString& entry = GetNext(next);
    std::copy(part.begin(), part.end(), entry.GetBufferSetLength(static_cast<int>(part.size())));
  });
  while (next) {
    const POSITION here = next;
    GetNext(next);
    CStringList::RemoveAt(here);
  }
}

void FStringList::SplitAtCharsInto(std::vector<CString>& parts, const CString& text, const CString& separators,
                                   BOOL keepNumbers, BOOL trim) {
  parts.clear();
  SplitParts(text.view(), separators, keepNumbers, trim, [&parts](std::string_view part) { parts.emplace_back(part); });
}

FStringList FStringList::SplitAtChar(const CString& text, char separator, BOOL trim) {
  FStringList list;
  list.SplitAtChars(text, CString(separator), FALSE, trim);
  return list;
}

FStringList FStringList::SplitAt(const CString& text, const CString& separators, BOOL keepNumbers) {
  FStringList list;
  list.SplitAtChars(text, separators, keepNumbers, TRUE);
  return list;
}

FStringList FStringList::Between(const CString& text, const CString& opening, const CString& closing) {
  FStringList list;
  if (opening.IsEmpty() || closing.IsEmpty()) return list;
  for (int from = 0;;) {
    const int start = text.Find(opening, from);
    if (start < 0) break;
    const int close = text.Find(closing, start + opening.GetLength());
    if (close < 0) break;
    from = close + closing.GetLength();
    list.AddTail(text.Mid(start, from - start));
  }
  return list;
}

FStringList FStringList::SplitEach(char separator) const {
  FStringList parts;
  for (POSITION pos = GetHeadPosition(); pos;) parts.SplitAtChars(GetNext(pos), CString(separator), FALSE, TRUE);
  return parts;
}

FStringList FStringList::RemoveBetweenEach(char opening, char closing) const {
  FStringList result;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CString text = GetNext(pos);
    for (int start, end; StrFindBracketPair(text, opening, closing, start, end);) {
      text = text.Left(start) + text.Mid(end + 1);
    }
    result.AddTail(text);
  }
  return result;
}

FStringList FStringList::SplitIntoDigitRuns() const {
  FStringList runs;
  for (POSITION pos = GetHeadPosition(); pos;) runs.AddAll(StrSplitDigitRuns(GetNext(pos)));
  return runs;
}
