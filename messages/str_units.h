#pragma once
// Characters as the Str functions see them: a UTF-8 sequence is one character, so a search
// never matches inside one and a cut never splits one. Positions stay byte offsets.
#include <string_view>

#include "platform/core/cstring.h"

namespace str_units {

// Bytes of the character at pos (0 at or past the end).
inline int Length(std::string_view text, int pos) { return platform::Utf8CharLength(text, pos); }

// The character at pos as a view of its bytes.
inline std::string_view At(std::string_view text, int pos) {
  return text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(Length(text, pos)));
}

// Start of the last character (0 for an empty text).
inline int LastStart(std::string_view text) {
  return text.empty() ? 0 : platform::Utf8CharStart(text, static_cast<int>(text.size()) - 1);
}

// A cut position moved back to the start of the character it falls into.
inline int CutPoint(std::string_view text, int pos) {
  if (pos <= 0) return 0;
  if (pos >= static_cast<int>(text.size())) return static_cast<int>(text.size());
  return platform::Utf8CharStart(text, pos);
}

// True when pos is where a character starts.
inline bool IsStart(std::string_view text, int pos) { return CutPoint(text, pos) == pos; }

// One byte c matches a character only when that character is the single byte c.
inline bool IsChar(std::string_view unit, char c) { return unit.size() == 1 && unit[0] == c; }

// Byte offset of the start of the n-th character (the length when there are fewer).
inline int Offset(std::string_view text, int n) {
  int i = 0;
  for (; n > 0 && i < static_cast<int>(text.size()); --n) i += Length(text, i);
  return i;
}

// Characters of the text: a UTF-8 sequence counts once.
inline int Count(std::string_view text) { return platform::Utf8CharCount(text); }

}  // namespace str_units
