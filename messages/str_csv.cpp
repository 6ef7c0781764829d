#include "messages/str_csv.h"

#include <string>

CString StrCsvField(const CString& entry) {
  std::string_view e = entry.view();
  bool quote = false;
  std::string out;
  for (std::size_t i = 0; i < e.size(); ++i) {
    const auto c = static_cast<unsigned char>(e[i]);
    quote = quote || c == '"' || c == ',' || (c >= 0x01 && c <= 0x0E);
    if (c == '"') out += '"';
    if (c == '\r' && i + 1 < e.size() && e[i + 1] == '\n') continue;
    out += static_cast<char>(c);
  }
  return quote ? CString("\"" + out + "\"") : CString(std::move(out));
}
