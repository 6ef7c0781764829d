/*
 * Checks the text of the traced header line exactly, and that a missing trace or header adds no
 * line.
 */
#include "graphics/bitmap_header_trace.h"

#include <gtest/gtest.h>

#include "graphics/application.h"
#include "graphics/test_application.h"
#include "platform/gdi/bitmap_info.h"

using messages_testing::LoggedApplication;

TEST(BitmapHeaderTrace, IsOneLineOfItsFields) {
  LoggedApplication logged;
  // The negative height and the -1 test the signed fields; 921600 is 640 * 480 * 3 and must appear
  // in hex as 000E1000.
  const BITMAPINFOHEADER header{40, 640, -480, 1, 24, 0, 921600, 2835, -1, 0, 7};
  TraceBitmapInfoHeader(logged.app->GetTrace(), &header);
  EXPECT_EQ(logged.LogLines().back(),
            "14:03:22:045 ----  info header: [x00000028] [640] [-480] [1 1] [24 18] [x00000000] [x000E1000] [2835] [-1] "
            "[x00000000] [x00000007]");
  const auto count = logged.LogLines().size();
  TraceBitmapInfoHeader(logged.app->GetTrace(), nullptr);
  TraceBitmapInfoHeader(nullptr, &header);
  EXPECT_EQ(logged.LogLines().size(), count);
}
