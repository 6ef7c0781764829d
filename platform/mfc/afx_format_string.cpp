/*
 * Builds messages from string-table patterns: each Afx function loads the pattern for its id and
 * lets FillPlaceholders replace the numbered marks, passing "" for a null text.
 */
#include "platform/mfc/afx_format_string.h"

#include <vector>

namespace platform {

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
  std::vector<std::string_view> given(values);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only one digit is read, so "%10" is value 1 followed by a plain 0. The check on i + 1 keeps
    // a '%' at the very end literal.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < given.size()) {
        out += given[index];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace platform

void AfxFormatString1(CString& out, UINT id, LPCTSTR text1) {
  CString pattern;
  pattern.LoadString(id);
  out = CString(platform::FillPlaceholders(pattern.view(), {text1 ? text1 : ""}));
}

void AfxFormatString2(CString& out, UINT id, LPCTSTR text1, LPCTSTR text2) {
  CString pattern;
  pattern.LoadString(id);
  out = CString(platform::FillPlaceholders(pattern.view(), {text1 ? text1 : "", text2 ? text2 : ""}));
}
