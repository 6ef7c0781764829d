#include "foundation/digit_picture.h"

#include <clocale>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

struct PictureCase {
  double value;
  const char* picture;
  const char* expected;
};

// Results written out, blanks included; the test main runs under a decimal-comma locale.
const PictureCase kPictureCases[] = {
    // As many decimals as needed: the first decimal position keeps its zero.
    {0.0, kDecimalPicture, "0.0"},
    {2.0, kDecimalPicture, "2.0"},
    {2.5, kDecimalPicture, "2.5"},
    {1234.5, kDecimalPicture, "1234.5"},
    {0.1, kDecimalPicture, "0.1"},
    {-3.25, kDecimalPicture, "-3.25"},
    {1.126, "990.09", "1.13"},
    {1.1, "990.09", "1.1"},
    {1.0, "990.09", "1.0"},
    {1234.5678, "9990.99", "1234.57"},
    {7, "00", "07"},
    {7, "000", "007"},
    {300, kIntegerPicture, "300"},
    {4294967295.0, kIntegerPicture, "4294967295"},
    {2.5, kIntegerPicture, "2"},  // the conversion rounds halves to even
    {3.5, kIntegerPicture, "4"},
    // Blanked positions.
    {5, "2220", "   5"},
    {-5, "2220", "  -5"},
    {1.0, "0.29", "1. "},
    {1.0, "0.92", "1"},
    {12, "220.0", " 12.0"},
    {0, "2220", "   0"},
    // Zero and the sign.
    {0, "999", ""},
    {0, "9990", "0"},
    {-5, "9990", "-5"},
    {-5, "00", "-5"},
    {-0.0, "9990", "0"},
    {-0.004, "9990", "-0"},
    {-0.004, "0.00", "-.00"},
    {-0.004, "90.00", "-0.00"},
    {0.5, ".29", ".5"},
    {-0.5, ".9", "-.5"},
    // Numbers too wide for their picture are widened, never cut.
    {12345, "9990", "12345"},
    {-1234, "9990", "-1234"},
    {-12345, "9990", "-12345"},
    {10234, "9990", "10234"},
    {100, "90", "100"},
    {12345, "2220", "12345"},
    {-99, "90", "-99"},
    {1.0, ".29", "1. "},
    {-2147483648.0, kIntegerPicture, "-2147483648"},
    {123456789012.5, kDecimalPicture, "123456789012.5"},
};

}  // namespace

TEST(DigitPicture, FormatsByTheTable) {
  for (const auto& c : kPictureCases) {
    EXPECT_EQ(FormatByPicture(c.value, c.picture).str(), c.expected) << c.value << " by " << c.picture;
  }
}

TEST(DigitPicture, SameUnderTheCLocaleAsUnderADecimalCommaOne) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  for (const auto& c : kPictureCases) EXPECT_EQ(FormatByPicture(c.value, c.picture).str(), c.expected);
  std::setlocale(LC_ALL, before.c_str());
}

TEST(DigitPicture, EmptyPictureGivesEmptyText) { EXPECT_EQ(FormatByPicture(5, "").str(), ""); }

TEST(DigitPicture, LargeMagnitudesKeepEveryDigit) {
  // 1e300 has 301 integer digits; with sixteen decimal positions nothing may be cut.
  const std::string text = FormatByPicture(1e300, kDecimalPicture).str();
  ASSERT_EQ(text.size(), 303u);
  EXPECT_EQ(text.substr(0, 3), "100");
  EXPECT_EQ(text.substr(text.size() - 2), ".0");
  EXPECT_EQ(FormatByPicture(-1.7976931348623157e308, "0.00").str().size(), 313u);  // '-', 309 digits, 3
}

TEST(DigitPicture, ForeignCharactersStopWhereTheSuppressionReachesThem) {
  FPictureFault fault;
  EXPECT_EQ(FormatByPicture(1.5, "990.0x", &fault).str(), "1.50");
  EXPECT_STREQ(fault.site, "Dec:GetStr:E001");
  EXPECT_EQ(fault.picture, "990.0x");
  EXPECT_EQ(fault.text, "1.50");

  fault = FPictureFault();
  EXPECT_EQ(FormatByPicture(5, "9x90", &fault).str(), "005");
  EXPECT_STREQ(fault.site, "Dec:GetStr:E002");
  EXPECT_EQ(fault.picture, "9x90");
  EXPECT_EQ(fault.remaining, "x90");

  // Behind a significant digit the loops never look: no fault.
  fault = FPictureFault();
  EXPECT_EQ(FormatByPicture(1234, "x990", &fault).str(), "1234");
  EXPECT_EQ(FormatByPicture(1.25, "0.0x", &fault).str(), "1.25");
  EXPECT_EQ(fault.site, nullptr);
}
