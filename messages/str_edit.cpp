/*
 * Cuts, overwrites, trims and filters texts by byte offset while keeping UTF-8 characters whole.
 * Cuts by position go through Slice, which moves both ends back to a character start; Filter
 * judges whole characters, and the two overlay functions count characters instead of bytes.
 * Functions that work through a view of their own argument finish building the result before they
 * assign it, because the assignment can invalidate the view.
 */
#include "messages/str_edit.h"

#include <algorithm>
#include <string>

#include "messages/str_search.h"
#include "messages/str_units.h"
#include "platform/core/text_format.h"

namespace {

// Both ends are moved back by the same rule, so two cuts at one position neither lose nor repeat a
// character: "a\xC3\xA9z" cut at 2 gives "a" and "\xC3\xA9z". Ends that meet or cross give an
// empty text, so callers need not test for that.
CString Slice(const CString& text, int from, int to) {
  std::string_view t = text.view();
  from = str_units::CutPoint(t, from);
  to = str_units::CutPoint(t, to);
  if (to <= from) return CString();
  return CString(t.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

// Replaces the character that starts at start by c.
void ReplaceUnit(CString& text, int start, char c) {
  std::string s = text.str();
  // The whole sequence gives way to one byte, so the text gets shorter when a multi-byte character
  // is replaced.
  s.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(str_units::Length(s, start)), 1, c);
  text = CString(std::move(s));
}

// Builds a new text from the units that keep accepts. Stepping by the length of each unit means a
// multi-byte character is kept or dropped as one piece.
template <class Keep>
CString Filter(const CString& text, Keep keep) {
  std::string_view t = text.view();
  std::string out;
  for (int i = 0; i < static_cast<int>(t.size()); i += str_units::Length(t, i)) {
    std::string_view unit = str_units::At(t, i);
    if (keep(unit)) out.append(unit);
  }
  return CString(std::move(out));
}

}  // namespace

CString StrLeft(const CString& text, int n) {
  if (n < 1) return CString();
  if (n >= text.GetLength()) return text;
  return Slice(text, 0, n);
}

CString StrMidFrom(const CString& text, int position) {
  if (position < 0) position = 0;
  if (position >= text.GetLength()) return CString();
  return Slice(text, position, text.GetLength());
}

CString StrMid(const CString& text, int start, int count) {
  // The sums are done in 64 bits, so a very large count meaning "to the end" cannot overflow when
  // start is added.
  long long first = start;
  long long n = count;
  if (first < 0) {
    // The part of the range before the text uses up count: start -2 with count 4 leaves the two
    // characters from 0, and start -5 with count 3 leaves nothing.
    n += first;
    first = 0;
  }
  long long length = text.GetLength();
  if (n <= 0 || first >= length) return CString();
  long long last = std::min(first + n, length);
  return Slice(text, static_cast<int>(first), static_cast<int>(last));
}

CString StrUpToChar(const CString& text, char c, bool fromEnd) {
  int p = StrFindChar(text, c, fromEnd);
  // Without the character the whole text comes back, while StrAfterChar gives an empty one: the
  // text counts as lying entirely before the missing delimiter.
  return p == -1 ? text : Slice(text, 0, p);
}

CString StrAfterChar(const CString& text, char c, bool fromEnd) {
  int p = StrFindChar(text, c, fromEnd);
  return p == -1 ? CString() : Slice(text, p + 1, text.GetLength());
}

CString StrAfterSubstring(const CString& text, const CString& part, bool caseSensitive) {
  int p = StrFind(text, part, caseSensitive);
  return p == -1 ? CString() : Slice(text, p + part.GetLength(), text.GetLength());
}

char StrTakeFirstChar(CString& text) {
  if (text.IsEmpty()) return '\0';
  // The byte is copied out before text is assigned, since the view does not outlive that. For a
  // multi-byte character it is only the lead byte, although the whole character is removed.
  char c = text.view()[0];
  text = Slice(text, str_units::Length(text.view(), 0), text.GetLength());
  return c;
}

char StrTakeLastChar(CString& text) {
  if (text.IsEmpty()) return '\0';
  int start = str_units::LastStart(text.view());
  char c = text.view()[static_cast<std::size_t>(start)];
  text = Slice(text, 0, start);
  return c;
}

CString StrSetCharAt(CString& text, int position, char c) {
  // A position inside a multi-byte character is moved back to its start, so the character is
  // replaced whole. A position outside the text changes nothing.
  if (position >= 0 && position < text.GetLength()) ReplaceUnit(text, str_units::CutPoint(text.view(), position), c);
  return text;
}

CString StrSetLastChar(CString& text, char c) {
  if (text.IsEmpty()) {
    text = CString(c);
  } else {
    ReplaceUnit(text, str_units::LastStart(text.view()), c);
  }
  return text;
}

// Overwrites the last k characters of text with the first k of source, k being the smaller
// character count. "0000" with "98" gives "0098", but "0000" with "12345" gives "1234";
// StrOverlayEnd would keep the end of the source, "2345".
CString StrOverlayRight(CString& text, const CString& source) {
  int textUnits = platform::Utf8CharCount(text.view());
  int k = std::min(textUnits, platform::Utf8CharCount(source.view()));
  if (k > 0) {
    std::string out(text.view().substr(0, static_cast<std::size_t>(str_units::Offset(text.view(), textUnits - k))));
    out.append(source.view().substr(0, static_cast<std::size_t>(str_units::Offset(source.view(), k))));
    text = CString(std::move(out));
  }
  return text;
}

CString StrTrimLeftSpace(CString& text) { return text.TrimLeft(); }
CString StrTrimRightSpace(CString& text) { return text.TrimRight(); }

CString StrOverlayEnd(const CString& text, const CString& tail) {
  const int textUnits = platform::Utf8CharCount(text.view());
  const int tailUnits = platform::Utf8CharCount(tail.view());
  const int n = std::min(textUnits, tailUnits);
  // The text keeps what the tail does not cover. A tail longer than the text would make the
  // difference negative, hence the floor of 0: "AB" and "12345" keep nothing of the text and take
  // the tail from character 5 - 2 = 3.
  std::string out(text.view().substr(0, static_cast<std::size_t>(str_units::Offset(text.view(), std::max(0, textUnits - tailUnits)))));
  out.append(tail.view().substr(static_cast<std::size_t>(str_units::Offset(tail.view(), tailUnits - n))));
  return CString(std::move(out));
}

// The number takes as many characters as it prints, sign included, so "Wp00" and -5 give "Wp-5". A
// name shorter than the number keeps only its last digits.
CString StrNumberedName(const CString& name, int number) {
  return StrOverlayEnd(name, CString(platform::FormatText("%d", number)));
}

CString StrTrim(CString& text) {
  text.TrimLeft();
  return text.TrimRight();
}

CString StrTrimmed(const CString& text) {
  CString copy(text);
  return StrTrim(copy);
}

CString StrTrimmedAscii(const CString& text) { return StrTrimmed(text); }

// The result points into the caller's characters and is valid only as long as they are. The empty
// tests come first, because front and back need at least one character.
std::string_view StrTrimmedView(std::string_view text) {
  while (!text.empty() && platform::IsAsciiSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && platform::IsAsciiSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

CString StrTrimmedRight(const CString& text) {
  CString copy(text);
  return copy.TrimRight();
}

// Removes leading c characters while more than keep bytes remain. With keep 1 "000" stops at "0",
// so a number of zeros does not vanish; a negative keep counts as 0. The size test also stops the
// scan at the end of the text.
CString StrTrimLeftChar(CString& text, char c, int keep) {
  int from = 0;
  std::string_view t = text.view();
  while (t.size() - static_cast<std::size_t>(from) > static_cast<std::size_t>(std::max(keep, 0)) &&
         str_units::IsChar(str_units::At(t, from), c)) {
    ++from;
  }
  if (from > 0) text = Slice(text, from, text.GetLength());
  return text;
}

CString StrTrimChars(CString& text, const CString& set) {
  std::string_view t = text.view();
  int from = 0;
  while (from < static_cast<int>(t.size()) && StrContains(set, CString(str_units::At(t, from)), true)) {
    from += str_units::Length(t, from);
  }
  int to = static_cast<int>(t.size());
  // The scan from the right stops at from, so a text made up only of set characters ends with both
  // positions equal and becomes empty. Each step finds the start of the last character first, so
  // that a multi-byte one is looked up whole.
  while (to > from) {
    int start = platform::Utf8CharStart(t, to - 1);
    if (!StrContains(set, CString(t.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(to - start))), true)) break;
    to = start;
  }
  text = Slice(text, from, to);
  return text;
}

namespace {

// Removes a leading open and, independently, a trailing close character.
CString StripPair(const CString& text, char open, char close) {
  // Each side loses at most one character and neither depends on the other: "(a b" gives "a b" and
  // "((x))" gives "(x)". The closing test looks at what is left after the opening character has
  // gone.
  CString out(text);
  if (StrStartsWithChar(out, open)) StrTakeFirstChar(out);
  if (StrEndsWithChar(out, close)) StrTakeLastChar(out);
  return out;
}

// Removes both only when both are there, then trims.
CString StripEnclosing(CString& text, char open, char close) {
  if (StrStartsWithChar(text, open) && StrEndsWithChar(text, close)) {
    // When open and close are the same, a single character passes both tests; it then counts as
    // the whole enclosure and leaves an empty text.
    text = text.GetLength() < 2 ? CString() : Slice(text, 1, text.GetLength() - 1);
    StrTrim(text);
  }
  return text;
}

}  // namespace

CString StrWithoutParentheses(const CString& text) { return StripPair(text, '(', ')'); }

CString StrStripParentheses(CString& text, bool trim) {
  text = StripPair(text, '(', ')');
  if (trim) StrTrim(text);
  return text;
}

CString StrStripBrackets(CString& text) {
  // The brackets go before the trim, so they must be the outermost characters: " [x] " only loses
  // its blanks and gives "[x]".
  text = StripPair(text, '[', ']');
  return StrTrim(text);
}

CString StrStripQuotes(CString& text) { return StripEnclosing(text, '"', '"'); }
CString StrStripAngleBrackets(CString& text) { return StripEnclosing(text, '<', '>'); }

CString StrAlphanumericOnly(const CString& text) {
  std::string out;
  for (char c : text.view()) {
    // Going byte by byte cannot leave half a sequence here, as the bytes of a multi-byte character
    // are not ASCII and are all dropped.
    if (platform::IsAsciiAlnum(static_cast<unsigned char>(c))) out += c;
  }
  return CString(std::move(out));
}

CString StrKeepChars(const CString& source, const CString& set, bool caseSensitive) {
  return Filter(source, [&](std::string_view unit) { return StrContains(set, CString(unit), caseSensitive); });
}

CString StrRemoveChars(const CString& source, const CString& set, bool caseSensitive) {
  return Filter(source, [&](std::string_view unit) { return !StrContains(set, CString(unit), caseSensitive); });
}

CString StrRemoveChar(CString& text, char c) {
  text = Filter(text, [c](std::string_view unit) { return !str_units::IsChar(unit, c); });
  return text;
}

CString StrMoveCharToEnd(CString& text, char c) {
  // All occurrences go and exactly one is added, so "12H30H" gives "1230H", and a text without the
  // character gains it.
  StrRemoveChar(text, c);
  text += c;
  return text;
}

CString StrUpper(const CString& text) { return CString(platform::ToUpperText(text.view())); }
CString StrLower(const CString& text) { return CString(platform::ToLowerText(text.view())); }

CString StrCapitaliseWord(const CString& word) {
  if (word.IsEmpty()) return CString();
  CString lower = StrLower(word);
  // A substring search on purpose: every part of this text stays lower case ("an", "he").
  if (StrFind("a,and,the,in,on,upon,at,le,la,les,d',de,du,des,sur,et", lower, true) != -1) return lower;
  std::string out = lower.str();
  // Only an ASCII first letter is raised; the rest is already lower case, so "LONDON" gives
  // "London". The empty test above guarantees that out[0] exists.
  out[0] = platform::AsciiToUpper(out[0]);
  return CString(std::move(out));
}
