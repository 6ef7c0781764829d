#include "notam/url_parts.h"

#include "platform/net/url_parser.h"

// The base and the query, split where FindUrlQuery finds the query (searched once).
struct FURLParts::Split {
  explicit Split(const CString& url) {
    int separatorLength = 0;
    const int at = FindUrlQuery(url, &separatorLength);
    base = at < 0 ? url : url.Left(at);
    if (at >= 0) query = url.Mid(at + separatorLength);
  }
  CString base;
  CString query;
};

FURLParts::FURLParts(const CString& url) : FURLParts(url, Split(url)) {}

FURLParts::FURLParts(const CString& url, const Split& split) : url_(url), parameters_(split.query) {
  parsed_ = platform::ParseURL(split.base, serviceType_, server_, object_, port_) ? TRUE : FALSE;
}
