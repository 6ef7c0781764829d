#include "notam/url_parts.h"

#include "platform/net/url_parser.h"

namespace {

CString QueryOf(const CString& url) {
  int separatorLength = 0;
  const int at = FindUrlQuery(url, &separatorLength);
  return at < 0 ? CString() : url.Mid(at + separatorLength);
}

CString BaseOf(const CString& url) {
  int separatorLength = 0;
  const int at = FindUrlQuery(url, &separatorLength);
  return at < 0 ? url : url.Left(at);
}

}  // namespace

FURLParts::FURLParts(const CString& url) : url_(url), parameters_(QueryOf(url)) {
  parsed_ = platform::ParseURL(BaseOf(url), serviceType_, server_, object_, port_) ? TRUE : FALSE;
}
