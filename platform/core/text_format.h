#pragma once
// Conversions between numbers and text that never depend on the process locale.
#include <cstdarg>
#include <string>
#include <string_view>

namespace platform {

// printf-style formatting under the C conventions whatever the locale: "%d", "%u", "%lX",
// "%.8lX", "%f", "%.Nf", "%s", "%c", "%I64d"/"%I64u" (64-bit), "%p" (16 upper-case hex digits).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args);

// The C library's atof/atol: leading blanks skipped, the longest valid number prefix taken,
// 0 when there is none.
double ParseDouble(std::string_view text);
long long ParseInteger(std::string_view text);

}  // namespace platform
