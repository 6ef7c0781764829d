/*
 * Takes a request line apart from both ends: the first word is the verb, a last word starting with
 * the string table's HTTP word is the version, and what remains between them, inner spaces
 * included, is the object.
 */
#include "notam/http_request.h"

#include "messages/str_build.h"
#include "notam/string_ids.h"

namespace {

constexpr char kRequestWhiteSpace[] = "\t\n\v\f\r ";

}  // namespace

FHTTPRequest::FHTTPRequest(const CString& line) {
  CString text = line;
  text.Trim();
  int position = 0;
  const CString verb = text.Tokenize(kRequestWhiteSpace, position);
  CString object = text.Mid(verb.GetLength());
  object.Trim();
  CString version = "HTTP/1.1";
  int lastBreak = object.GetLength() - 1;
  while (lastBreak >= 0 && CString(kRequestWhiteSpace).Find(object[lastBreak]) < 0) --lastBreak;
  const CString lastWord = object.Mid(lastBreak + 1);
  if (lastWord.Find(StrLoadUpper(kIdsHttpWord)) == 0) {
    version = lastWord;
    // Without a break the version was all that followed the verb, so the object becomes empty.
    object = object.Left(lastBreak < 0 ? 0 : lastBreak);
    object.Trim();
  }
  AddTail(verb);
  AddTail(object);
  AddTail(version);
}
