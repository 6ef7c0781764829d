#pragma once
// The URL parser: an absolute URL split into its scheme, server, object (path) and port.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

namespace platform {

// Service types of a parsed URL; no caller decides anything on them.
enum UrlServiceType : DWORD { kUrlServiceUnknown = 0, kUrlServiceHttp = 1, kUrlServiceHttps = 2, kUrlServiceOther = 3 };

// True when the text is an absolute URL with a server. The object is the path, "/" when the
// URL names none; the port is the URL's own or the scheme's default (0 for a scheme without
// one). On failure the fields are left empty.
bool ParseURL(const CString& url, DWORD& serviceType, CString& server, CString& object, WORD& port);

}  // namespace platform
