#pragma once
// Text in the Windows-1252 code page turned into UTF-8 (text from outside that is not valid
// UTF-8 is taken as Windows-1252). The five bytes the code page leaves undefined become the C1
// control characters of the same number.
#include <string>
#include <string_view>

namespace platform {

std::string Windows1252ToUtf8(std::string_view text);
// One byte's character.
std::string Windows1252CharToUtf8(unsigned char byte);

}  // namespace platform
