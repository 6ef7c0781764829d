#include "messages/str_escapes.h"

#include <string>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

CString StrDecodeEscapes(CString& text, char escape) {
  const std::string_view t = text.view();
  std::string out;
  out.reserve(t.size());
  std::size_t i = 0;
  while (i < t.size()) {
    if (t[i] != escape) {
      out += t[i++];
      continue;
    }
    const std::size_t left = t.size() - i - 1;
    if (left == 0) break;  // a lone escape at the end goes
    if (left == 1) {
      // One character left: a digit is the code, anything else stays as written.
      const int digit = HexValue(t[i + 1]);
      if (digit >= 0) {
        out += static_cast<char>(digit);
      } else {
        out.append(t.substr(i, 2));
      }
      break;
    }
    const int high = HexValue(t[i + 1]);
    const int low = HexValue(t[i + 2]);
    if (high < 0 || low < 0) {
      out += t[i++];  // not an escape: kept, and the scan goes on after it
      continue;
    }
    out += static_cast<char>(high * 16 + low);
    i += 3;
  }
  text = CString(std::move(out));
  return text;
}
