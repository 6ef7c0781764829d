/*
 * Checks formatting and parsing while the process itself uses a decimal comma, so that any
 * dependence on the process locale shows as a wrong separator. The first test establishes that
 * premise; the others compare tables of inputs with exact results. Some conversions go through a
 * local variadic wrapper, and CString is tested as both the target and the source of a format.
 */
#include "platform/core/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/cstring.h"

namespace {

// Without the format attribute, so that the framework's "%I64d" can be written.
std::string Fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = platform::FormatTextV(format, args);
  va_end(args);
  return out;
}

}  // namespace

TEST(TextFormat, TheProcessLocaleHasADecimalComma) {
  // The premise of the tests below: the test main runs under a decimal-comma locale.
  char buffer[16];
  // The plain snprintf must show the comma. The assertion ends only this test, so the others still
  // run without the locale but then prove less.
  std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
  ASSERT_EQ(std::string(buffer), "2,5") << "no decimal-comma locale: tools/install-deps generates de_DE.UTF-8";
  EXPECT_EQ(platform::ParseDouble("1.5"), 1.5);
  EXPECT_EQ(platform::FormatText("%.5f", 2.5), "2.50000");
}

TEST(TextFormat, Conversions) {
  // Its address is passed to "%n" below, and the value must still be 77 after all the cases have
  // been formatted.
  int untouched = 77;
  struct {
    std::string got;
    const char* want;
  } cases[] = {
      {Fmt("%d|%5d|%-5d|%+d|%05d", -5, 42, 42, 3, -42), "-5|   42|42   |+3|-0042"},
      {Fmt("%u %ld %lu", 4294967295u, -1234567890123L, 1234567890123UL), "4294967295 -1234567890123 1234567890123"},
      {Fmt("%lX [x%.8lX] %x %X %#x", 0xABCDEFUL, 0xFFUL, 255, 255, 255), "ABCDEF [x000000FF] ff FF 0xff"},
      {Fmt("%lld %llu", LLONG_MIN, ULLONG_MAX), "-9223372036854775808 18446744073709551615"},
      {Fmt("[%I64d] %I64u %I32d", -5LL, 18446744073709551615ULL, 7), "[-5] 18446744073709551615 7"},
      {Fmt("%f %.5f %8.3f %.0f", 2.5, 2.5, -1.5, 1e22), "2.500000 2.50000   -1.500 10000000000000000000000"},
      {Fmt("%.2f %.20f", 2.675, 0.1), "2.67 0.10000000000000000555"},  // rounded from the exact binary value
      {Fmt("%e %g %g %G", 12345.678, 0.0001, 1e-5, 1e20), "1.234568e+04 0.0001 1e-05 1E+20"},
      {Fmt("%s|%-4s|%.2s|%s", "x", "ab", "abc", static_cast<const char*>(nullptr)), "x|ab  |ab|(null)"},
      {Fmt("%c%c %% 100%%", 'O', 'K'), "OK % 100%"},
      {Fmt("%*d|%-*d|%*d|%.*f", 4, 7, 3, 7, -3, 7, 2, 3.14159), "   7|7  |7  |3.14"},
      {Fmt("%p %p", reinterpret_cast<void*>(0x1234abcd), nullptr), "000000001234ABCD 0000000000000000"},
      {Fmt("[%18p][%-18p]", reinterpret_cast<void*>(0xff), reinterpret_cast<void*>(0xff)),
       "[  00000000000000FF][00000000000000FF  ]"},
      {Fmt("a%nb", &untouched), "ab"},
      {Fmt("%"), "%"},
  };
  // The texts were already formatted when the array was initialised; this loop only compares them.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(untouched, 77);
  // 1e300 has 301 digits before the point; the point and three decimals make 305. That takes the
  // path that formats a second time into a larger buffer.
  EXPECT_EQ(platform::FormatText("%.3f", 1e300).size(), 305u);  // longer than any fixed buffer
}

TEST(TextFormat, CStringArguments) {
  CString name("Zürich");
  CString s;
  s.Format("%s/%s", name.GetString(), static_cast<const char*>(name));
  EXPECT_EQ(s, "Zürich/Zürich");
  // The argument points into the text of s itself, so the new text must be complete before the old
  // one is replaced.
  s.Format("[%s]", s.GetString());  // formatting a string from itself
  EXPECT_EQ(s, "[Zürich/Zürich]");
  s.AppendFormat(" %d", 5);
  EXPECT_EQ(s, "[Zürich/Zürich] 5");
}

TEST(TextFormat, ParsesLikeTheCLibrary) {
  // The first rows cover prefixes, blanks, signs and texts without a number. The later ones lie on
  // both sides of the fifteen-digit limit of the direct computation: "123456789012345" is just
  // within it, while "9007199254740993" has sixteen digits. That value is 2^53 + 1, halfway
  // between two doubles, and rounds to the even one, ending in 992.
  struct {
    const char* text;
    double value;
  } doubles[] = {
      {"1.5", 1.5}, {"  -2.25xyz", -2.25}, {"\t+.5", 0.5}, {"1e3", 1000.0}, {"1.5e", 1.5}, {"2E-2x", 0.02},
      {"1,5", 1.0}, {"abc", 0.0}, {"", 0.0}, {"-", 0.0}, {".", 0.0}, {"0x10", 16.0}, {"1e-400", 0.0},
      // Plain decimals, rounded as the nearest double whatever their length.
      {"0.1", 0.1}, {"30.500", 30.5}, {"5.", 5.0}, {"1.2.3", 1.2}, {"0.000000000000001", 1e-15},
      {"99999999999999.9", 99999999999999.9}, {"123456789012345", 123456789012345.0},
      {"9007199254740993", 9007199254740992.0}, {"0.30000000000000004", 0.30000000000000004},
      {"1234567890123456789", 1234567890123456789.0},
  };
  for (const auto& c : doubles) EXPECT_EQ(platform::ParseDouble(c.text), c.value) << c.text;
  // Overflow must give a signed infinity; the underflow of "1e-400" to 0 is in the table above.
  EXPECT_EQ(platform::ParseDouble("1e400"), HUGE_VAL);
  EXPECT_EQ(platform::ParseDouble("-1e400"), -HUGE_VAL);
  // A NaN compares unequal even to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(platform::ParseDouble("nan")));

  // Both ends of the range are tried exactly and far beyond. "- 1" gives 0 because no blank may
  // stand between the sign and the digits.
  struct {
    const char* text;
    long long value;
  } integers[] = {
      {" +42abc", 42}, {"-17", -17}, {"12.9", 12}, {"x1", 0}, {"", 0}, {"- 1", 0},
      {"9223372036854775807", LLONG_MAX}, {"99999999999999999999", LLONG_MAX},
      {"-9223372036854775808", LLONG_MIN}, {"-99999999999999999999", LLONG_MIN},
  };
  for (const auto& c : integers) EXPECT_EQ(platform::ParseInteger(c.text), c.value) << c.text;
}
