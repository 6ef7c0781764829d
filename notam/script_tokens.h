#pragma once
// Token substitution of the download scripts: each "<<...>>" of a text is parsed as a line and
// replaced by its value, built from its words in order: GETMAP(name) takes the variable,
// URLCODED form-encodes the value so far, DATALENGTH gives the body's length in characters.
// A "<<" without a later ">>" stays as it is. With lineSafe, CR, LF and NUL are taken out of
// each value, so a value can neither add header lines nor break a request line.
#include "platform/core/cstring.h"

class FScriptWords;
class FStringMap;

CString ExpandScriptTokens(const CString& text, const FScriptWords& words, const FStringMap& variables, const CString& body,
                           bool lineSafe = false);
