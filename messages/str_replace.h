#pragma once
// Texts rewritten by replacing texts and characters, singly or from two parallel lists. A case
// flag set compares exactly; clear ignores case. Replacements are made left to right and what
// was put in is never scanned again ("aaa" with "aa" by "b" gives "ba").
#include "platform/core/cstring.h"

class FDefinitionList;
class FStringList;
class FPointerList;
class CStringList;

// Every occurrence of the search text replaced; nothing happens when the replacement is empty
// and allowEmpty is clear, nor for an empty search text.
CString StrReplaceText(CString& text, const CString& search, const CString& replacement, bool caseSensitive,
                       bool allowEmpty);
// The same with one character; nothing happens for NUL.
CString StrReplaceTextByChar(CString& text, const CString& search, char c, bool caseSensitive);
// Every occurrence of the character replaced by the replacement (exact); an empty one removes it.
CString StrReplaceChar(CString& text, char c, const CString& replacement);
// Each search text replaced by the replacement at the same position of the other list, in list
// order. An empty search text, or lists of different lengths, are logic errors; what was
// replaced before stays.
CString StrReplace(CString& text, const FStringList* search, const FStringList* replacements, bool caseSensitive);
// Each word (up to a character of the separator set) replaced by field 1 of its definition when
// that is not empty. A run of one separator becomes one, and a separator at the end goes:
// "a,,b," with ',' gives "a,b".
CString StrSubstituteWords(CString& text, const FDefinitionList* definitions, const CString& separators,
                           bool caseSensitive);

// True when the list holds more than one element.
bool ListHasSeveral(const CStringList& list);
bool ListHasSeveral(const FPointerList& list);
