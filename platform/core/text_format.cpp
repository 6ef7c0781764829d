#include "platform/core/text_format.h"

#include <charconv>
#include <clocale>
#include <cstdio>
#include <vector>

#include "platform/core/c_locale.h"
#include "platform/core/cstring.h"

namespace platform {

namespace {

// Rewrites the framework's 64-bit length "I64" into "ll".
std::string NormaliseFormat(const char* format) {
  std::string f;
  for (const char* p = format; *p; ++p) {
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4' && p > format) {
      f += "ll";
      p += 2;
    } else {
      f += *p;
    }
  }
  return f;
}

}  // namespace

std::string FormatTextV(const char* format, va_list args) {
  if (!format) return {};
  std::string f = NormaliseFormat(format);
  locale_t previous = uselocale(CLocale());
  va_list copy;
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, f.c_str(), copy);
  va_end(copy);
  std::string out;
  if (n >= 0 && n < static_cast<int>(sizeof small)) {
    out.assign(small, static_cast<std::size_t>(n));
  } else if (n >= 0) {
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), f.c_str(), args);
    out.assign(big.data(), static_cast<std::size_t>(n));
  }
  uselocale(previous);
  return out;
}

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatTextV(format, args);
  va_end(args);
  return out;
}

double ParseDouble(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsAsciiSpace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
  if (ec == std::errc::invalid_argument || end == text.data() + i) return 0.0;
  return negative ? -value : value;
}

long long ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsAsciiSpace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned long long value = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (end == text.data() + i) return 0;
  return negative ? static_cast<long long>(0ULL - value) : static_cast<long long>(value);
}

}  // namespace platform
