/*
 * Cuts pieces off a text in place, so that successive calls step through the input. The functions
 * that take a count, a search result or a span work out a length and leave the cut to StrTakeLeft
 * or StrTakeRight. The quoted and bracketed ones consume the text bit by bit through Move,
 * building the piece as they go. When the expected opening character is absent they return an
 * empty piece, which a caller can also get from an empty token.
 */
#include "messages/str_take.h"

#include "foundation/item_list.h"
#include "messages/str_edit.h"
#include "messages/str_extract.h"
#include "messages/str_search.h"
#include "messages/str_units.h"

namespace {

// Moves the first n bytes of text to the end of piece.
void Move(CString& piece, CString& text, int n) {
  // The append must come first, because the next line drops these bytes from text.
  piece += text.Left(n);
  text = text.Mid(n);
}

}  // namespace

CString StrTakeLeft(CString& text, int n) {
  CString piece = StrLeft(text, n);
  // The cut uses the length of the piece and not n, since StrLeft may return less: n = 2 on
  // "Zürich" gives "Z", and both bytes of ü must stay in the text.
  text = text.Mid(piece.GetLength());
  return piece;
}

CString StrTakeLeftLike(CString& text, const CString& other) { return StrTakeLeft(text, other.GetLength()); }

CString StrTakeRight(CString& text, int n) {
  CString piece = StrRight(text, n);
  text = text.Left(text.GetLength() - piece.GetLength());
  return piece;
}

CString StrTakeRightLike(CString& text, const CString& other) { return StrTakeRight(text, other.GetLength()); }

CString StrTakeBeforeChar(CString& text, char c) {
  const int at = StrFindChar(text, c);
  return StrTakeLeft(text, at < 0 ? text.GetLength() : at);
}

CString StrTakeBeforeText(CString& text, const CString& part, bool caseSensitive) {
  const int at = StrFind(text, part, caseSensitive);
  return StrTakeLeft(text, at < 0 ? text.GetLength() : at);
}

CString StrTakeSpan(CString& text, const CString& set, int maximum) {
  std::string_view t = text.view();
  int end = 0;
  // maximum limits characters while end counts bytes, so the two are kept apart. A negative
  // maximum means no limit.
  for (int taken = 0; end < static_cast<int>(t.size()) && (maximum < 0 || taken < maximum); ++taken) {
    // The whole UTF-8 sequence at end is looked up in the set, with case counting. Moving on by
    // its length keeps end on a character boundary, so StrTakeLeft takes exactly end bytes.
    if (!StrContains(set, CString(str_units::At(t, end)), true)) break;
    end += str_units::Length(t, end);
  }
  return StrTakeLeft(text, end);
}

CString StrTakeQuoted(CString& text, bool strip) {
  if (!StrStartsWithChar(text, '"')) return CString();
  CString piece;
  text = text.Mid(1);
  if (!strip) piece += '"';
  while (!text.IsEmpty()) {
    const int quote = text.Find('"');
    if (quote < 0) {
      Move(piece, text, text.GetLength());
      break;
    }
    Move(piece, text, quote);
    // text now starts with the quote just found. The length check comes first because a quote at
    // the very end has nothing behind it and closes the token.
    if (text.GetLength() > 1 && text[1] == '"') {  // a doubled quote
      // Stripped, one quote of the pair is kept and the other dropped; otherwise both are kept.
      // The token goes on either way: "a""b" gives a"b when stripped.
      Move(piece, text, strip ? 1 : 2);
      if (strip) text = text.Mid(1);
      continue;
    }
    if (strip) {
      text = text.Mid(1);
    } else {
      Move(piece, text, 1);
    }
    break;
  }
  return piece;
}

CString StrTakeParenthesised(CString& text, bool strip) {
  if (!StrStartsWithChar(text, '(')) return CString();
  CString piece;
  text = text.Mid(1);
  if (!strip) piece += '(';
  for (int depth = 1; depth > 0;) {
    // With no parenthesis left this is the length, so the whole rest is moved and the empty check
    // below ends the loop for an unclosed group.
    const int next = StrFindFirstOf(text, "()");
    Move(piece, text, next);
    if (text.IsEmpty()) break;
    if (text[0] == '(') {
      Move(piece, text, 1);
      ++depth;
    } else {
      // Only the parenthesis that closes the outer group is dropped; at a greater depth it belongs
      // to an inner group and stays in the piece.
      if (strip && depth == 1) {
        text = text.Mid(1);
      } else {
        Move(piece, text, 1);
      }
      --depth;
    }
  }
  return piece;
}

CString StrTakeGroup(CString& text, char open, char close) {
  // The trim comes before the check, so leading white space is gone from the text even when no
  // group follows.
  StrTrimLeftSpace(text);
  if (!StrStartsWithChar(text, open)) return CString();
  text = text.Mid(1);
  CString piece;
  int depth = 1;
  while (depth > 0 && !text.IsEmpty()) {
    int closing = StrFindChar(text, close);
    int opening = StrFindChar(text, open);
    // A missing character counts as standing at the end, so the comparison below needs no case for
    // -1. If open and close are the same character, the positions are equal and it is taken as
    // closing.
    if (closing < 0) closing = text.GetLength();
    if (opening < 0) opening = text.GetLength();
    if (opening < closing) {
      Move(piece, text, opening + 1);
      ++depth;
    } else {
      const bool found = closing < text.GetLength();
      Move(piece, text, found ? closing + 1 : closing);
      if (found) --depth;
    }
  }
  // The loop also moves the outer closing character into the piece: "(a(b)c) d" has built "a(b)c)"
  // by now. An unclosed group ends with depth above 0 and has nothing to remove.
  if (depth == 0) piece = piece.Left(piece.GetLength() - 1);
  return piece;
}

int StrTakeKeyword(CString& text, const FItemList* items, bool caseSensitive, const CString& followers) {
  if (!items) return 0;
  StrTrimLeftSpace(text);
  const FItem* item = items->FindByPrefix(text, caseSensitive, followers);
  // A refused item leaves its name in the text, but the leading white space has already been
  // removed.
  if (!item || item->GetId() < 3) return 0;
  // Only the name is taken off; the follower that allowed the match stays at the front for the
  // next step.
  text = text.Mid(item->GetNameRef().GetLength());
  return item->GetId();
}
