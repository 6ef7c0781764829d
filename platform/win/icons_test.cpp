// Icons from the bitmap resources, and buttons that show them.
#include "platform/win/icons.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/testing/recording_window.h"
#include "platform/testing/render_window.h"
#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"

namespace {

// The checks run from handle to pixels: first which ids give an icon and that handles are shared,
// then what one icon looks like as a Qt image.
TEST(Icons, AreSharedPerIdSeeThroughOnTheirKeyAndMissingForUnknownIds) {
  HICON open = LoadIcon(nullptr, MAKEINTRESOURCE(10224));
  ASSERT_NE(open, nullptr);
  // Comparing the handles themselves shows that the second load returns the first icon and not a
  // copy of it.
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(10224)), open);
  for (int id : {10225, 10203, 10202}) EXPECT_NE(LoadIcon(nullptr, MAKEINTRESOURCE(id)), nullptr) << id;
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(32001)), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, "10224"), nullptr);  // by id only

  const QImage image = platform::QtImageOfIcon(open);
  // The size is asserted before the pixels are read, because the coordinates below must lie inside
  // the image.
  ASSERT_EQ(image.size(), QSize(16, 16));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);       // key colour
  EXPECT_EQ(image.pixel(8, 6), qRgb(0, 0, 0));    // the triangle
  EXPECT_TRUE(platform::QtImageOfIcon(nullptr).isNull());
}

TEST(Icons, TheArrowCursorIsOneSharedHandleThatIsNoIcon) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
  // A cursor handle gives a null image here, which shows that it does not name an icon.
  EXPECT_TRUE(platform::QtImageOfIcon(arrow).isNull());
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(10224)), nullptr);
}

TEST(Icons, AButtonDrawsTheIconItIsGiven) {
  platform::testing::RecordingWindow parent;
  HWND button = CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_ICON, 0, 0, 40, 30, parent.hwnd(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)), nullptr, nullptr);
  // Counts pixels with a grey value under 60 for x 14 to 25 and y 10 to 19, so at most 12 * 10 =
  // 120. A 16 by 16 icon centred in the 40 by 30 button would cover x 12 to 27 and y 7 to 22,
  // which holds that whole area.
  auto darkInMiddle = [](const QImage& image) {
    int dark = 0;
    for (int y = 10; y < 20; ++y) {
      for (int x = 14; x < 26; ++x) dark += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
    }
    return dark;
  };
  // Without an image the count must be 0, otherwise the count after BM_SETIMAGE would prove
  // nothing about the icon.
  EXPECT_EQ(darkInMiddle(platform::testing::RenderWindow(button)), 0);
  HICON down = LoadIcon(nullptr, MAKEINTRESOURCE(10202));
  // BM_SETIMAGE answers with the image it replaces, here none.
  EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(down)), 0);
  EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(down));
  const QImage shown = platform::testing::RenderWindow(button);
  ASSERT_FALSE(shown.isNull());
  // The icon's dark triangle sits in the middle, where the plain face had no ink.
  EXPECT_GT(darkInMiddle(shown), 20);
  EXPECT_GT(qGray(shown.pixel(3, 3)), 150);  // around it the face shows through the key
  // The icon is not destroyed with the button, since it is shared by id.
  DestroyWindow(button);
}

}  // namespace
