/*
 * Turns numbers into text and text into numbers under the C locale, whatever locale the process
 * runs in. Formatting walks the format once: plain runs are copied, while each conversion is read
 * into a Conversion, rebuilt as a printf spec for one value and handed to snprintf. The helpers
 * draw on one shared va_list, so arguments must be taken in exactly the order the format names
 * them. Parsing computes short plain decimals directly, leaves other floating forms to strtod_l
 * and accumulates integers by hand.
 */
#include "platform/core/text_format.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/c_locale.h"
#include "platform/core/cstring.h"

namespace platform {

namespace {

// Sets the C locale on this thread for as long as it lives.
class CLocaleScope {
 public:
  // uselocale affects the calling thread alone and returns the locale it replaces, which the
  // destructor puts back on every way out, exceptions included.
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

// Formats one value by one conversion (spec) and appends the result.
template <class T>
void AppendOne(std::string& out, const std::string& spec, T value) {
  char small[128];
  // snprintf returns the length the whole text needs, even when it had to cut it. Up to 127
  // characters fit beside the terminator; a longer text is formatted again into a string of n + 1
  // bytes, and the terminator is left out of the result.
  int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (n < 0) return;
  if (n < static_cast<int>(sizeof small)) {
    out.append(small, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  out.append(big.data(), static_cast<std::size_t>(n));
}

enum class Length { None, Char, Short, Long, LongLong, Max, Size, PtrDiff, LongDouble };

// One conversion, read from the format: "%" flags width precision length conversion.
struct Conversion {
  std::string flags;
  // -1 means not given, which is not the same as 0: for 2.5, "%f" gives "2.500000" but "%.0f"
  // gives "2".
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char kind = 0;
};

// Reads digits and leaves p at the first other character; no digits give 0. Clamping at every step
// keeps n * 10 + 9 well inside a long long, however many digits follow.
int ReadNumber(const char*& p) {
  long long n = 0;
  while (*p >= '0' && *p <= '9') {
    n = std::min<long long>(n * 10 + (*p - '0'), INT_MAX);
    ++p;
  }
  return static_cast<int>(n);
}

// Reads the conversion that p points at (just past the '%'); p is left past it.
Conversion ReadConversion(const char*& p, va_list& args) {
  Conversion c;
  while (*p && std::string_view("-+ #0'").find(*p) != std::string_view::npos) c.flags += *p++;
  if (*p == '*') {
    ++p;
    int w = va_arg(args, int);
    // A negative "*" width means left-justify in its absolute value: -3 becomes flag '-' and width
    // 3. INT_MIN has no positive counterpart in an int, so it is clamped.
    if (w < 0) {
      c.flags += '-';
      w = w == INT_MIN ? INT_MAX : -w;
    }
    c.width = w;
  } else if (*p >= '0' && *p <= '9') {
    c.width = ReadNumber(p);
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      ++p;
      int prec = va_arg(args, int);
      // A negative "*" precision counts as not given.
      c.precision = prec < 0 ? -1 : prec;
    } else {
      // A point without digits gives precision 0, as C prescribes for "%.f".
      c.precision = ReadNumber(p);
    }
  }
  // The framework's "I64", "I32" and "I" lengths beside the C ones.
  if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
    c.length = Length::LongLong;
    p += 3;
  } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
    // The length stays None, because an int already has 32 bits.
    p += 3;
  } else if (p[0] == 'h' && p[1] == 'h') {
    c.length = Length::Char;
    p += 2;
  } else if (p[0] == 'l' && p[1] == 'l') {
    c.length = Length::LongLong;
    p += 2;
  } else {
    // The longer prefixes are tested first; otherwise "hh" would be read as 'h' with a second 'h'
    // as the conversion, and "I64" as a bare 'I'.
    switch (*p) {
      case 'h': c.length = Length::Short; ++p; break;
      case 'l': c.length = Length::Long; ++p; break;
      case 'q': c.length = Length::LongLong; ++p; break;
      case 'L': c.length = Length::LongDouble; ++p; break;
      case 'j': c.length = Length::Max; ++p; break;
      case 'z': c.length = Length::Size; ++p; break;
      case 't': c.length = Length::PtrDiff; ++p; break;
      case 'I': c.length = Length::PtrDiff; ++p; break;
      default: break;
    }
  }
  // At the end of the format kind is 0 and p stays on the terminator, so the caller's loop stops
  // there.
  c.kind = *p ? *p++ : 0;
  return c;
}

// Rebuilds the conversion with "*" already replaced by its number, so that snprintf needs just the
// value. Flag '-', width 8 and precision 3 with kind 'f' give "%-8.3f".
std::string Spec(const Conversion& c, const char* length, char kind) {
  std::string s = "%" + c.flags;
  if (c.width >= 0) s += std::to_string(c.width);
  if (c.precision >= 0) s += "." + std::to_string(c.precision);
  return s + length + kind;
}

// The type given to va_arg must match what the caller passed, or the later arguments are misread.
// A char or short arrives promoted to int, and the "hh" or "h" in the spec narrows it again.
void AppendInteger(std::string& out, const Conversion& c, va_list& args) {
  bool isSigned = c.kind == 'd' || c.kind == 'i';
  switch (c.length) {
    case Length::Char:
      return AppendOne(out, Spec(c, "hh", c.kind), va_arg(args, int));
    case Length::Short:
      return AppendOne(out, Spec(c, "h", c.kind), va_arg(args, int));
    case Length::Long:
      if (isSigned) return AppendOne(out, Spec(c, "l", c.kind), va_arg(args, long));
      return AppendOne(out, Spec(c, "l", c.kind), va_arg(args, unsigned long));
    case Length::LongLong:
    // 'L' before an integer conversion is read as "ll".
    case Length::LongDouble:
      if (isSigned) return AppendOne(out, Spec(c, "ll", c.kind), va_arg(args, long long));
      return AppendOne(out, Spec(c, "ll", c.kind), va_arg(args, unsigned long long));
    case Length::Max:
      if (isSigned) return AppendOne(out, Spec(c, "j", c.kind), va_arg(args, std::intmax_t));
      return AppendOne(out, Spec(c, "j", c.kind), va_arg(args, std::uintmax_t));
    case Length::Size:
    case Length::PtrDiff:
      if (isSigned) return AppendOne(out, Spec(c, "t", c.kind), va_arg(args, std::ptrdiff_t));
      return AppendOne(out, Spec(c, "z", c.kind), va_arg(args, std::size_t));
    case Length::None:
      if (isSigned) return AppendOne(out, Spec(c, "", c.kind), va_arg(args, int));
      return AppendOne(out, Spec(c, "", c.kind), va_arg(args, unsigned));
  }
}

// Pointers: 16 upper-case hexadecimal digits, no prefix; width and '-' still apply.
void AppendPointer(std::string& out, const Conversion& c, va_list& args) {
  auto value = reinterpret_cast<std::uintptr_t>(va_arg(args, void*));
  // Sixteen digits and the terminator. They are then printed as a string so that the width pads
  // with blanks: 0xff under "%18p" gets two blanks in front. Precision and the other flags are
  // dropped.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(value));
  Conversion text;
  text.flags = c.flags.find('-') != std::string::npos ? "-" : "";
  text.width = c.width;
  AppendOne(out, Spec(text, "", 's'), static_cast<const char*>(digits));
}

}  // namespace

std::string FormatTextV(const char* format, va_list args) {
  if (!format) return {};
  CLocaleScope cLocale;
  va_list ap;
  // The helpers take the list by reference so that each one continues where the last stopped. A
  // va_list parameter may have decayed to a pointer, so a local copy is what they can bind to; it
  // needs its own va_end.
  va_copy(ap, args);
  std::string out;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      const char* run = p;
      while (*p && *p != '%') ++p;
      out.append(run, static_cast<std::size_t>(p - run));
      continue;
    }
    // Kept so that an unknown or unfinished conversion can be copied out whole.
    const char* start = p++;
    Conversion c = ReadConversion(p, ap);
    switch (c.kind) {
      case '%':
        out += '%';
        break;
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        AppendInteger(out, c, ap);
        break;
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        if (c.length == Length::LongDouble) {
          AppendOne(out, Spec(c, "L", c.kind), va_arg(ap, long double));
        } else {
          // An 'l' is dropped here, since "%lf" and "%f" both take a double.
          AppendOne(out, Spec(c, "", c.kind), va_arg(ap, double));
        }
        break;
      case 'c':
        AppendOne(out, Spec(c, "", 'c'), va_arg(ap, int));
        break;
      case 's': {
        const char* s = va_arg(ap, const char*);
        AppendOne(out, Spec(c, "", 's'), s ? s : "(null)");
        break;
      }
      case 'p':
        AppendPointer(out, c, ap);
        break;
      // The argument is still taken from the list, or the conversions after it would read the
      // wrong ones.
      case 'n':
        (void)va_arg(ap, void*);  // never written through
        break;
      default:
        out.append(start, static_cast<std::size_t>(p - start));  // not a conversion: kept as written
        break;
    }
  }
  va_end(ap);
  return out;
}

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatTextV(format, args);
  va_end(args);
  return out;
}

