/*
 * Makes, joins and encloses texts. Most joining ends in StrAppendWord or StrAppendSeparated, which
 * look at the characters on both sides of the seam before adding anything; the variants taking an
 * id first load the text with StrLoad and then do the same. Enclosing goes through Enclose, and
 * marked lines are built by StrPrefixedLine.
 */
#include "messages/str_build.h"

#include <array>
#include <cstring>
#include <string>

#include "foundation/last_made.h"
#include "foundation/point.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "platform/core/clock.h"
#include "platform/core/text_format.h"

namespace {

CString LocalTimeText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // Each part is padded to two digits, as in 09:05:07, so the times line up.
  return CString(platform::FormatText("%.2u:%.2u:%.2u", now.wHour, now.wMinute, now.wSecond));
}

// The framework's formatting of a string resource: every "%1" and "%2" of the template is
// replaced in one pass, so a value holding "%2" is never filled again.
CString FillTemplate(const CString& pattern, const CString& text1, const CString& text2) {
  std::string out;
  std::string_view p = pattern.view();
  for (std::size_t i = 0; i < p.size(); ++i) {
    // A '%' at the very end or before any other character is copied as it stands, and "%10" is
    // read as "%1" followed by a 0.
    if (p[i] == '%' && i + 1 < p.size() && (p[i + 1] == '1' || p[i + 1] == '2')) {
      out.append(p[i + 1] == '1' ? text1.view() : text2.view());
      ++i;
    } else {
      out += p[i];
    }
  }
  return CString(std::move(out));
}

CString Enclose(const CString& text, const CString& open, const CString& close, bool emptyStaysEmpty) {
  if (text.IsEmpty() && emptyStaysEmpty) return CString();
  return open + text + close;
}

}  // namespace

CString StrAssign(CString& target, const CString& source) {
  // Assigning a string to itself is skipped.
  if (&target != &source) target = source;
  return target;
}

CString StrAssignText(CString& target, const char* text) {
  // A null text empties the target.
  target = CString(text ? text : "");
  return target;
}

CString& StrAppend(CString& target, const CString& part) {
  target += part;
  return target;
}

CString& StrAppendChar(CString& target, char c) {
  target += c;
  return target;
}

CString& StrAppendWithBlank(CString& target, const CString& part) {
  target += part;
  target += ' ';
  return target;
}

CString& StrAppendLine(CString& target, const CString& part) {
  target += part;
  target += "\r\n";
  return target;
}

CString StrKeyValue(CString& target, const CString& key, const CString& value) {
  // The target's former text is replaced, not extended.
  target = key + "=" + value;
  return target;
}

CString StrKeyValue(const CString& key, const CString& value) { return key + "=" + value; }

CString& StrAppendParagraph(CString& target, const CString& text) {
  target += "\r\n";
  target += text;
  target += "\r\n";
  return target;
}

CString StrFromChar(char c) { return CString(c, 1); }

// A count of zero or less gives an empty text, so a negative length never reaches the constructor.
CString StrRepeatChar(char c, int n) { return n > 0 ? CString(c, n) : CString(); }

CString StrRepeat(const CString& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out.append(text.view());
  return CString(std::move(out));
}

CString StrFromSize(const FPoint& size) { return size.ToTextOrNull(TRUE); }

CString StrFromBuffer(const void* bytes, int n) {
  if (!bytes || n <= 0) return CString();
  const char* p = static_cast<const char*>(bytes);
  // The search is bounded by n, so the bytes need no terminating NUL: {'A','B',0,'C'} with n = 4
  // gives "AB", and three bytes without a NUL give all three.
  const void* nul = std::memchr(p, '\0', static_cast<std::size_t>(n));
  int length = nul ? static_cast<int>(static_cast<const char*>(nul) - p) : n;
  return CString(p, length);
}

