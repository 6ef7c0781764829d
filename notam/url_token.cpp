#include "notam/url_token.h"

#include <algorithm>
#include <string_view>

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
  const std::string_view text = source.view();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t noted = at;
    const std::size_t run = std::min(text.find_first_not_of(kFormAlphabet, at), text.size());
    target += CString(text.substr(at, run - at));
    for (at = run; at < text.size() && !InAlphabet(text[at]); ++at) {
      target += '%';
      target += StrHexByte(static_cast<unsigned char>(text[at]));
    }
    if (at == noted) {
      ReportLogic("UrlTkn:MkeStr:E001", StrJoin(StrTraceText(source), StrTraceText(CString(text.substr(at))), StrTraceInt(static_cast<int>(text.size() - at))));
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
