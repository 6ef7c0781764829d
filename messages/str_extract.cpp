/*
 * Takes pieces out of texts by delimiter or position and replaces ranges in them. The searches
 * yield byte offsets, which StrLeft, StrMid and StrMidFrom turn into cuts that respect UTF-8. The
 * functions that change a text assign it last or recompute from it, because offsets found earlier
 * hold only for the old text.
 */
#include "messages/str_extract.h"

#include <cstddef>
#include <string_view>

#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "messages/str_edit.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "messages/str_units.h"

CString StrFindSubstring(const CString& text, char open, char close, int start, int& openPosition,
                         int& closePosition) {
  // Nesting cannot be counted when both delimiters are the same. This return comes before either
  // position is set.
  if (open == close) {
    ReportLogic("Str:FndSub1:E001", CString());
    return CString();
  }
  openPosition = start < 1 ? StrFindChar(text, open) : StrFindCharAfter(text, open, start);
  closePosition = -1;
  if (openPosition < 0) return CString();
  // A byte scan from just past the opening bracket: the brackets are single bytes, which never
  // occur inside a multi-byte character. (Searching "after" a position treats 0 as the start,
  // so a bracket at 0 was found again and again.)
  const std::string_view t = text.view();
  // Counts the groups still open. In "f(a(b)c)d" it starts at 1 after position 1, rises to 2 at 3,
  // falls to 1 at 5 and reaches 0 at 7, the matching bracket.
  int depth = 1;
  for (int i = openPosition + 1; i < static_cast<int>(t.size()); ++i) {
    if (t[static_cast<std::size_t>(i)] == open) {
      ++depth;
    } else if (t[static_cast<std::size_t>(i)] == close && --depth == 0) {
      closePosition = i;
      return StrMid(text, openPosition + 1, closePosition - openPosition - 1);
    }
  }
  return CString();
}

CString StrExtractBracketed(CString& text, char open, char close) {
  int start = -1;
  int end = -1;
  if (!StrFindBracketPair(text, open, close, start, end)) return CString();
  // The inner text is copied before text is rebuilt, as start and end refer to the old text.
  CString inner = StrMid(text, start + 1, end - start - 1);
  text = text.Left(start) + text.Mid(end + 1);
  return inner;
}

CString StrRemoveBracketed(CString& text, char open, char close) {
  // Each pass that gives a non-empty inner text also shortens the text, so the loop ends. An empty
  // group is removed by the pass that stops it.
  while (!StrExtractBracketed(text, open, close).IsEmpty()) {
  }
  return text;
}

CString StrBeforeChar(const CString& text, char c) { return StrUpToChar(text, c); }

CString StrBeforeText(const CString& text, const CString& part, bool caseSensitive) {
  const int at = StrFind(text, part, caseSensitive);
  return at < 0 ? CString() : StrLeft(text, at);
}

CString StrRight(const CString& text, int n) {
  if (n < 1) return CString();
  if (n >= text.GetLength()) return text;
  // Moving the cut back can give more than n bytes: the last 5 of the 7 bytes of "Z\xC3\xBCrich"
  // start inside a character, so 6 are returned.
  return StrMidFrom(text, str_units::CutPoint(text.view(), text.GetLength() - n));
}

int StrMidAsInt(const CString& text, int position, int n) { return PDecimal::FromText(StrMid(text, position, n)).ToInt(); }

int StrReplaceRange(CString& text, int start, int end, const CString& newText, bool growth) {
  const int oldLength = text.GetLength();
  CString result = StrLeft(text, start) + newText;
  // Measured before the rest of the text is added, so it is the last byte of the new text: "a" +
  // "XYZ" gives 4 - 1 = 3. With nothing there it would be -1 and becomes 0.
  int last = result.GetLength() - 1;
  if (last < 1) last = 0;
  if (newText.GetLength() > 0) last = str_units::CutPoint(result.view(), last);
  result += StrMidFrom(text, end + 1);
  // This only cuts; a replacement shorter than its range still leaves the text shorter.
  if (!growth) result = StrLeft(result, oldLength);
  text = result;
  // The cut above can remove the end of the new text, so the position is fitted to the final text.
  return StrClampPosition(text, last);
}

int StrOverwriteAt(CString& text, int position, const CString& newText, bool growth) {
  // The end of the range is inclusive, hence count - 1 below: "XY" at 2 covers positions 2 and 3.
  const int count = newText.IsEmpty() ? 1 : newText.GetLength();
  return StrReplaceRange(text, position, position + count - 1, newText, growth);
}

CString StrRemovePrefix(CString& text, const CString& prefix, bool caseSensitive) {
  if (StrStartsWith(text, prefix, caseSensitive, CString())) text = text.Mid(prefix.GetLength());
  return StrTrim(text);
}

CString StrRemoveSuffix(CString& text, const CString& suffix, bool caseSensitive) {
  if (StrEndsWith(text, suffix, caseSensitive)) text = text.Left(text.GetLength() - suffix.GetLength());
  return StrTrim(text);
}