CString StrFromRange(const char* begin, const char* end) {
  if (!begin || !end || begin >= end) return CString();
  // Because this goes through StrFromBuffer, a NUL inside the range ends the text early too.
  return StrFromBuffer(begin, static_cast<int>(end - begin));
}

CString StrFromTextTrimmed(const char* text) { return StrTrimmed(CString(text ? text : "")); }

CString StrFromBytesPrintable(const void* bytes, int n, char replacement) {
  if (!bytes) return CString();
  const auto* p = static_cast<const unsigned char*>(bytes);
  std::string out;
  // Unlike StrFromBuffer, a NUL does not end the text: it is replaced like any byte outside 32 to
  // 126, so the result has exactly n characters when n is positive. The bytes 65, 0, 10, 200, 66
  // with '.' give "A...B".
  for (int i = 0; i < n; ++i) out += (p[i] >= 32 && p[i] <= 126) ? static_cast<char>(p[i]) : replacement;
  return CString(std::move(out));
}

CString StrLoad(UINT stringId) {
  CString text;
  // Id 0 stands for "no text" and is not looked up, which lets callers such as StrJoinIds pass 0
  // for a part they do not want.
  if (stringId != 0) text.LoadString(stringId);
  return text;
}

CString StrLoadUpper(UINT stringId) { return StrUpper(StrLoad(stringId)); }

// The second value is the text "%2" itself, so a "%2" in the template comes out unchanged.
CString StrFormatId1(UINT stringId, const CString& text1) { return FillTemplate(StrLoad(stringId), text1, "%2"); }

CString StrFormatId2(UINT stringId, const CString& text1, const CString& text2) {
  return FillTemplate(StrLoad(stringId), text1, text2);
}

CString& StrAppendWord(CString& target, const CString& part) {
  if (part.IsEmpty()) return target;
  // The first part is taken whole, with any leading blank it has: "" and " x" give " x".
  if (target.IsEmpty()) {
    target = part;
    return target;
  }
  // A blank is added only when neither side has one. Blanks already there are kept, so "a " and "
  // x" still have two between them.
  if (!StrEndsWithSpace(target) && !StrStartsWithSpace(part)) target += ' ';
  target += part;
  return target;
}

CString& StrAppendWordFromId(CString& target, UINT stringId) { return StrAppendWord(target, StrLoad(stringId)); }

CString& StrAppendSeparated(CString& target, const CString& part, char separator) {
  if (part.IsEmpty()) return target;
  if (target.IsEmpty()) {
    target = part;
    return target;
  }
  // A separator on either side suppresses the added one, but none is removed: "a," and ",b" give
  // "a,,b".
  if (separator != kStrNoSeparator && !StrEndsWithChar(target, separator) && !StrStartsWithChar(part, separator)) {
    target += separator;
  }
  target += part;
  return target;
}

CString& StrAppendSeparatedFromId(CString& target, UINT stringId, char separator) {
  return StrAppendSeparated(target, StrLoad(stringId), separator);
}

CString& StrAppendJoined(CString& target, const CString& part, const CString& separator) {
  if (part.IsEmpty()) return target;
  if (target.IsEmpty()) {
    target = part;
    return target;
  }
  // The separator may be several characters long and is put in without looking at either side,
  // unlike in StrAppendSeparated.
  target += separator;
  target += part;
  return target;
}

CString& StrAppendJoinedFromId(CString& target, UINT stringId, const CString& separator) {
  return StrAppendJoined(target, StrLoad(stringId), separator);
}

CString StrPrependSeparated(CString& target, const CString& part, char separator) {
  if (part.IsEmpty()) return target;
  if (target.IsEmpty()) {
    target = part;
    return target;
  }
  // The new front is built apart from the target, which is still needed for the check and the
  // final join. With a backslash, "b" and the part "a" become "a\b".
  CString joined = part;
  if (separator != kStrNoSeparator && !StrStartsWithChar(target, separator) && !StrEndsWithChar(part, separator)) {
    joined += separator;
  }
  target = joined + target;
  return target;
}

