// Bitmaps: creation, snapshots of their bits, drawing with colour replacement
// and with the key colour transparent.
#include "graphics/bitmap.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/colour_list.h"
#include "graphics/bitmap_obj_list.h"
#include "graphics/device_contexts.h"
#include "graphics/graphics_test_support.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/recording_window.h"

namespace {

using graphics_testing::ColourDC;
using graphics_testing::PaletteApplication;
using graphics_testing::ShownSites;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// The same grey a new bitmap reports as its key colour, so pixels of it vanish in DrawTransparent
// but are painted by a plain Draw.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// A w × h bitmap filled with the colour, with one pixel of another at (1, 1).
void MakeBitmap(FBitmap &bitmap, CDC *dc, int w, int h, COLORREF fill, COLORREF spot) {
  // A failed ASSERT returns from this helper only; the calling test goes on with whatever bitmap
  // it then has.
  ASSERT_TRUE(bitmap.Create(dc, FRect(0, 0, w, h)));
  // The painter ends with the helper, before the caller draws from the bitmap: GDI lets a bitmap
  // be selected into only one device context at a time.
  FBitmapDC painter(&bitmap, FRect());
  painter.FillSolidRect(0, 0, w, h, fill);
  painter.SetPixel(1, 1, spot);
}

TEST(Bitmap, CreationTakesItsRectangleAndHeader) {
  PaletteApplication started;
  ColourDC screen;
  FBitmap bitmap;
  EXPECT_EQ(bitmap.GetKeyColour(), kGrey);
  ASSERT_TRUE(bitmap.Create(screen.dc, FRect(5, 6, 15, 10)));
  // 15 - 5 by 10 - 6; the position is kept in the rectangle and does not enter the size.
  EXPECT_EQ(bitmap.GetSize(), FPoint(10, 4));
  EXPECT_EQ(bitmap.GetHeader().bmBitsPixel, 32);
  // 10 pixels by 4 rows at 4 bytes a pixel, 160 bytes.
  EXPECT_EQ(bitmap.GetByteSize(), 10u * 4 * 4);
  EXPECT_EQ(bitmap.GetRectangle(), FRect(5, 6, 15, 10));
  EXPECT_TRUE(bitmap.IsUsable());
  // An undefined corner: no bitmap, no report, and the one held before is gone.
  EXPECT_EQ(bitmap.Create(screen.dc, FRect(0, 0, kUndefinedCoordinate, 4)), 0);
  // The failed call still released the 10 × 4 bitmap, so a caller cannot count on the old picture
  // after a Create that gave 0.
  EXPECT_TRUE(FBitmap::IsNull(&bitmap));
  EXPECT_TRUE(ShownSites().empty());
  // Resource id 0 is nothing; an unknown id is reported.
  EXPECT_EQ(bitmap.LoadResource(0), 0);
  EXPECT_EQ(bitmap.GetResourceId(), 0);
  EXPECT_TRUE(ShownSites().empty());
  EXPECT_EQ(bitmap.LoadResource(32001), 0);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0505 Bmp:LoadRes:E001"});
}

TEST(Bitmap, TooLargeABitmapTellsTheUserOfMemory) {
  PaletteApplication started;
  ColourDC screen;
  FBitmap bitmap;
  // At 32 bits a pixel this asks for 100000 × 100000 × 4 = 40,000,000,000 bytes, more than a
  // 32-bit byte count can hold.
  EXPECT_EQ(bitmap.Create(screen.dc, FRect(0, 0, 100000, 100000)), 0);
  EXPECT_EQ(bitmap.GetCreationError(), 8u);
  // A failed creation leaves no trace of the rectangle asked for.
  EXPECT_TRUE(bitmap.GetRectangle().IsUndefined());
  // Fatal when it fails, because the next line indexes the first box.
  ASSERT_EQ(platform::testing::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::testing::ShownMessageBoxes()[0].text.substr(0, 5), "E0210");
}

TEST(Bitmap, SnapshotsReuseTheirBlockAndRefuseAnotherSize) {
  PaletteApplication started;
  ColourDC screen;
  FBitmap bitmap;
  MakeBitmap(bitmap, screen.dc, 6, 5, kRed, kBlue);
  FWindowBits snapshot;
  EXPECT_TRUE(snapshot.rect.IsUndefined());
  ASSERT_EQ(bitmap.AssignBits(&snapshot), 1);
  EXPECT_EQ(snapshot.rect, FRect(0, 0, 6, 5));
  EXPECT_EQ(static_cast<DWORD>(snapshot.GetSize()), bitmap.GetByteSize());
  // Kept only to compare addresses: a second snapshot of the same size has to land in the same
  // block instead of a new one.
  const BYTE *block = snapshot.GetBlock();
  ASSERT_EQ(bitmap.AssignBits(&snapshot), 1);
  EXPECT_EQ(snapshot.GetBlock(), block);
  // Drawn over, then put back from the snapshot.
  {
    // The inner braces end the painter before CopyFromBits and DrawAt use the bitmap.
    FBitmapDC painter(&bitmap, FRect());
    painter.FillSolidRect(0, 0, 6, 5, kGreen);
  }
  ASSERT_EQ(bitmap.CopyFromBits(&snapshot), 1);
  ColourDC shown;
  bitmap.DrawAt(shown.dc, FPoint(0, 0), 0, 0);
  // The fill and the spot are both looked at, so neither the green painted over them nor a
  // half-restored bitmap would pass.
  EXPECT_EQ(shown.image.At(0, 0), kRed);
  EXPECT_EQ(shown.image.At(1, 1), kBlue);
  // A snapshot of another size changes nothing.
  FBitmap other;
  // 3 × 3 pixels are 36 bytes against the 120 of the 6 × 5 bitmap.
  MakeBitmap(other, screen.dc, 3, 3, kGreen, kGreen);
  FWindowBits small;
  ASSERT_EQ(other.AssignBits(&small), 1);
  // Both ways of copying refuse the size with 0, and each reports under a site of its own.
  EXPECT_EQ(bitmap.CopyFromBits(&small), 0);
  EXPECT_EQ(bitmap.CopyFromBitmap(&other), 0);
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0505 Bmp:CpyFrom1:E001C", "E0505 Bmp:CpyFrom2:E001C"}));
  // A bitmap of the same size is copied whole.
  FBitmap twin;
  MakeBitmap(twin, screen.dc, 6, 5, kGreen, kGreen);
  // The twin starts wholly green, so any red or blue found in it later came from this copy.
  ASSERT_EQ(twin.CopyFromBitmap(&bitmap), 1);
  FWindowBits copied;
  ASSERT_EQ(twin.AssignBits(&copied), 1);
  FWindowBits again;
  ASSERT_EQ(again.CopyFrom(copied), 1);
  EXPECT_EQ(again.rect, copied.rect);
  // Closes the chain: snapshot to bitmap, bitmap to twin, twin to a second snapshot, and that one
  // to a third. The bytes must equal those of the first.
  EXPECT_EQ(std::vector<BYTE>(again.GetBlock(), again.GetBlock() + again.GetSize()),
            std::vector<BYTE>(snapshot.GetBlock(), snapshot.GetBlock() + snapshot.GetSize()));
}

TEST(Bitmap, ColourReplacementsRecolourExactlyTheirPixelsForOneDraw) {
  PaletteApplication started;
  ColourDC screen(8, 8, kGreen);
  FBitmap bitmap;
  MakeBitmap(bitmap, screen.dc, 4, 4, kGrey, kRed);
  // From black: the bitmap only.
  ASSERT_EQ(bitmap.Draw(screen.dc, FRect(2, 2, 6, 6), 0, 0), 1);
  // The bitmap goes to (2, 2), so its spot at (1, 1) shows at (3, 3); the other 15 of its 16
  // pixels are the grey fill.
  EXPECT_EQ(screen.image.At(3, 3), kRed);
  EXPECT_EQ(screen.image.Count(kGrey), 15);
  // Red to blue: drawn, then every red pixel in blue; gone again afterwards.
  ASSERT_EQ(bitmap.Draw(screen.dc, FRect(2, 2, 6, 6), kRed, kBlue), 1);
  EXPECT_EQ(screen.image.At(3, 3), kBlue);
  EXPECT_EQ(screen.image.Count(kGrey), 15);
  // The 48 screen pixels outside the 4 × 4 target keep their green.
  EXPECT_EQ(screen.image.Count(kGreen), 64 - 16);
  EXPECT_EQ(bitmap.GetReplacementCount(), 0);
  // Prepared pairs serve every draw until cleared, whatever colours the draw
  // names.
  FColourList pairs(kRed, kBlue, kGrey, kGreen, kRed);
  // Five colours give two pairs, red to blue and grey to green. The pairs are taken out of the
  // list as they are used, which leaves the last red without a partner.
  bitmap.AddColourReplacements(screen.dc, &pairs);
  EXPECT_EQ(bitmap.GetReplacementCount(), 2);
  EXPECT_EQ(pairs.GetCount(), 1);  // the odd one stays
  // A white ground, so that green can only come from the grey to green pair.
  ColourDC again(8, 8, RGB(255, 255, 255));
  ASSERT_EQ(bitmap.DrawRect(again.dc, FRect(0, 0, 4, 4), bitmap.GetRect(), 0, 0, FALSE), 1);
  EXPECT_EQ(again.image.At(1, 1), kBlue);
  EXPECT_EQ(again.image.Count(kGreen), 15);
  // Unlike the pair named in a single Draw above, which was gone after it, prepared pairs survive
  // the draw.
  EXPECT_EQ(bitmap.GetReplacementCount(), 2);
}

TEST(Bitmap, TheKeyColourIsTransparent) {
  PaletteApplication started;
  ColourDC screen(8, 8, kGreen);
  FBitmap grey;
  // Fill and spot are both the key colour, so the whole bitmap is transparent and all 64 screen
  // pixels must stay green.
  MakeBitmap(grey, screen.dc, 4, 4, kGrey, kGrey);
  ASSERT_EQ(grey.DrawTransparent(screen.dc, FRect(2, 2, 6, 6), 0, 0), 1);
  EXPECT_EQ(screen.image.Count(kGreen), 64);
  // Prepared masks are kept and drawn with, a part of the bitmap at a time.
  FBitmap spot;
  MakeBitmap(spot, screen.dc, 4, 4, kGrey, kRed);
  FColourList none;
  spot.PrepareTransparency(screen.dc, &none);
  // The top left 2 × 2 part holds the spot at (1, 1); drawn from (5, 5) it lands on (6, 6), and
  // its three grey pixels leave the green alone.
  ASSERT_EQ(spot.DrawTransparentRect(screen.dc, FRect(5, 5, 7, 7), FRect(0, 0, 2, 2), 0, 0), 1);
  EXPECT_EQ(screen.image.At(6, 6), kRed);
  EXPECT_EQ(screen.image.Count(kGreen), 63);
  // The whole bitmap this time, at the origin. The red left at (6, 6) lies outside this target, so
  // the green count falls by just one more.
  ASSERT_EQ(spot.DrawTransparent(screen.dc, FRect(0, 0, 4, 4), 0, 0), 1);
  EXPECT_EQ(screen.image.At(1, 1), kRed);
  EXPECT_EQ(screen.image.Count(kGreen), 62);
  EXPECT_TRUE(ShownSites().empty());
}

TEST(Bitmap, CaptureAndPaintAreaMoveAScreenAreaAndBack) {
  PaletteApplication started;
  ColourDC screen(10, 10, kGreen);
  screen.dc->FillSolidRect(4, 4, 2, 2, kRed);
  FBitmap saved;
  ASSERT_EQ(saved.Capture(screen.dc, FRect(3, 3, 7, 7)), 1);
  // Everything is blue from here on, so red and green can only come back out of the saved bitmap.
  screen.dc->FillSolidRect(0, 0, 10, 10, kBlue);
  // Only the part inside both rectangles comes back, where it was.
  ASSERT_EQ(saved.PaintArea(screen.dc, FRect(5, 0, 10, 10)), 1);
  EXPECT_EQ(screen.image.At(5, 5), kRed);
  EXPECT_EQ(screen.image.At(6, 6), kGreen);
  EXPECT_EQ(screen.image.At(4, 4), kBlue);
  // The captured (3, 3, 7, 7) and the asked (5, 0, 10, 10) share (5, 3, 7, 7), which is 2 wide and
  // 4 high.
  EXPECT_EQ(screen.image.Count(kRed) + screen.image.Count(kGreen), 2 * 4);
  // Draws the full captured area, so all four pixels of the red square return. The bitmap is gone
  // afterwards, but its rectangle can still be read.
  ASSERT_EQ(saved.DrawAndRelease(screen.dc, 0, 0), 1);
  EXPECT_EQ(screen.image.Count(kRed), 4);
  EXPECT_TRUE(FBitmap::IsNull(&saved));
  EXPECT_EQ(saved.GetRectangle(), FRect(3, 3, 7, 7));
}

TEST(WindowBitmap, MadeForAWindowOrTheDisplay) {
  PaletteApplication started;
  platform::testing::RecordingWindow window;
  MoveWindow(window.hwnd(), 0, 0, 200, 150, FALSE);
  RECT client;
  // MoveWindow sets the outer size, and a frame would make the client area smaller, so the
  // expected size is read back instead of taken as 200 × 150.
  GetClientRect(window.hwnd(), &client);
  CWnd *wnd = CWnd::FromHandle(window.hwnd());
  FWindowBitmap bitmap;
  // An undefined rectangle: the window's client size.
  ASSERT_EQ(bitmap.CreateForWindow(wnd, FRect()), 1);
  EXPECT_EQ(bitmap.GetRectangle(), FRect(client));
  EXPECT_EQ(bitmap.GetSize(), FPoint(client.right, client.bottom));
  // The same object is created again; the new size replaces the one before.
  ASSERT_EQ(bitmap.CreateForWindow(wnd, FRect(0, 0, 30, 20)), 1);
  EXPECT_EQ(bitmap.GetSize(), FPoint(30, 20));
  ASSERT_EQ(bitmap.CreateForDisplay(FRect(10, 10, 50, 30)), 1);
  EXPECT_EQ(bitmap.GetSize(), FPoint(40, 20));
  EXPECT_EQ(bitmap.GetHeader().bmBitsPixel, 32);
  EXPECT_TRUE(ShownSites().empty());
  // Left equals right, so the width is 0 and nothing can be made; a null window below fails in the
  // same way.
  EXPECT_EQ(bitmap.CreateForDisplay(FRect(10, 10, 10, 30)), 0);
  EXPECT_EQ(bitmap.CreateForWindow(nullptr, FRect(0, 0, 5, 5)), 0);
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0505 WndBmp:Crt1:E001"}));  // the same site once
}

}  // namespace

