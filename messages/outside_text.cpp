#include "messages/outside_text.h"

#include "platform/core/windows_1252.h"

bool StrIsValidUtf8(const CString& text) {
  int following = 0;  // continuation bytes still owed by the current sequence
  for (const char c : text.view()) {
    const auto byte = static_cast<unsigned char>(c);
    if (following > 0) {
      if ((byte & 0xC0) != 0x80) return false;
      --following;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      following = 3;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      following = 2;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      following = 1;
    } else if (byte >= 0x80) {
      return false;
    }
  }
  return following == 0;
}

CString StrFromOutside(const CString& text) {
  return StrIsValidUtf8(text) ? text : CString(platform::Windows1252ToUtf8(text.view()));
}