CString StrAppendNumber(CString& target, int number) {
  // The integer picture prints every 32-bit value as its plain decimal text.
  return StrAppendWord(target, CString(platform::FormatText("%d", number)));
}

CString StrConcatWord(const CString& first, const CString& second) {
  // Works on a copy, so both arguments keep their texts.
  CString result(first);
  return StrAppendWord(result, second);
}

CString StrConcatSeparated(const CString& first, const CString& second, char separator) {
  if (second.IsEmpty()) return first;
  if (first.IsEmpty()) return second;
  // Here the byte 255 is a separator like any other.
  if (StrEndsWithChar(first, separator) || StrStartsWithChar(second, separator)) return first + second;
  return first + separator + second;
}

CString StrJoin(const CString& t1, const CString& t2, const CString& t3, const CString& t4, const CString& t5,
                const CString& t6, const CString& t7, const CString& t8) {
  CString result(t1);
  // Empty parts leave no gap: "a", "", "b ", "c" gives "a b c", since the blank after b already
  // serves as the separator.
  for (const CString* part : {&t2, &t3, &t4, &t5, &t6, &t7, &t8}) StrAppendWord(result, *part);
  return result;
}

CString StrJoinIds(UINT id1, UINT id2, UINT id3) {
  // An id's text never changes while the program runs, so the last join is kept per thread: the
  // same few are asked for again and again (every flight's task names its drawing so).
  thread_local FLastMade<std::array<UINT, 3>, CString> joined;
  // The key is the three ids in order, so the same ids in another order are a different join. Only
  // one join is kept, and asking for other ids replaces it.
  return joined.Get({id1, id2, id3}, [&] { return StrJoin(StrLoad(id1), StrLoad(id2), StrLoad(id3)); });
}

CString StrJoinInts(int a, int b) {
  return StrJoin(CString(platform::FormatText("%d", a)), CString(platform::FormatText("%d", b)));
}

CString StrParenthesised(const CString& text, bool emptyStaysEmpty) { return Enclose(text, "(", ")", emptyStaysEmpty); }
CString StrBracketed(const CString& text, bool emptyStaysEmpty) { return Enclose(text, "[", "]", emptyStaysEmpty); }
CString StrQuoted(const CString& text, bool emptyStaysEmpty) { return Enclose(text, "'", "'", emptyStaysEmpty); }
CString StrDoubleQuoted(const CString& text, bool emptyStaysEmpty) { return Enclose(text, "\"", "\"", emptyStaysEmpty); }

CString StrEnclosed(const CString& text, const CString& wrap, bool emptyStaysEmpty) {
  return Enclose(text, wrap, wrap, emptyStaysEmpty);
}

CString StrInParentheses(const CString& text) { return Enclose(text, "(", ")", false); }
CString StrInBrackets(const CString& text) { return Enclose(text, "[", "]", false); }
CString StrInDoubleQuotes(const CString& text) { return Enclose(text, "\"", "\"", false); }

CString StrAngleBracket(const CString& text, const CString& prefix) {
  CString result("<");
  // The blank belongs to the prefix: "x" gives "<x>" without one and "<p x>" with "p". Empty text
  // still gives "<>".
  if (!prefix.IsEmpty()) result += prefix + " ";
  return result + text + ">";
}

CString StrMarkedLine(const CString& text, char mark, bool withTime) {
  return StrPrefixedLine(text, StrRepeatChar(mark, 4), withTime);
}

CString StrPrefixedLine(const CString& text, const CString& prefix, bool withTime) {
  // The two blanks after the prefix also serve as the word gap when no time is wanted, so
  // StrAppendWord adds nothing: "----  x". With the time, the line ends in a digit and one blank
  // is added: "////  14:03:59 Saving file".
  CString line = prefix + "  ";
  if (withTime) line += LocalTimeText();
  return StrAppendWord(line, text);
}
