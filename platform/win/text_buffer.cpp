/*
 * Copies a text into a caller's buffer, shortened at a character boundary if need be, and ends it
 * with a NUL.
 */
#include "platform/win/text_buffer.h"

#include <cstring>

#include "platform/core/cstring.h"

namespace platform {

int CopyTextToBuffer(std::string_view text, char* buffer, int size) {
  if (!buffer || size < 1) return 0;
  int n = static_cast<int>(text.size());
  // One byte is kept for the NUL.
  if (n > size - 1) n = Utf8CharStart(text, size - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

}  // namespace platform
