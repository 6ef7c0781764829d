#pragma once
// Pieces between delimiters, before a character or text, and edits of a range of a text.
// Positions are byte offsets from 0, -1 for none; a cut never splits a UTF-8 sequence.
#include "platform/core/cstring.h"

// The text between the first open character after start (from 0 when start < 1) and its
// matching close character, nested groups kept: "f(a(b)c)d" gives "a(b)c" with positions 1 and
// 7. Empty when the group is missing or unclosed (closePosition -1 then). Equal delimiters are
// a logic error.
CString StrFindSubstring(const CString& text, char open, char close, int start, int& openPosition,
                         int& closePosition);
// The inner text of the first innermost group, which the text loses with its delimiters; empty
// (the text unchanged) without a closed group.
CString StrExtractBracketed(CString& text, char open, char close);
// StrExtractBracketed until it gives an empty inner text: "(b)()(c)" leaves "(c)".
CString StrRemoveBracketed(CString& text, char open, char close);

// Before the first occurrence: all of the text when the character is absent, nothing when the
// text is.
CString StrBeforeChar(const CString& text, char c);
CString StrBeforeText(const CString& text, const CString& part, bool caseSensitive);
// The last n characters; empty when n < 1, the whole text when n exceeds its length.
CString StrRight(const CString& text, int n);
// StrMid(position, n) read as a number and rounded half away from zero; 0 for no number.
int StrMidAsInt(const CString& text, int position, int n);

// Replaces the characters from start to end (inclusive) by the new text; unless growth is set
// the text keeps its old length. Returns the position of the new text's last character:
// "abcdef", 1, 2, "XYZ" gives "aXYZde" (with growth "aXYZdef") and 3.
int StrReplaceRange(CString& text, int start, int end, const CString& newText, bool growth);
// StrReplaceRange over as many characters as the new text has (an empty one removes one).
int StrOverwriteAt(CString& text, int position, const CString& newText, bool growth);
// The prefix (suffix) removed when the text has it, then the text trimmed at both ends.
CString StrRemovePrefix(CString& text, const CString& prefix, bool caseSensitive);
CString StrRemoveSuffix(CString& text, const CString& suffix, bool caseSensitive);
