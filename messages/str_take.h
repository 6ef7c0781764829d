#pragma once
// Pieces taken off the front or the back of a text that is parsed step by step: the text loses
// the piece and the piece is returned. Counts and positions are bytes, and a cut never splits
// a UTF-8 sequence.
#include "platform/core/cstring.h"

class FItemList;

// The first n characters; nothing when n <= 0.
CString StrTakeLeft(CString& text, int n);
CString StrTakeLeftLike(CString& text, const CString& other);
// The last n characters (n limited to the length); nothing when n <= 0.
CString StrTakeRight(CString& text, int n);
CString StrTakeRightLike(CString& text, const CString& other);
// The part before the first occurrence, which stays at the front of the text; all of the text
// when there is none.
CString StrTakeBeforeChar(CString& text, char c);
CString StrTakeBeforeText(CString& text, const CString& part, bool caseSensitive);
// The leading run of characters of the set, at most maximum characters when maximum >= 0.
CString StrTakeSpan(CString& text, const CString& set, int maximum);
// A double-quoted token from the front (empty, text unchanged, unless the text starts with
// '"'). Stripped: without its enclosing quotes and with each doubled quote made one; else as
// written. Without a closing quote it takes the rest.
CString StrTakeQuoted(CString& text, bool strip);
// A parenthesised group from the front (the text must start with '('); inner groups are kept;
// stripped of the outer pair when asked; an unclosed group takes the rest.
CString StrTakeParenthesised(CString& text, bool strip);
// After leading white space, a group between open and close: its inner text, inner groups
// kept ("  (a(b)c) d" gives "a(b)c" and leaves " d"); empty when the text does not start with
// open.
CString StrTakeGroup(CString& text, char open, char close);
// After leading white space, the id of the first item whose name begins the text (with the
// follower set as StrStartsWith has it), the name being taken off; 0 when none, for ids below
// 3, and without a list.
int StrTakeKeyword(CString& text, const FItemList* items, bool caseSensitive, const CString& followers);
