#include "foundation/decimal.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/entity.h"

TEST(Decimal, DigitPictures) {
  struct Case {
    double value;
    const char* picture;
    const char* expected;
  } cases[] = {
      {0.0, kDecimalPicture, "0.0"},   {2.0, kDecimalPicture, "2.0"},  {2.5, kDecimalPicture, "2.5"},
      {1.126, "990.09", "1.13"},       {1.1, "990.09", "1.1"},         {7, "00", "07"},
      {5, "2220", "   5"},             {-5, "2220", "  -5"},           {-5, "9990", "-5"},
      {0, "999", ""},                  {0, "9990", "0"},               {1.0, "0.29", "1. "},
      {-0.004, "0.00", "-.00"},        {-0.004, "90.00", "-0.00"},     {-0.0, "9990", "0"},
      {300, kIntegerPicture, "300"},   {4294967295.0, kIntegerPicture, "4294967295"},
      {0.5, ".29", ".5"},              {1234.5678, "9990.99", "1234.57"},
      // Numbers that do not fit are widened instead of losing digits.
      {12345, "9990", "12345"},        {-1234, "9990", "-1234"},       {-2147483648.0, kIntegerPicture, "-2147483648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FDecimal(c.value, 0, "", "").GetString(c.picture), c.expected) << c.value << " " << c.picture;
  }
  EXPECT_EQ(FDecimal(5, 0, "", "").GetString(""), "");              // no picture at all
  EXPECT_EQ(FDecimal(5, 0, "", "00").GetString(""), "05");          // the own picture
  EXPECT_EQ(FDecimal(5, kValueUndefined, "", "00").GetString(""), "");
  EXPECT_EQ(FDecimal::FromText(" 12.5km", 0, "", "990.9").GetString(""), "12.5");
  FDecimal percent(45, 0, "", "");
  EXPECT_EQ(percent.GetBracketedString("990"), "(45)");
  EXPECT_EQ(percent.GetPicture(), "990");
}

TEST(Decimal, EntityColumnsAreNewUndefinedValues) {
  FEntity entity(1, "e", nullptr);
  std::unique_ptr<FDecimal> first(entity.GetDecimal(0));
  std::unique_ptr<FDecimal> second(entity.GetDecimal(0));
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetState(), kValueUndefined);
  EXPECT_EQ(first->GetPicture(), kDecimalPicture);
  EXPECT_EQ(first->GetString(""), "");
}
