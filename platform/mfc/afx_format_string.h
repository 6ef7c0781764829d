#pragma once
// Texts of the string table with "%1" and "%2" filled in.
#include "platform/core/cstring.h"

// out = the text of id with every "%1" replaced by text1 (and "%2" by text2). The text is
// filled in one pass, so a value that holds "%2" stays as it is. A missing id gives "".
void AfxFormatString1(CString& out, UINT id, LPCTSTR text1);
void AfxFormatString2(CString& out, UINT id, LPCTSTR text1, LPCTSTR text2);

namespace platform {

// Fills "%1" to "%9" of text with values[0] ... in one pass; placeholders without a value and
// other '%' stay as written.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace platform
