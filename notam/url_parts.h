#pragma once
// FURLParts: one URL split up. The base (the text before the query, see FindUrlQuery) goes
// through the platform's URL parser; the query becomes the parameter map.
#include "notam/url_pair.h"

class FURLParts {
 public:
  explicit FURLParts(const CString& url);

  const CString& GetUrl() const { return url_; }
  BOOL IsParsed() const { return parsed_; }
  DWORD GetServiceType() const { return serviceType_; }
  // What callers read as the URL's host and its local path.
  const CString& GetServer() const { return server_; }
  const CString& GetObject() const { return object_; }
  WORD GetPort() const { return port_; }
  const FURLParmMap& GetParameters() const { return parameters_; }

 private:
  struct Split;
  FURLParts(const CString& url, const Split& split);

  CString url_;
  BOOL parsed_ = FALSE;
  DWORD serviceType_ = 0;
  CString server_;
  CString object_;
  WORD port_ = 0;
  FURLParmMap parameters_;
};
