/*
 * Checks decimals from construction to text, including the reports that faulty pictures leave in
 * the log. Most cases build a value and format it at once, and those that expect a logic error
 * first set up a test run to count or record it.
 */
#include "foundation/decimal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/entity.h"
#include "messages/test_run.h"

TEST(Decimal, FormatsByTheGivenOrItsOwnPicture) {
  EXPECT_EQ(FDecimal(300, 0, "", "").GetString(kIntegerPicture), "300");
  EXPECT_EQ(FDecimal(5, 0, "", "").GetString(""), "");      // no picture at all
  EXPECT_EQ(FDecimal(5, 0, "", "00").GetString(""), "05");  // the own picture
  EXPECT_EQ(FDecimal(5, kValueUndefined, "", "00").GetString(""), "");
  // Reading skips the leading blank and stops at the "k", and the own picture then formats 12.5.
  EXPECT_EQ(FDecimal::FromText(" 12.5km", 0, "", "990.9").GetString(""), "12.5");
  EXPECT_EQ(FDecimal::FromUnsigned(4294967295u, 0, "", kIntegerPicture).GetString(""), "4294967295");
  FDecimal percent(45, 0, "", "");
  EXPECT_EQ(percent.GetBracketedString("990"), "(45)");
  // The bracketed form leaves its picture behind as the value's own.
  EXPECT_EQ(percent.GetPicture(), "990");
  // "999" suppresses every zero, and with no digits left there are no brackets either.
  EXPECT_EQ(FDecimal(0, 0, "", "").GetBracketedString("999"), "");
}

TEST(Decimal, AForeignPictureCharacterIsALogicError) {
  FTestRun app;
  EXPECT_EQ(FDecimal(0.5, 0, "", "").GetString("9x.09"), "0.5");
  EXPECT_EQ(app.GetLogicErrors(), 1);
}

TEST(Decimal, EntityColumnsAreNewUndefinedValues) {
  FEntity entity(1, "e", nullptr);
  std::unique_ptr<FDecimal> first(entity.GetDecimal(0));
  std::unique_ptr<FDecimal> second(entity.GetDecimal(0));
  // Each call makes a new object that the caller owns, hence the unique_ptr.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetState(), kValueUndefined);
  EXPECT_EQ(first->GetPicture(), kDecimalPicture);
  EXPECT_EQ(first->GetString(""), "");
}

TEST(Decimal, IntegersRangesAndShorts) {
  EXPECT_EQ(FDecimal::FromWord(65535, 0, "", kIntegerPicture).GetString(""), "65535");
  // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
  EXPECT_EQ(FDecimal::FromInt(-2147483647 - 1, 0, "", kIntegerPicture).GetString(""), "-2147483648");
  EXPECT_EQ(FDecimal(2.5, 0, "", "").GetShort(), 3);
  EXPECT_EQ(FDecimal(-2.5, 0, "", "").GetShort(), -3);
  EXPECT_EQ(FDecimal(0.0, 0, "", "").GetShort(), 0);
  EXPECT_EQ(FDecimal(40000, 0, "", "").GetShort(), static_cast<SHORT>(40000));
  EXPECT_TRUE(FDecimal(60, 0, "", "").IsBetweenZeroAnd(60));
  EXPECT_FALSE(FDecimal(60, 0, "", "").IsBelowLimit(60));
  EXPECT_FALSE(FDecimal(-1, 0, "", "").IsBetweenZeroAnd(60));
}

TEST(Decimal, PictureFaultsAreReportedWithTheirSites) {
  messages_testing::LoggedRun logged;
  // The "x" stands in the decimals, so the site is E001 and no remaining picture is logged.
  EXPECT_EQ(FDecimal(1.5, 0, "", "").GetString("990.0x"), "1.50");
  // Here it stands in the integer part: E002, with "x90" logged as the rest.
  EXPECT_EQ(FDecimal(5, 0, "", "").GetString("9x90"), "005");
  const std::string log = logged.LogBytes();
  EXPECT_NE(log.find("'Dec:GetStr:E001'"), std::string::npos);
  EXPECT_NE(log.find("[1.50000000] '990.0x' '990.0x' '1.50'"), std::string::npos) << log;
  EXPECT_NE(log.find("'Dec:GetStr:E002'"), std::string::npos);
  EXPECT_NE(log.find("[5.00000000] '9x90' '9x90' 'x90' '005'"), std::string::npos) << log;
}
