/*
 * Rewrites a text in place and returns it as well. The replacing functions build on
 * StrReplaceText, which moves finished pieces from the rest of the text into a result.
 * StrSubstituteWords works the same way, but cuts at separators and looks each word up.
 */
#include "messages/str_replace.h"

#include "foundation/definition_list.h"
#include "foundation/pointer_list.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "messages/str_take.h"
#include "messages/trace_text.h"

CString StrReplaceText(CString& text, const CString& search, const CString& replacement, bool caseSensitive,
                       bool allowEmpty) {
  if (search.IsEmpty() || (replacement.IsEmpty() && !allowEmpty)) return text;
  CString rest = text;
  CString result;
  for (;;) {
    // Leaves rest beginning with the next match, or empty when there is none.
    result += StrTakeBeforeText(rest, search, caseSensitive);
    if (rest.IsEmpty()) break;
    result += replacement;
    // The replacement sits in result, out of the search's reach. "aaa" with "aa" by "b": "b" is
    // added, rest is "a", and the next turn adds it for "ba".
    rest = rest.Mid(search.GetLength());
  }
  text = result;
  return text;
}

CString StrReplaceTextByChar(CString& text, const CString& search, char c, bool caseSensitive) {
  if (c == '\0') return text;
  return StrReplaceText(text, search, StrFromChar(c), caseSensitive, false);
}

CString StrReplaceChar(CString& text, char c, const CString& replacement) {
  return StrReplaceText(text, StrFromChar(c), replacement, true, true);
}

CString StrReplace(CString& text, const FStringList* search, const FStringList* replacements, bool caseSensitive) {
  if (!search || !replacements || search->IsEmpty() || replacements->IsEmpty()) return text;
  // Captures by reference, so a report shows the text with the replacements made so far.
  auto report = [&](const char* site) {
    ReportLogic(site, StrJoin(StrTraceText(text), StrDescribeStringListOrNull(search),
                              StrDescribeStringListOrNull(replacements)));
  };
  POSITION s = search->GetHeadPosition();
  POSITION r = replacements->GetHeadPosition();
  while (s && r) {
    const CString& from = search->GetNext(s);
    const CString& to = replacements->GetNext(r);
    if (from.IsEmpty()) {
      report("Str:Rep2:E001");
      return text;
    }
    // Each pair works on the outcome of the pairs before it, so a later search text can match an
    // earlier replacement.
    StrReplaceText(text, from, to, caseSensitive, true);
  }
  // The loop ends when either list runs out, so at most one of these reports is made.
  if (s) report("Str:Rep2:E002A");
  if (r) report("Str:Rep2:E002B");
  return text;
}

CString StrSubstituteWords(CString& text, const FDefinitionList* definitions, const CString& separators,
                           bool caseSensitive) {
  CString rest = text;
  CString result;
  while (!rest.IsEmpty()) {
    const int cut = StrFindFirstOf(rest, separators);
    const CString word = StrLeft(rest, cut);
    const CString replacement = definitions ? definitions->FindNestedEntryByKey(word, 1, caseSensitive) : CString();
    // Without definitions the words stay, but separators are still collapsed.
    result += replacement.IsEmpty() ? word : replacement;
    const CString separator = StrMid(rest, cut, 1);
    rest = StrMidFrom(rest, cut + separator.GetLength());
    // For "a,,b," the second comma finds result ending in one already, and the last finds rest
    // empty, so "a,b" remains.
    if (!rest.IsEmpty() && !separator.IsEmpty() && !StrEndsWith(result, separator, true)) result += separator;
  }
  text = result;
  return text;
}

bool ListHasSeveral(const CStringList& list) { return list.GetCount() > 1; }

bool ListHasSeveral(const FPointerList& list) { return list.GetCount() > 1; }
