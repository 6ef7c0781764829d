/*
 * Tests the clipboard calls against Qt's real clipboard, in both directions: what the calls put
 * there is read back through Qt, and what Qt holds is read back through the calls. The two tests
 * also pin down the rules around the data, namely who may open the clipboard, which calls fail
 * while it is closed, and that handles given to it are dead after the close.
 */
#include "platform/win/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"

namespace {

using platform::GlobalAlloc;
using platform::GlobalLock;
using platform::GlobalUnlock;
using platform::HGLOBAL;
using platform::testing::RecordingWindow;

// Copies the text without its zero; GHND fills the block with zeros, so the extra last byte ends
// the string.
HGLOBAL TextBlock(const std::string& text) {
  HGLOBAL block = GlobalAlloc(platform::GHND, text.size() + 1);
  std::memcpy(GlobalLock(block), text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

std::string TextOf(HANDLE block) {
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  std::string text = bytes ? bytes : "";
  GlobalUnlock(block);
  return text;
}

// A 4 x 3 colour bitmap, black but for one red pixel at (1, 2).
HBITMAP RedDot() {
  HBITMAP bitmap = CreateBitmap(4, 3, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SetPixel(dc, 1, 2, RGB(255, 0, 0));
  // The bitmap is taken out of the DC before the DC goes, so the caller gets it free to be used
  // elsewhere.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

TEST(Clipboard, TextGoesThroughTheDesktopsClipboardByteForByte) {
  RecordingWindow w;
  RecordingWindow other;
  const std::string text = "H\xC3\xB6he 1200 m\r\nQNH 1013";  // UTF-8
  ASSERT_TRUE(OpenClipboard(w.hwnd()));
  EXPECT_FALSE(OpenClipboard(other.hwnd()));  // one window at a time
  EXPECT_EQ(GetOpenClipboardWindow(), w.hwnd());
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), w.hwnd());
  HGLOBAL block = TextBlock(text);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GlobalLock(block), nullptr);  // the clipboard owned the block and freed it
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);

  // Another program's text reads back through a block of the clipboard's own.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("Start \xE2\x86\x92 Ziel"));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // not open
  ASSERT_TRUE(OpenClipboard(other.hwnd()));
  EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "Start \xE2\x86\x92 Ziel");
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  CloseClipboard();
}

TEST(Clipboard, BitmapsAreTakenOverAndGivenBack) {
  RecordingWindow w;
  HBITMAP bitmap = RedDot();
  // A refused handle stays with the test, which is why the same bitmap can be set again below.
  EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), nullptr);  // not open
  EXPECT_FALSE(EmptyClipboard());
  ASSERT_TRUE(OpenClipboard(w.hwnd()));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("readings"));
  EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
  // A refused null leaves the bitmap set just before in place, as the image checks below show.
  EXPECT_EQ(SetClipboardData(CF_BITMAP, nullptr), nullptr);
  CloseClipboard();
  EXPECT_EQ(GetObjectType(bitmap), 0u);  // the clipboard deleted it

  QImage image = QGuiApplication::clipboard()->image();
  ASSERT_EQ(image.size(), QSize(4, 3));
  // Qt keeps red in the high byte of 0xRRGGBB, whereas RGB(255, 0, 0) has it in the low byte. The
  // mask drops alpha.
  EXPECT_EQ(image.pixel(1, 2) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, 0u);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "readings");  // both formats

  ASSERT_TRUE(OpenClipboard(nullptr));
  auto copy = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(copy, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, copy);
  EXPECT_EQ(GetPixel(dc, 1, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 0, 0));
  // Selected out first, because EmptyClipboard below deletes the copy.
  SelectObject(dc, old);
  DeleteDC(dc);
  EmptyClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  CloseClipboard();
}

}  // namespace
