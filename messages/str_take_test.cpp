/*
 * Checks both halves of what a take function does: the piece it returns and the text it leaves
 * behind. Most cases go through Take, which runs a lambda on a fresh copy of the input, and
 * ExpectTaken, which compares the two results. The keyword checks use one CString directly,
 * because they return an id and must show when the text stays unchanged. The last test also covers
 * the prefix lookups in string and item lists.
 */
#include "messages/str_take.h"

#include <gtest/gtest.h>

#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "messages/str_prefix.h"

namespace {

// The piece a take function gives and what it leaves of the text.
struct Taken {
  CString piece;
  CString rest;
};

// t is handed to the function by reference and read again after the call, so rest is whatever the
// function left in it.
template <class Fn>
Taken Take(const char* text, Fn take) {
  CString t = text;
  CString piece = take(t);
  return {piece, t};
}

void ExpectTaken(const Taken& taken, const char* piece, const char* rest) {
  EXPECT_EQ(taken.piece, piece);
  EXPECT_EQ(taken.rest, rest);
}

}  // namespace

TEST(StrTake, LeftRightAndBefore) {
  ExpectTaken(Take("abcdef", [](CString& t) { return StrTakeLeft(t, 2); }), "ab", "cdef");
  ExpectTaken(Take("abcdef", [](CString& t) { return StrTakeLeft(t, 0); }), "", "abcdef");
  ExpectTaken(Take("abcdef", [](CString& t) { return StrTakeLeft(t, 99); }), "abcdef", "");
  // Only the length of the other text counts: "xyz" does not occur in the input, yet its 3 bytes
  // decide the cut.
  ExpectTaken(Take("abcdef", [](CString& t) { return StrTakeLeftLike(t, "xyz"); }), "abc", "def");
  ExpectTaken(Take("abcdef", [](CString& t) { return StrTakeRight(t, 2); }), "ef", "abcd");
  ExpectTaken(Take("abcdef", [](CString& t) { return StrTakeRight(t, -1); }), "", "abcdef");
  ExpectTaken(Take("abcdef", [](CString& t) { return StrTakeRight(t, 10); }), "abcdef", "");
  ExpectTaken(Take("abcdef", [](CString& t) { return StrTakeRightLike(t, "x"); }), "f", "abcde");
  ExpectTaken(Take("abc", [](CString& t) { return StrTakeBeforeChar(t, ','); }), "abc", "");
  ExpectTaken(Take("ab,c", [](CString& t) { return StrTakeBeforeChar(t, ','); }), "ab", ",c");
  ExpectTaken(Take("Task END here", [](CString& t) { return StrTakeBeforeText(t, "end", false); }), "Task ", "END here");
  // With case counting there is no match, so the whole text is taken and nothing is left for a
  // next step.
  ExpectTaken(Take("Task END here", [](CString& t) { return StrTakeBeforeText(t, "end", true); }), "Task END here", "");
  // Two bytes would end in the middle of ü (C3 BC), so the cut falls back to 1 byte and ü stays
  // whole in the rest.
  ExpectTaken(Take("Z\xC3\xBCrich", [](CString& t) { return StrTakeLeft(t, 2); }), "Z", "\xC3\xBCrich");
}

TEST(StrTake, Spans) {
  ExpectTaken(Take("123abc", [](CString& t) { return StrTakeSpan(t, "0123456789", -1); }), "123", "abc");
  ExpectTaken(Take("123abc", [](CString& t) { return StrTakeSpan(t, "0123456789", 2); }), "12", "3abc");
  // A maximum of 0 takes nothing; only a negative one means no limit.
  ExpectTaken(Take("123abc", [](CString& t) { return StrTakeSpan(t, "0123456789", 0); }), "", "123abc");
  ExpectTaken(Take("abc", [](CString& t) { return StrTakeSpan(t, "0123456789", -1); }), "", "abc");
}

TEST(StrTake, QuotedTokens) {
  ExpectTaken(Take("\"a\"\"b\",c", [](CString& t) { return StrTakeQuoted(t, true); }), "a\"b", ",c");
  ExpectTaken(Take("\"a\"\"b\",c", [](CString& t) { return StrTakeQuoted(t, false); }), "\"a\"\"b\"", ",c");
  ExpectTaken(Take("\"open to the end", [](CString& t) { return StrTakeQuoted(t, true); }), "open to the end", "");
  // Without a leading quote the text must come back untouched, so that the caller can try another
  // kind of token on it.
  ExpectTaken(Take("x\"y\"", [](CString& t) { return StrTakeQuoted(t, true); }), "", "x\"y\"");
  // The piece is empty here as well, but the two quotes are gone from the text. Comparing the rest
  // is what tells an empty token from no token.
  ExpectTaken(Take("\"\" rest", [](CString& t) { return StrTakeQuoted(t, true); }), "", " rest");
}

