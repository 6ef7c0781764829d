/*
 * Writes a text as one CSV field and takes the quoting off again; the round trip gives the text
 * back, except that CR LF returns as LF.
 */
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
    // A CR before LF is dropped only after it has set quote above; a lone CR is kept.
    if (c == '\r' && i + 1 < e.size() && e[i + 1] == '\n') continue;
    out += static_cast<char>(c);
  }
  return quote ? CString("\"" + out + "\"") : CString(std::move(out));
}

CString StrUnquote(CString& text) {
  const std::string_view t = text.view();
  // A lone double quote is both front and back; the size test keeps size - 2 from wrapping.
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return text;
  std::string out;
  const std::string_view inner = t.substr(1, t.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    out += inner[i];
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
  }
  text = CString(std::move(out));
  return text;
}
