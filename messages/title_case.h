#pragma once
// Title case of labels and names: each word of letters gets a capital first letter and the
// rest in lower case, except words of the keep list (as written) and the small words "a",
// "and", "the", "in", "on" ... when more text follows them. Words with digits or other
// characters and Roman numerals stay as they are; " _-/()[]" separate words.
#include "platform/core/cstring.h"

class FStringList;

// Letters followed by one '.' ("Dr.").
bool StrIsAbbreviation(const CString& text);
// Letters followed by an apostrophe and 's' or 'S' ("pilot's").
bool StrIsPossessive(const CString& text);

// Title case with a keep list (compared ignoring case; null for none) and no replacements.
CString StrTitleCaseKeeping(const CString& text, const FStringList* keep);
// The same with the keep list given as comma-separated words.
CString StrTitleCaseKeepingText(const CString& text, const CString& keepWords);

// Title case by white-space words: each word capitalised (StrCapitaliseWord), the words joined
// by single blanks, and the first character made upper case, a leading small word included.
CString StrTitleCaseSentence(const CString& text);
