#pragma once
// File-name patterns: '*' stands for any run of characters, '?' for one character (a UTF-8
// sequence is one character), letters match without regard to case. A pattern ending in
// ".*" also matches the name without that ending ("*.*" matches every name, as on Windows).
#include <string_view>

namespace platform {

bool MatchesWildcard(std::string_view name, std::string_view pattern);

// True when the text holds '*' or '?'.
bool HasWildcards(std::string_view text);

}  // namespace platform
