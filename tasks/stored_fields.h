#pragma once
// The fixed fields of the task files, little-endian as the machine's own: numbers copied in and
// out, texts padded with NUL bytes, cut to the field (never inside a UTF-8 sequence) and read up
// to the first NUL.
#include <cstring>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

template <typename T>
T GetStoredField(const BYTE* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <typename T>
void PutStoredField(BYTE* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

void WriteFixedText(BYTE* field, int width, const CString& text);
CString ReadFixedText(const BYTE* field, int width);
