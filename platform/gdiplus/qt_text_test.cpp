/*
 * Checks that embedded NULs and a non-ASCII letter come back unchanged from a QString.
 */
#include "platform/gdiplus/qt_text.h"

#include <gtest/gtest.h>

TEST(QtText, EveryByteSurvivesTheRoundTrip) {
  const CString withNul("ab\0cab\0d", 8);
  EXPECT_EQ(platform::FromQString(platform::ToQString(withNul)), withNul);
  EXPECT_EQ(platform::FromQString(platform::ToQString("Zürich")), "Zürich");
}
