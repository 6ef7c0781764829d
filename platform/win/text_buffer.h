#pragma once
// Texts handed out into a caller's buffer of a given size in bytes, NUL included.
#include <string_view>

#include "platform/core/types.h"

namespace platform {

// Copies as much of the text as fits without cutting a UTF-8 sequence, then a NUL; the
// bytes copied. Nothing for a null buffer or a size below 1.
int CopyTextToBuffer(std::string_view text, char* buffer, int size);

}  // namespace platform
