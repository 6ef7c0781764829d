#include "foundation/decimal.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/entity.h"
#include "messages/application.h"

TEST(Decimal, FormatsByTheGivenOrItsOwnPicture) {
  EXPECT_EQ(FDecimal(300, 0, "", "").GetString(kIntegerPicture), "300");
  EXPECT_EQ(FDecimal(5, 0, "", "").GetString(""), "");      // no picture at all
  EXPECT_EQ(FDecimal(5, 0, "", "00").GetString(""), "05");  // the own picture
  EXPECT_EQ(FDecimal(5, kValueUndefined, "", "00").GetString(""), "");
  EXPECT_EQ(FDecimal::FromText(" 12.5km", 0, "", "990.9").GetString(""), "12.5");
  EXPECT_EQ(FDecimal::FromUnsigned(4294967295u, 0, "", kIntegerPicture).GetString(""), "4294967295");
  FDecimal percent(45, 0, "", "");
  EXPECT_EQ(percent.GetBracketedString("990"), "(45)");
  EXPECT_EQ(percent.GetPicture(), "990");
  EXPECT_EQ(FDecimal(0, 0, "", "").GetBracketedString("999"), "");
}

TEST(Decimal, AForeignPictureCharacterIsALogicError) {
  FApplication app;
  EXPECT_EQ(FDecimal(0.5, 0, "", "").GetString("9x.09"), "0.5");
  EXPECT_EQ(app.GetLogicErrors(), 1);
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
