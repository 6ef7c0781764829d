#pragma once
// The Str functions that cut, trim, filter and change the case of texts, split them into
// runs of digits and letters and read the integers out of them.
//
// Copy functions take a text and return a new one. In-place functions change the text they
// are given and return a copy of the result. A cut never splits a UTF-8 sequence: a cut
// position inside one moves back to where it starts.
#include <string_view>

#include "platform/core/cstring.h"

class FStringList;
class FIntegerList;

// Cutting (copies).
CString StrLeft(const CString& text, int n);
CString StrMidFrom(const CString& text, int position);
CString StrMid(const CString& text, int start, int count);
CString StrUpToChar(const CString& text, char c, bool fromEnd = false);
CString StrAfterChar(const CString& text, char c, bool fromEnd = false);
CString StrAfterSubstring(const CString& text, const CString& part, bool caseSensitive);

// Single characters (in place). A character outside ASCII is taken or replaced whole; the
// take functions then return its first byte.
char StrTakeFirstChar(CString& text);
char StrTakeLastChar(CString& text);
CString StrSetCharAt(CString& text, int position, char c);
CString StrSetLastChar(CString& text, char c);
CString StrOverlayRight(CString& text, const CString& source);
// The text with its end overwritten by the end of the tail, keeping the text's length in
// characters: "Waypoint0000" and "12" give "Waypoint0012", "AB" and "12345" give "45".
CString StrOverlayEnd(const CString& text, const CString& tail);
// A name with a number laid over its end ("Waypoint0000" and 12 give "Waypoint0012").
CString StrNumberedName(const CString& name, int number);

// Trimming.
CString StrTrimLeftSpace(CString& text);
CString StrTrimRightSpace(CString& text);
CString StrTrim(CString& text);
CString StrTrimmed(const CString& text);
CString StrTrimmedRight(const CString& text);
// StrTrimmed by another name: white space is ASCII only throughout.
CString StrTrimmedAscii(const CString& text);
// StrTrimmed as a view into the text, for a part of a line read in place.
std::string_view StrTrimmedView(std::string_view text);
CString StrTrimLeftChar(CString& text, char c, int keep);
CString StrTrimChars(CString& text, const CString& set);

// Enclosing characters.
CString StrWithoutParentheses(const CString& text);
CString StrStripParentheses(CString& text, bool trim);
CString StrStripBrackets(CString& text);
CString StrStripQuotes(CString& text);
CString StrStripAngleBrackets(CString& text);

// Filtering by characters.
CString StrAlphanumericOnly(const CString& text);
CString StrKeepChars(const CString& source, const CString& set, bool caseSensitive);
CString StrRemoveChars(const CString& source, const CString& set, bool caseSensitive);
CString StrRemoveChar(CString& text, char c);
CString StrMoveCharToEnd(CString& text, char c);

// Case.
CString StrUpper(const CString& text);
CString StrLower(const CString& text);
CString StrCapitaliseWord(const CString& word);

// Splitting and reading numbers.
FStringList StrSplitDigitRuns(const CString& text);
FIntegerList StrParseIntegers(const CString& text);