namespace {

// Digits with at most one point, fifteen digits at most: the digits as a whole number and the
// power of ten are both exact in a double, so one division gives the correctly rounded value,
// the very one strtod gives, without its cost. Any other form is left to strtod.
std::optional<double> ReadPlainDecimal(std::string_view number) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  long long digits = 0;
  int count = 0;
  int fractionDigits = 0;
  bool point = false;
  for (const char c : number) {
    if (c == '.' && !point) {
      point = true;
    } else if (IsAsciiDigit(static_cast<unsigned char>(c)) && count < 15) {
      digits = digits * 10 + (c - '0');
      ++count;
      if (point) ++fractionDigits;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0) return std::nullopt;
  // "30.500" gives 30500 / 1000, which is 30.5.
  return static_cast<double>(digits) / kPowersOfTen[fractionDigits];
}

}  // namespace

double ParseDouble(std::string_view text) {
  // strtod needs a terminated text: copy only what can belong to the number ("inf",
  // "nan(...)", hexadecimal and exponent forms included).
  std::size_t i = 0;
  while (i < text.size() && IsAsciiSpace(static_cast<unsigned char>(text[i]))) ++i;
  std::size_t end = i;
  while (end < text.size()) {
    auto c = static_cast<unsigned char>(text[end]);
    if (!IsAsciiAlnum(c) && c != '.' && c != '+' && c != '-' && c != '(' && c != ')' && c != '_') break;
    ++end;
  }
  // The cut may hold more than the number, as in "-2.25xyz"; strtod_l then stops at the first
  // character that does not fit. An empty cut gives 0.
  const std::string_view number = text.substr(i, end - i);
  if (const std::optional<double> plain = ReadPlainDecimal(number)) return *plain;
  return strtod_l(std::string(number).c_str(), nullptr, CLocale());
}

long long ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsAsciiSpace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Magnitudes past the range stop growing: the result saturates, as strtol's does.
  const unsigned long long limit = negative ? 0ULL - static_cast<unsigned long long>(LLONG_MIN) : LLONG_MAX;
  // The magnitude is built unsigned because that of LLONG_MIN, 9223372036854775808, is one more
  // than a long long can hold.
  unsigned long long value = 0;
  for (; i < text.size() && IsAsciiDigit(static_cast<unsigned char>(text[i])); ++i) {
    unsigned digit = static_cast<unsigned>(text[i] - '0');
    // The test comes before the multiplication, so nothing overflows. With limit
    // 9223372036854775807 and value 922337203685477580, a 7 is still taken but an 8 gives the
    // limit, and further digits leave it there.
    value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
  }
  return negative ? static_cast<long long>(0ULL - value) : static_cast<long long>(value);
}

}  // namespace platform
