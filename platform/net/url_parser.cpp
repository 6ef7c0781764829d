/*
 * Splits a URL with libcurl's URL functions. The results are cleared first and filled only once
 * scheme and host have been read, so a failure leaves no half-filled fields.
 */
#include "platform/net/url_parser.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Leaves out unchanged on failure. The text from curl_url_get belongs to the caller and is
// released with curl_free.
bool Part(CURLU* url, CURLUPart which, unsigned flags, CString& out) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, flags) != CURLUE_OK) return false;
  out = text;
  curl_free(text);
  return true;
}

}  // namespace

bool ParseURL(const CString& text, DWORD& serviceType, CString& server, CString& object, WORD& port) {
  serviceType = kUrlServiceUnknown;
  server.Empty();
  object.Empty();
  port = 0;
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  // The flag admits schemes that libcurl cannot transfer, which end up as kUrlServiceOther.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text, CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return false;
  CString scheme, host, path, portText;
  if (!Part(url.get(), CURLUPART_SCHEME, 0, scheme) || !Part(url.get(), CURLUPART_HOST, 0, host)) return false;
  Part(url.get(), CURLUPART_PATH, 0, path);
  // The flag supplies the scheme's default, 443 for https; without one the call fails and the port
  // becomes 0.
  if (!Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT, portText)) portText = "0";
  if (scheme.CompareNoCase("http") == 0) {
    serviceType = kUrlServiceHttp;
  } else if (scheme.CompareNoCase("https") == 0) {
    serviceType = kUrlServiceHttps;
  } else {
    serviceType = kUrlServiceOther;
  }
  server = host;
  object = path.IsEmpty() ? CString("/") : path;
  port = static_cast<WORD>(std::strtoul(portText, nullptr, 10));
  return true;
}

}  // namespace platform
