#pragma once
// FHTTPRequest: an HTTP request line split into [0] the verb, [1] the object and [2] the
// version, "HTTP/1.1" unless the line's last word begins with "HTTP".
#include "foundation/string_list.h"

class FHTTPRequest : public FStringList {
 public:
  FHTTPRequest() = default;
  explicit FHTTPRequest(const CString& line);

  CString GetVerb() const { return GetAt(0); }
  CString GetObject() const { return GetAt(1); }
  CString GetVersion() const { return GetAt(2); }
};
