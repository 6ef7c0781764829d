/*
 * Cuts URL and form text into names and values and decodes them. FURLParmMap finds the query,
 * splits it at its separators and passes each piece through FURLPair. Cutting comes before
 * decoding throughout, so an encoded "&" or "=" stays part of its value.
 */
#include "notam/url_pair.h"

#include "messages/str_escapes.h"
#include "messages/str_search.h"

namespace {

// A "%" with one character after it at the end is no escape: it keeps its text.
CString DecodeUrlText(CString text) {
  text.Trim();
  text.Replace('+', ' ');
  const int length = text.GetLength();
  if (length >= 2 && text[length - 2] == '%') {
    // For "%4" the head is empty and the two characters are added back undecoded.
    CString head = text.Left(length - 2);
    return StrDecodeEscapes(head, '%') + text.Right(2);
  }
  return StrDecodeEscapes(text, '%');
}

}  // namespace

FURLPair::FURLPair(const CString& text) {
  const int equals = text.Find('=');
  AddTail(DecodeUrlText(equals < 0 ? text : text.Left(equals)));
  AddTail(DecodeUrlText(equals < 0 ? CString() : text.Mid(equals + 1)));
}

int FindUrlQuery(const CString& text, int* separatorLength) {
  int at = text.Find('?');
  *separatorLength = 1;
  if (at < 0) {
    at = StrFind(text, "%3F", false);
    *separatorLength = 3;
  }
  return at;
}

FURLParmMap::FURLParmMap(const CString& text) {
  CString query = text;
  int separatorLength = 0;
  const int at = FindUrlQuery(text, &separatorLength);
  if (at >= 0) {
    if (at > 0) Store("#Path", text.Left(at));
    query = text.Mid(at + separatorLength);
  }
  int position = 0;
  // Tokenize sets the position to -1 once no piece is left, which ends the loop; empty pieces
  // between separators are passed over.
  for (CString parameter = query.Tokenize("&;", position); position >= 0; parameter = query.Tokenize("&;", position)) {
    const FURLPair pair(parameter);
    SetEntry(pair.GetName(), pair.GetValue(), FALSE, TRUE);
  }
}
