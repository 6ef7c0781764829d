// Device contexts saved as PNG files, for tests that draw without a window.
#include "platform/testing/window_snapshot.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/gdi.h"
#include "platform/gdi/recording_dc.h"
#include "platform/testing/temporary_folder.h"

namespace {

TEST(SaveDCPng, WritesWhatTheContextDrew) {
  platform::testing::TemporaryFolder folder;
  HDC dc = platform::gdi::CreateRecordingDC(40, 30);
  RECT r{10, 5, 20, 15};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &r, red);
  DeleteObject(red);
  ASSERT_TRUE(platform::testing::SaveDCPng(dc, folder.File("dc.png")));
  const QImage saved(QString::fromStdString(folder.File("dc.png")));
  ASSERT_EQ(saved.size(), QSize(40, 30));
  EXPECT_EQ(saved.pixel(15, 10), qRgb(255, 0, 0));
  EXPECT_EQ(saved.pixel(2, 2), qRgb(255, 255, 255));
  DeleteDC(dc);
  EXPECT_FALSE(platform::testing::SaveDCPng(nullptr, folder.File("none.png")));
}

}  // namespace
