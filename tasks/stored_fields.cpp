/*
 * Copies texts into and out of fixed-width byte fields, where a full field has no NUL.
 */
#include "tasks/stored_fields.h"

#include <algorithm>
#include <cstring>
#include <string_view>

void WriteFixedText(BYTE* field, int width, const CString& text) {
  std::memset(field, 0, static_cast<std::size_t>(width));
  const std::string_view bytes(text.GetString(), static_cast<std::size_t>(text.GetLength()));
  // The cut moves back to a character's start: "aé" in width 2 keeps only "a".
  const int length = text.GetLength() <= width ? text.GetLength() : platform::Utf8CharStart(bytes, width);
  std::memcpy(field, bytes.data(), static_cast<std::size_t>(std::max(length, 0)));
}

CString ReadFixedText(const BYTE* field, int width) {
  const char* text = reinterpret_cast<const char*>(field);
  // The bound keeps strnlen inside a full field.
  return CString(text, static_cast<int>(strnlen(text, static_cast<std::size_t>(width))));
}