TEST(Bitmap, TheReplacementCursorWalksThemInOrder) {
  PaletteApplication started;
  ColourDC screen(8, 8, kGreen);
  FBitmap bitmap;
  MakeBitmap(bitmap, screen.dc, 4, 4, kGrey, kRed);
  FColourList pairs(kRed, kBlue, kGrey, kGreen, kRed);
  bitmap.AddColourReplacements(screen.dc, &pairs);
  // Each replacement drawn alone over the bitmap recolours only its own colour.
  const COLORREF expected[][2] = {{kBlue, kGrey}, {kRed, kGreen}};
  // Row n holds what (1, 1) and (2, 2) should show: the first replacement turns the red spot blue
  // and keeps the grey, the second keeps the red and turns the grey green.
  int n = 0;
  // The cursor starts before the first replacement, so Next is called ahead of each round, and n
  // ends as the number of replacements walked.
  for (FColourReplaceCursor cursor(&bitmap); cursor.Next(); ++n) {
    // Keeps expected[n] inside its two rows if the cursor should give more.
    ASSERT_LT(n, 2);
    ColourDC plain(4, 4, RGB(255, 255, 255));
    // A new bitmap and context each round, so that one replacement's result is not the ground for
    // the next.
    FBitmap copy;
    MakeBitmap(copy, plain.dc, 4, 4, kGrey, kRed);
    ASSERT_EQ(copy.Draw(plain.dc, FRect(0, 0, 4, 4), 0, 0), 1);
    cursor.GetCurrent()->Draw(plain.dc, FRect(0, 0, 4, 4), copy.GetRect());
    EXPECT_EQ(plain.image.At(1, 1), expected[n][0]) << n;
    EXPECT_EQ(plain.image.At(2, 2), expected[n][1]) << n;
  }
  EXPECT_EQ(n, 2);
  // Without a bitmap there is nothing to walk, and the first Next already says so.
  EXPECT_FALSE(FColourReplaceCursor(nullptr).Next());
}

TEST(BitmapObjList, DeletesItsBitmapsWhenEmptied) {
  PaletteApplication started;
  ColourDC screen;
  FBitmapObjList list;
  // Raw handles outlive the bitmap objects, so GDI can be asked about them after the list has
  // deleted its elements.
  std::vector<HBITMAP> handles;
  for (int i = 0; i < 2; ++i) {
    // On the heap because the list takes it over and deletes it.
    auto *bitmap = new FBitmap;
    ASSERT_TRUE(bitmap->Create(screen.dc, FRect(0, 0, 4 + i, 4)));
    handles.push_back(static_cast<HBITMAP>(bitmap->GetSafeHandle()));
    list.AddBitmap(bitmap);
  }
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetBitmapAt(list.GetHeadPosition())->GetSafeHandle(), handles[0]);
  BITMAP header{};
  // Shows that the handle is live before the emptying; without this the zeros below would prove
  // nothing.
  EXPECT_NE(::GetObject(handles[1], sizeof header, &header), 0);
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  // GetObject gives 0 for a handle whose GDI object has been deleted.
  for (HBITMAP handle : handles) EXPECT_EQ(::GetObject(handle, sizeof header, &header), 0);
}
