#pragma once
// Texts in the fixed-width fields of the task files: padded with NUL bytes, cut to the field
// (never inside a UTF-8 sequence), read up to the first NUL.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

void WriteFixedText(BYTE* field, int width, const CString& text);
CString ReadFixedText(const BYTE* field, int width);