TEST(StrTake, Groups) {
  ExpectTaken(Take("(a(b)c)d", [](CString& t) { return StrTakeParenthesised(t, true); }), "a(b)c", "d");
  ExpectTaken(Take("(a(b)c)d", [](CString& t) { return StrTakeParenthesised(t, false); }), "(a(b)c)", "d");
  ExpectTaken(Take("(a(b", [](CString& t) { return StrTakeParenthesised(t, true); }), "a(b", "");
  // StrTakeParenthesised does not skip white space, so the blank in front prevents a match.
  // StrTakeGroup accepts such a text, as the next case shows.
  ExpectTaken(Take(" (a)", [](CString& t) { return StrTakeParenthesised(t, true); }), "", " (a)");
  ExpectTaken(Take("  (a(b)c) d", [](CString& t) { return StrTakeGroup(t, '(', ')'); }), "a(b)c", " d");
  ExpectTaken(Take("[x] y", [](CString& t) { return StrTakeGroup(t, '[', ']'); }), "x", " y");
  ExpectTaken(Take("[x[y", [](CString& t) { return StrTakeGroup(t, '[', ']'); }), "x[y", "");  // unclosed: the rest
  ExpectTaken(Take("x(y)", [](CString& t) { return StrTakeGroup(t, '(', ')'); }), "", "x(y)");
}

TEST(StrTake, KeywordsAndPrefixLists) {
  FItemList keywords;
  keywords.AddItem(2, "AT", FALSE);
  // GET stands before GETALL on purpose: the list is searched in order, so only the follower set
  // keeps GET from matching a text that begins with GETALL.
  keywords.AddItem(5, "GET", FALSE);
  keywords.AddItem(6, "GETALL", FALSE);
  keywords.AddItem(7, "POST", FALSE);
  CString text = "  get http://x";
  // The two leading blanks are trimmed, "get" matches GET with case ignored, and the blank behind
  // it is in the follower set. That blank is not consumed, so it still heads the remaining text.
  EXPECT_EQ(StrTakeKeyword(text, &keywords, false, " "), 5);
  EXPECT_EQ(text, " http://x");
  text = "GETALL now";
  EXPECT_EQ(StrTakeKeyword(text, &keywords, true, " "), 6);  // "GET" is not followed by a blank
  text = "get x";
  EXPECT_EQ(StrTakeKeyword(text, &keywords, true, " "), 0);  // case counts
  text = "AT 5";
  EXPECT_EQ(StrTakeKeyword(text, &keywords, true, ""), 0);  // ids below 3 are none
  // The name AT does match, but its id is 2, so the text must keep it.
  EXPECT_EQ(text, "AT 5");
  EXPECT_EQ(StrTakeKeyword(text, nullptr, true, ""), 0);
  // With an empty follower set anything may come after the name, so "POSTED" counts as beginning
  // with POST.
  EXPECT_EQ(keywords.FindIdByPrefix("POSTED", true, ""), 7);
  EXPECT_EQ(keywords.FindIdByPrefix("PUT", true, ""), 0);

  FStringList list;
  list.AddTail("Task");
  list.AddTail("Ta");
  // "Take" does not begin with "Task" but does begin with "Ta", the entry at index 1.
  EXPECT_EQ(StrFindPrefixInList("Take", &list, true), 1);
  // Both entries begin this text when case is ignored; the earlier one wins, not the shorter.
  EXPECT_EQ(StrFindPrefixInList("task2", &list, false), 0);
  EXPECT_EQ(StrFindPrefixInList("X", &list, true), -1);
  EXPECT_EQ(StrFindPrefixInList("Task", nullptr, true), -1);
  // The result is the position of POST in the list, 3, and not its id, 7.
  EXPECT_EQ(StrFindPrefixInItems("posting", &keywords, false), 3);
  EXPECT_EQ(StrFindPrefixInItems("posting", nullptr, false), -1);
  // A plain prefix match is not enough here: "Task1a" also begins with "Task" and "Ta" but gives
  // -1. The last argument matters too, as "Task12" gives 0 with 0x6 and -1 with 0x4.
  EXPECT_EQ(StrFindMatchingPrefix("Task12", list, 0x6), 0);
  EXPECT_EQ(StrFindMatchingPrefix("Task1a", list, 0x6), -1);
  EXPECT_EQ(StrFindMatchingPrefix("Task12", list, 0x4), -1);
}
