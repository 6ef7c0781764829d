#include "messages/str_fit.h"

#include <string>

#include <gtest/gtest.h>

// A datum field of several kilobytes once held the window thread for seconds: each character
// dropped measured the whole text again.
TEST(StrFitCost, ALongTextIsMeasuredAFewTimesNotOncePerCharacter) {
  std::string long_;
  for (int i = 0; i < 6000; ++i) long_ += static_cast<char>('a' + i % 26);
  const CString whole(long_.c_str());
  int measured = 0;
  // Seven pixels a character, as a fixed-pitch font.
  const FStrMeasure measure = [&measured](const CString& text) {
    ++measured;
    return 7 * text.GetLength();
  };
  const CString end = StrFitToWidth(whole, 700, measure);
  EXPECT_EQ(end, whole.Left(96) + "...");
  EXPECT_LE(measured, 20);
  measured = 0;
  const CString middle = StrFitToWidthMiddle(whole, 700, measure);
  EXPECT_EQ(middle, whole.Left(48) + "..." + whole.Right(48));
  EXPECT_LE(measured, 20);
}
