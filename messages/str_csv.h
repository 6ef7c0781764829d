#pragma once
// A CSV field: double quotes doubled, CR LF made LF, and the whole in double quotes when it
// holds a double quote, a comma or a control character from 0x01 to 0x0E. Empty stays empty.
#include "platform/core/cstring.h"

CString StrCsvField(const CString& entry);

// When the text both starts and ends with a double quote, the two go and every doubled quote
// inside becomes one; otherwise the text stays as it is.
CString StrUnquote(CString& text);
