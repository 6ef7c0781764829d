#include "import/ewt_time.h"

#include <gtest/gtest.h>

TEST(EwtTime, PackedHoursMinutesSeconds) {
  EXPECT_EQ(FEwtTime(0x0009050D).GetSeconds(), 13 * 3600 + 5 * 60 + 9);
  EXPECT_EQ(FEwtTime(0xFF09050D).GetSeconds(), 47109);  // the high byte is not read
  EXPECT_FALSE(FEwtTime(0x003C0000).IsDefined());      // 60 seconds
  EXPECT_FALSE(FEwtTime(0x00000019).IsDefined());      // 25 hours
}
