#include "notam/url_token.h"

#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

constexpr char kFormAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz _-";

bool InAlphabet(char c) { return c != '\0' && CString(kFormAlphabet).Find(c) >= 0; }

}  // namespace

void MakeUrlTokenString(CString& target, const CString& source) {
  CString copy = source;
  while (!copy.IsEmpty()) {
    const int length = copy.GetLength();
    const CString run = copy.SpanIncluding(kFormAlphabet);
    target += run;
    copy = copy.Mid(run.GetLength());
    while (!copy.IsEmpty() && !InAlphabet(copy[0])) {
      const auto byte = static_cast<unsigned char>(copy[0]);
      target += '%';
      target += StrHexByte(byte);
      copy = copy.Mid(1);
    }
    if (copy.GetLength() >= length) {
      ReportLogic("UrlTkn:MkeStr:E001", StrJoin(StrTraceText(source), StrTraceText(copy), StrTraceInt(length)));
      return;
    }
  }
  target.Replace(' ', '+');
}

CString MakeUrlToken(const CString& text) {
  CString target;
  MakeUrlTokenString(target, text);
  return target;
}
