#pragma once
// The Str functions that make and join texts, with the house rules of composed text: one
// blank between words and none doubled, a separator between parts unless one side already
// has it, empty parts skipped.
//
// In-place functions change the target and return a copy of the result, but for the appending
// ones, which return the target. For the functions
// with a separator character, the byte 255 (kStrNoSeparator) means "no separator".
#include "platform/core/cstring.h"

class FPoint;

constexpr char kStrNoSeparator = '\xFF';

// Assignment and plain appending.
CString StrAssign(CString& target, const CString& source);
CString StrAssignText(CString& target, const char* text);
// Appending returns the target itself, so a text built of n parts costs n appends, not n copies.
CString& StrAppend(CString& target, const CString& part);
CString& StrAppendChar(CString& target, char c);
CString& StrAppendWithBlank(CString& target, const CString& part);
CString& StrAppendLine(CString& target, const CString& part);
CString StrKeyValue(CString& target, const CString& key, const CString& value);
// A new text key "=" value.
CString StrKeyValue(const CString& key, const CString& value);
// CR LF, the text and CR LF.
CString& StrAppendParagraph(CString& target, const CString& text);

// Making strings.
CString StrFromChar(char c);
CString StrRepeatChar(char c, int n);
CString StrRepeat(const CString& text, int n);
CString StrFromBuffer(const void* bytes, int n);                      // ends early at a NUL
CString StrFromRange(const char* begin, const char* end);
CString StrFromTextTrimmed(const char* text);                          // trimmed at both ends
CString StrFromBytesPrintable(const void* bytes, int n, char replacement);
// A pixel size as its own text: "(640,480)", "null" for an undefined side.
CString StrFromSize(const FPoint& size);
CString StrLoad(UINT stringId);                                       // empty when the id has no text
CString StrLoadUpper(UINT stringId);
CString StrFormatId1(UINT stringId, const CString& text1);
CString StrFormatId2(UINT stringId, const CString& text1, const CString& text2);

// Joining with the house rules, in place: the target itself is returned, so joining n parts
// stays linear.
CString& StrAppendWord(CString& target, const CString& part);
CString& StrAppendWordFromId(CString& target, UINT stringId);
CString& StrAppendSeparated(CString& target, const CString& part, char separator);
CString& StrAppendSeparatedFromId(CString& target, UINT stringId, char separator);
CString& StrAppendJoined(CString& target, const CString& part, const CString& separator);
CString& StrAppendJoinedFromId(CString& target, UINT stringId, const CString& separator);
CString StrPrependSeparated(CString& target, const CString& part, char separator);
CString StrAppendNumber(CString& target, int number);

// Joining into a new text.
CString StrConcatWord(const CString& first, const CString& second);
CString StrConcatSeparated(const CString& first, const CString& second, char separator);
CString StrJoin(const CString& t1, const CString& t2 = CString(), const CString& t3 = CString(),
                const CString& t4 = CString(), const CString& t5 = CString(), const CString& t6 = CString(),
                const CString& t7 = CString(), const CString& t8 = CString());
CString StrJoinIds(UINT id1, UINT id2, UINT id3 = 0);
CString StrJoinInts(int a, int b);

// Enclosing; with emptyStaysEmpty an empty text gives an empty result instead of the bare pair.
CString StrParenthesised(const CString& text, bool emptyStaysEmpty);
CString StrBracketed(const CString& text, bool emptyStaysEmpty);
CString StrQuoted(const CString& text, bool emptyStaysEmpty);
CString StrDoubleQuoted(const CString& text, bool emptyStaysEmpty);
CString StrEnclosed(const CString& text, const CString& wrap, bool emptyStaysEmpty);
CString StrInParentheses(const CString& text);
CString StrInBrackets(const CString& text);
CString StrInDoubleQuotes(const CString& text);
CString StrAngleBracket(const CString& text, const CString& prefix);

// Prefixed lines: "////  hh:mm:ss text" and the like, the time being local.
CString StrMarkedLine(const CString& text, char mark, bool withTime);
CString StrPrefixedLine(const CString& text, const CString& prefix, bool withTime);
