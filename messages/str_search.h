#pragma once
// The Str functions that only read a text: lengths and stored sizes, single characters,
// character classes and sets, searches and comparisons with a case flag.
//
// Positions are byte offsets from 0; -1 is "not found". A UTF-8 sequence is one character:
// searches never match inside one and case folding covers ASCII and the Latin-1 letters.
// Character classes are ASCII only. A case flag set compares exactly; clear ignores case.
#include "platform/core/cstring.h"

class FStringList;
class FItemList;
class FItem;

// Length and sizes.
int StrLength(const CString& text);
bool StrIsEmpty(const CString& text);
bool StrIsSingleChar(const CString& text);
int StrResolveLength(const CString& text, int count);  // count, or the length for -1
int StrPaddedLength(const CString& text);               // length + 1 up to a multiple of 4
int StrGetBufLen(const CString& text);                  // bytes the text takes in a block buffer
int StrLastIndex(const CString& text);
int StrClampPosition(const CString& text, int position);
// Zero-fills size bytes and copies as much of the text as fits without splitting a character;
// true when the whole text fitted.
bool StrCopyToBuffer(const CString& text, char* buffer, int size);

// Single characters; StrCharAt gives '#' outside the text.
char StrCharAt(const CString& text, int position);
char StrFirstChar(const CString& text);
char StrLastChar(const CString& text);
bool StrStartsWithChar(const CString& text, char c);
bool StrEndsWithChar(const CString& text, char c);
bool StrCharAtEquals(const CString& text, int position, char c);
bool StrFirstIsAlpha(const CString& text);
bool StrFirstIsDigit(const CString& text);
bool StrFirstIsAlnum(const CString& text);
bool StrLastIsAlpha(const CString& text);
bool StrLastIsDigit(const CString& text);
bool StrStartsWithSpace(const CString& text);
bool StrEndsWithSpace(const CString& text);
bool StrIsSingleLetter(const CString& text);
bool StrIsDigitAt(const CString& text, int position);
bool StrIsAlnumAt(const CString& text, int position);
bool StrFirstIsOneOf(const CString& text, const CString& set);
bool StrLastIsOneOf(const CString& text, const CString& set);
bool StrCharAtIsOneOf(const CString& text, int position, const CString& set);
bool StrHasParentheses(const CString& text);
bool StrHasBrackets(const CString& text);

// Character sets.
int StrFindFirstOf(const CString& text, const CString& set);  // the length when none
bool StrContainsAnyOf(const CString& text, const CString& set);
bool StrConsistsOf(const CString& text, const CString& set);
bool StrIsLetters(const CString& text);
bool StrIsDigits(const CString& text);
bool StrIsAlphanumeric(const CString& text);
bool StrIsWhiteSpace(const CString& text);
bool StrIsUpperCase(const CString& text);
bool StrIsRomanNumeral(const CString& text);

// Search.
int StrFindChar(const CString& text, char c, bool fromEnd = false);
bool StrContainsChar(const CString& text, char c);
int StrFindCharAfter(const CString& text, char c, int after);
int StrPointPosition(const CString& text);
int StrDecimalPlaces(const CString& text);
int StrFind(const CString& text, const CString& part, bool caseSensitive);
bool StrContains(const CString& text, const CString& part, bool caseSensitive);
int StrCountChar(const CString& text, char c);
// The smallest position at which any string of the list occurs (the length when none);
// index gets the list index of that string, -1 when none.
int StrFindFirstOfList(const CString& text, const FStringList& list, int& index, bool caseSensitive);
// The same over the names of the items; item gets a copy of the item found, or a default item.
int StrFindFirstOfItems(const CString& text, const FItemList& items, FItem& item, bool caseSensitive);
// The innermost pair of the first closed group: start and end receive the positions of the
// open and close characters; false when no group closes.
bool StrFindBracketPair(const CString& text, char open, char close, int& start, int& end);

// Comparison.
bool StrEquals(const CString& a, const CString& b, bool caseSensitive);
bool StrDiffers(const CString& a, const CString& b, bool caseSensitive);
bool StrGreater(const CString& a, const CString& b, bool caseSensitive);
bool StrLess(const CString& a, const CString& b, bool caseSensitive);
bool StrEqualsId(const CString& text, UINT stringId, bool caseSensitive);
bool StrEndsWith(const CString& text, const CString& suffix, bool caseSensitive);
