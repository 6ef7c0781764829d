#pragma once
// Title case of labels and names: each word of letters gets a capital first letter and the
// rest in lower case, except words of the keep list (as written) and the small words "a",
// "and", "the", "in", "on" ... when more text follows them. Words with digits or other
// characters and Roman numerals stay as they are; " _-/()[]" separate words.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FDefinitionList;
class FStringList;

// Letters followed by one '.' ("Dr.").
bool StrIsAbbreviation(const CString& text);
// Letters followed by an apostrophe and 's' or 'S' ("pilot's").
bool StrIsPossessive(const CString& text);

// The worker: a word of letters that has a replacement (field 1 of the definition keyed by the
// word, ignoring case) is replaced first; the replacement then keeps its capitals only when it
// is in the keep list. Either list may be null.
CString StrTitleCaseWords(const CString& text, const FStringList* keep, const FDefinitionList* replacements);
// Title case with a keep list (compared ignoring case; null for none) and no replacements.
CString StrTitleCaseKeeping(const CString& text, const FStringList* keep);
// The keep list as comma-separated words and the replacements as a definitions text
// («(gps,GPS),(ctr,CTR)»).
CString StrTitleCase(const CString& text, const CString& keepWords, const CString& replacements);
CString StrTitleCaseFromId(UINT stringId, const CString& keepWords, const CString& replacements);
// The two string-table texts joined with a blank.
CString StrTitleCaseFromIds(UINT firstId, UINT secondId, const CString& keepWords, const CString& replacements);
// The keep list of comma-separated words, to be built once where the words never change.
FStringList StrKeepList(const CString& keepWords);
// The same with the keep list given as comma-separated words.
CString StrTitleCaseKeepingText(const CString& text, const CString& keepWords);

// Title case by white-space words: each word capitalised (StrCapitaliseWord), the words joined
// by single blanks, and the first character made upper case, a leading small word included.
CString StrTitleCaseSentence(const CString& text);
