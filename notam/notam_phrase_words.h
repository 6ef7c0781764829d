#pragma once
// The airspace's phrase word lists as item-E parsers read them, and word searches by index.
#include "foundation/string_list.h"

// Indexes of FAirspace::GetPhraseWords.
constexpr int kThenceWords = 0;
constexpr int kArcWords = 1;
constexpr int kCentreWords = 2;
constexpr int kRouteWords = 3;
constexpr int kWidthWords = 4;
constexpr int kReferenceWords = 5;

// From the position, past the words that begin with a word of the list (case ignored), but
// never past the last word.
int SkipPhraseWords(const FStringList& words, int position, const FStringList& list);
// The first word at or after the position equal to the word (case ignored); -1 when none.
int FindWord(const FStringList& words, int position, const CString& word);
// The first word at or after the position equal to a word of the list (case ignored); -1.
int FindListWord(const FStringList& words, int position, const FStringList& list);
BOOL StartsWithNoCase(const CString& text, const char* prefix);
BOOL BeginsWithListWord(const CString& word, const FStringList& list);
