#include "notam/http_request.h"

#include "messages/str_build.h"
#include "notam/string_ids.h"

namespace {

constexpr char kWhiteSpace[] = "\t\n\v\f\r ";

}  // namespace

FHTTPRequest::FHTTPRequest(const CString& line) {
  CString text = line;
  text.Trim(kWhiteSpace);
  int position = 0;
  const CString verb = text.Tokenize(kWhiteSpace, position);
  CString object = text.Mid(verb.GetLength());
  object.Trim(kWhiteSpace);
  CString version = "HTTP/1.1";
  int lastBreak = object.GetLength() - 1;
  while (lastBreak >= 0 && CString(kWhiteSpace).Find(object[lastBreak]) < 0) --lastBreak;
  const CString lastWord = object.Mid(lastBreak + 1);
  if (lastWord.Find(StrLoadUpper(kIdsHttpWord)) == 0) {
    version = lastWord;
    object = object.Left(lastBreak < 0 ? 0 : lastBreak);
    object.Trim(kWhiteSpace);
  }
  AddTail(verb);
  AddTail(object);
  AddTail(version);
}
