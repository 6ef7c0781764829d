// Windows' backing images read as they stand, and device contexts saved as PNG files.
#include "platform/testing/window_snapshot.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/gdi.h"
#include "platform/gdi/recording_dc.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/painting.h"

namespace {

TEST(SaveDCPng, WritesWhatTheContextDrew) {
  platform::testing::TemporaryFolder folder;
  HDC dc = platform::gdi::CreateRecordingDC(40, 30);
  RECT r{10, 5, 20, 15};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // FillRect leaves out the right and bottom edges, so red covers x 10 to 19 and y 5 to 14: (15,
  // 10) lies inside, (2, 2) outside.
  FillRect(dc, &r, red);
  DeleteObject(red);
  ASSERT_TRUE(platform::testing::SaveDCPng(dc, folder.File("dc.png")));
  const QImage saved(QString::fromStdString(folder.File("dc.png")));
  ASSERT_EQ(saved.size(), QSize(40, 30));
  EXPECT_EQ(saved.pixel(15, 10), qRgb(255, 0, 0));
  // A pixel that no call drew on comes out white, the ground a new recording context starts with.
  EXPECT_EQ(saved.pixel(2, 2), qRgb(255, 255, 255));
  DeleteDC(dc);
  EXPECT_FALSE(platform::testing::SaveDCPng(nullptr, folder.File("none.png")));
}

TEST(WindowSnapshot, TheBackingImageIsReadAsDrawnWithoutPainting) {
  platform::testing::RecordingWindow window(nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Forgets the messages of the window's creation, so that the WM_PAINT check below sees only
  // later ones.
  window.Clear();
  HDC dc = GetDC(window.hwnd());
  RECT area{10, 10, 30, 20};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &area, red);
  DeleteObject(red);
  ReleaseDC(window.hwnd(), dc);
  // Leaves the whole client area waiting to be erased and painted; a snapshot that painted first
  // would show up as a recorded WM_PAINT.
  InvalidateRect(window.hwnd(), nullptr, TRUE);

  const platform::testing::WindowSnapshot shown = platform::testing::SnapshotBackingImage(window.hwnd());
  // Stops the test before At is asked for a pixel the image does not have.
  ASSERT_GT(shown.width, 30);
  EXPECT_EQ(shown.At(15, 15), RGB(255, 0, 0));
  EXPECT_TRUE(window.Numbers(WM_PAINT, WM_PAINT).empty()) << "read as it stands, the update region waiting";
  EXPECT_EQ(platform::testing::SnapshotBackingImage(nullptr).width, 0);
}

}  // namespace
