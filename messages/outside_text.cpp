#include "messages/outside_text.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/windows_1252.h"

bool StrIsValidUtf8(const CString& text) {
  const std::string_view view = text.view();
  int following = 0;  // continuation bytes still owed by the current sequence
  for (std::size_t i = 0; i < view.size();) {
    // Readers ask this of every line, nearly all plain ASCII: eight such bytes are passed at once.
    if (following == 0 && i + 8 <= view.size()) {
      std::uint64_t eight;
      std::memcpy(&eight, view.data() + i, sizeof eight);
      if ((eight & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(view[i++]);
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
