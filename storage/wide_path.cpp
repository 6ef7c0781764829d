/*
 * Decodes a UTF-8 path into the fixed wide buffer, one element per sequence.
 */
#include "storage/wide_path.h"

#include <cstring>

FWidePath::FWidePath(const CString& path) {
  // UTF-8 to code points; a stray byte stands for itself.
  const auto* bytes = reinterpret_cast<const unsigned char*>(path.GetString());
  const int length = path.GetLength();
  int out = 0;
  for (int at = 0; at < length; ++out) {
    if (out >= kLength - 1) {
      std::memset(text_, 0, sizeof text_);
      return;
    }
    const int size = platform::Utf8SequenceLength(bytes[at]);
    wchar_t code = bytes[at];
    if (size > 1 && at + size <= length) {
      // The mask keeps the lead byte's payload bits: C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) |
      // 0x29 = 0xE9.
      code = bytes[at] & (0xFF >> (size + 1));
      for (int i = 1; i < size; ++i) code = (code << 6) | (bytes[at + i] & 0x3F);
      at += size;
    } else {
      ++at;
    }
    text_[out] = code;
  }
}
