/*
 * Expands a text in one pass from left to right: plain stretches are copied, each token is worked
 * out by TokenValue, and the search goes on behind the token's closing mark. A value that itself
 * contains "<<" is therefore not expanded again.
 */
#include "notam/script_tokens.h"

#include "foundation/string_map.h"
#include "messages/trace_format.h"
#include "notam/script_list.h"
#include "notam/script_words.h"
#include "notam/url_token.h"

namespace {

CString TokenValue(const CString& token, const FScriptWords& words, const FStringMap& variables, const CString& body) {
  const FScriptList parsed(token, words);
  CString value;
  for (int index = 0; index < parsed.GetCount(); ++index) {
    const FItem* word = parsed.GetItemAt(index);
    switch (word->GetId()) {
      case kScriptGetMap:
        value = variables.GetValue(word->GetNameRef());
        break;
      case kScriptUrlCoded:
        // Works on the value built so far, so the order of words counts: with q = "a b", GETMAP(q)
        // then URLCODED gives "a+b", while URLCODED then GETMAP(q) leaves "a b".
        value = MakeUrlToken(value);
        break;
      case kScriptDataLength:
        value = StrFromInt(body.GetLength());
        break;
      default:
        break;
    }
  }
  return value;
}

}  // namespace

CString ExpandScriptTokens(const CString& text, const FScriptWords& words, const FStringMap& variables, const CString& body,
                           bool lineSafe) {
  CString expanded;
  int from = 0;
  for (;;) {
    const int open = text.Find("<<", from);
    const int close = open < 0 ? -1 : text.Find(">>", open + 2);
    if (close < 0) break;
    expanded += text.Mid(from, open - from);
    CString value = TokenValue(text.Mid(open, close + 2 - open), words, variables, body);
    if (lineSafe) {
      for (const char unsafe : {'\r', '\n', '\0'}) value.Remove(unsafe);
    }
    expanded += value;
    from = close + 2;
  }
  return expanded + text.Mid(from);
}
