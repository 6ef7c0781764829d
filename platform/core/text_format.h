#pragma once
// Conversions between numbers and text that never depend on the process locale.
#include <cstdarg>
#include <string>
#include <string_view>

namespace platform {

// printf-style formatting under the C conventions whatever the locale. Besides the C forms
// (flags, widths, precisions, "*", "%lld", "%e", "%g" ...): "%I64d"/"%I64u" are 64-bit, a null
// "%s" gives "(null)", "%p" gives 16 upper-case hex digits without prefix, and "%n" writes
// nothing. "%.Nf" is correctly rounded at any precision.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args);

// The C library's atof and atol: leading blanks skipped, a sign, the longest valid number
// prefix (ParseDouble: decimal with exponent, hexadecimal, "inf", "nan"), 0 when there is none.
// Out of range gives infinity or 0 (ParseDouble) and saturates (ParseInteger), as strtod and
// strtol do.
double ParseDouble(std::string_view text);
long long ParseInteger(std::string_view text);

}  // namespace platform
