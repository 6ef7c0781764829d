#pragma once
// The decoded parts of URLs and forms: one "name=value" pair (FURLPair) and the parameters of a
// URL or query text (FURLParmMap).
#include "foundation/string_list.h"
#include "foundation/string_map.h"

// Exactly two entries: the decoded name and the decoded value, each trimmed before decoding.
// "+" is a blank and "%" with two hexadecimal digits the byte they give; any other "%" stays as
// written, except one at the very end, which is dropped.
class FURLPair : public FStringList {
 public:
  explicit FURLPair(const CString& text);

  CString GetName() const { return GetAt(0); }
  CString GetValue() const { return GetAt(1); }
};

// Parameter name to decoded value; "#Path" holds the text before the query when there is one.
// A text without "?" or "%3F" is read entirely as parameters, separated by "&" or ";". Empty
// names are skipped; a later parameter replaces an earlier one of the same name.
class FURLParmMap : public FStringMap {
 public:
  explicit FURLParmMap(const CString& text);
};

// Where the query of a URL starts: at the first "?", else at the first "%3F" (any case); the
// length of the separator goes to separatorLength. -1 when there is none.
int FindUrlQuery(const CString& text, int* separatorLength);
